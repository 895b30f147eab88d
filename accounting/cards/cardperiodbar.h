#pragma once
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"

class TfrmZZS010;

// The search bar of the card lists by period and card company: "* 발생일자" with the dates
// med_sale_date_from (today, light yellow) and med_sale_date_to, then "카드사" with the code
// (edt_<name>_code), its lookup button (sbt_<name>_code, common codes "Z0021") and the name
// label (wlb_<name>_name). The screen forwards its field events here.
struct CardPeriodBar {
  QLabel* lblSaleDate = nullptr;
  TwMaskEdit* medFrom = nullptr;
  TwMaskEdit* medTo = nullptr;
  TwEdit* edtCode = nullptr;
  QToolButton* sbtCode = nullptr;
  TwLabel* wlbName = nullptr;

  // name: "card_comp" or "card_company", as the screen names its fields.
  void Build(TfrmZZS010* form, const QString& name);
  // An empty date from gets today, an empty date to the date from.
  void Enter(QWidget* sender) const;
  // Leaving the code shows its name (empty for an unknown code).
  void Exit(QWidget* sender) const;
  // Enter walks from-date -> to-date -> code; Enter in the code shows its name and searches;
  // F1 in the code opens the lookup.
  void KeyDown(QWidget* sender, int& key, QPushButton* search) const;
  void LookUp() const;
  // Both dates real and in order; otherwise the message and the focus on the wrong date.
  bool CheckPeriod() const;
};

// Both dates real and in order; otherwise the message (named by caption's text) and the focus on
// the wrong date.
bool CheckSalePeriod(const QLabel* caption, TwMaskEdit* from, TwMaskEdit* to);
