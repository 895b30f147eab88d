#pragma once
#include "accounting/salesamounts.h"
#include "shell/kzi020.h"

class QLabel;
class QToolButton;
class TwEdit;
class TwLabel;
class TwMaskEdit;

// 매출 조정 입력: sales adjustments of one business place and date with their breakdown,
// saved through PR_KEI030_01.
class TfrmKEI030 : public TfrmKZI020 {
  Q_OBJECT
 public:
  explicit TfrmKEI030(QWidget* parent = nullptr);

  QLabel *lblSaleDate, *lblUpjangCode;
  TwMaskEdit* medSaleDate;
  TwLabel *wlbyoil, *wlbUpjangName;
  TwEdit* edtUpjangCode;
  QToolButton* sbtUpjangCode;
  TSalesAmountPanel amounts;

  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  bool ValidateRow() override;
  void sbtUpjangCodeClick();
  void medSaleDateChange();
};
