#pragma once
#include "seasonticket/desk/earlierledger/desklistprint.h"
#include "shell/zzs020.h"

class QLabel;
class TwEdit;
class TwMaskEdit;
class TYearSpin;

// The printed deposit list "시즌권입금 현황".
class TfrmKGP020 : public TDeskListPrint {
  Q_OBJECT
 public:
  TfrmKGP020();
  zelu::report::Element *qrlCondition1, *qrlCondition2;
  zelu::report::Element *qrlIpgumAmtSum, *qrlIpgumAmtBankSum, *qrlIpgumAmtCardSum, *qrlCancelAmtSum, *qrlJanAmtSum;
};

// 시즌권 입금현황 조회: the earlier ledger's deposits of a season and a deposit-date period with
// their sums; rows with a cancelled part are aqua, desk and web deposits are told apart.
class TfrmKGS020 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKGS020(QWidget* parent = nullptr);

  QLabel *lblSeasonYear, *lblIpgumDate, *lblSeparator, *lblIpgumName;
  TYearSpin* spnSeasonYear;
  TwMaskEdit *medIpgumDateFrom, *medIpgumDateTo;
  TwEdit* edtIpgumName;

  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;
  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

 private:
  void PrintList(bool preview);
  void BindConditions(zelu::db::SqlQuery& query) const;
  bool searched_ = false;
  QString seasonYear_, from_, to_, name_;  // the conditions of the last search
};
