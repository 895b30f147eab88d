#pragma once
#include "accounting/salesamounts.h"
#include "shell/kzi020.h"

class QLabel;
class QToolButton;
class TwEdit;
class TwLabel;
class TwMaskEdit;

// 추가매출입력: additional sales of one business place, pay code and sales date (today or
// yesterday) with their breakdown, saved through PR_KEI020_01.
class TfrmKEI020 : public TfrmKZI020 {
  Q_OBJECT
 public:
  explicit TfrmKEI020(QWidget* parent = nullptr);

  QLabel *lblUpjangCode, *lblPayCode, *lblSaleDate;
  TwEdit *edtUpjangCode, *edtPayCode;
  QToolButton *sbtUpjangCode, *sbtSearchPayCode, *btnPlus, *btnMinus;
  TwLabel *wlbUpjangName, *wlbPayCodeName, *wlbyoil;
  TwMaskEdit* medSaleDate;
  TSalesAmountPanel amounts;

  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  bool ValidateRow() override;
  void sbtUpjangCodeClick();
  void sbtSearchPayCodeClick();
  void btnPlusClick();
  void btnMinusClick();

 private:
  void SetSaleDate(const QString& date);
};
