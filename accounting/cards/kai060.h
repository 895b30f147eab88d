#pragma once
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "shell/kzi020.h"

// 카드번호별 카드사 관리: the card-number prefixes (first four and last two digits) and the
// acquiring card company ("Z0021") each names, kept through PR_KAI060_01. A loaded row may
// change only its company; a new row takes all three values.
class TfrmKAI060 : public TfrmKZI020 {
  Q_OBJECT
 public:
  explicit TfrmKAI060(QWidget* parent = nullptr);

  TwEdit* edtCardNoClass1;
  TwEdit* edtCardNoClass4;
  TwEdit* edtCardcompanyCode;
  QToolButton* sbt_card_company_code;
  TwLabel* wlbCardCompanyName;

  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void edtExit(QWidget* sender) override;
  void rgrGridRowChange(int row) override;
  bool ValidateRow() override;
  void sbt_card_company_codeClick();

 private:
  bool HasUnsavedChanges() const;
};
