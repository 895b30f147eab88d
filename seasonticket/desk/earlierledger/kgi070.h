#pragma once
#include "seasonticket/desk/earlierledger/groupfields.h"
#include "shell/kzi020.h"

class QPlainTextEdit;
class TwMaskEdit;

// 시즌권단체: enters and edits the season-ticket groups (KG040MS) of a group number and a clerk,
// saved row by row through PR_KGI070_01. Groups are never deleted here.
class TfrmKGI070 : public TfrmKZI020 {
  Q_OBJECT
 public:
  explicit TfrmKGI070(QWidget* parent = nullptr);

  QLabel *lblGroupNo, *lblChargeEmpNo;
  TwEdit *edtGroupNo, *edtChargeEmpNo;
  QToolButton *sbtGroupNo, *sbtChargeEmpNo;
  TwLabel *wlbGroupName, *wlbChargeEmpName;

  TwEdit *edtMemberName, *edtDelegateName, *edtDelegateTel, *edtDelegateEmail, *edtChargeEmpNo1;
  TwMaskEdit *medAcceptDate, *medCancelDate;
  TwLabel* wlbChargeEmpName1;
  QToolButton* sbtChargeEmpNo1;
  QPlainTextEdit* meoRemarks;

  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void rgrGridRowChange(int row) override;
  bool ValidateRow() override;
  void sbtGroupNoClick();
  void sbtChargeEmpNoClick();
  void sbtChargeEmpNo1Click();

 private:
  void BuildPanel();
  void WriteRemarksToRow();
};
