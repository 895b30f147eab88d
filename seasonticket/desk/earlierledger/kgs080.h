#pragma once
#include "seasonticket/desk/earlierledger/desklistprint.h"
#include "seasonticket/desk/earlierledger/groupfields.h"
#include "shell/zzs020.h"

// The printed group list "시즌권단체 현황".
class TfrmKGP080 : public TDeskListPrint {
  Q_OBJECT
 public:
  TfrmKGP080();
  zelu::report::Element* qrlCondition1;
};

// 시즌권 단체 현황: lists the season-ticket groups of a group number and a clerk and prints them.
class TfrmKGS080 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKGS080(QWidget* parent = nullptr);

  QLabel *lblGroupNo, *lblChargeEmpNo;
  TwEdit *edtGroupNo, *edtChargeEmpNo;
  QToolButton *sbtGroupNo, *sbtChargeEmpNo;
  TwLabel *wlbGroupName, *wlbChargeEmpName;

  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void sbtGroupNoClick();
  void sbtChargeEmpNoClick();

 private:
  void PrintList(bool preview);
  bool searched_ = false;
  QString groupNo_, chargeEmpNo_;  // the conditions of the last search
  QString groupName_, chargeEmpName_;  // and their names, as the print heads them
};
