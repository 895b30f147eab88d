#pragma once
#include "shell/zzp020.h"

// The landscape prints of the card payments of a period: per business place and card company
// (KAP020, printed by KAS020) or per card company and business place (KAP030, by KAS030).
// The card number prints masked; the summary "합 계" is the sum of the printed rows, read with them
// in one statement.
class TCardSalesPrint : public TfrmZZP020 {
  Q_OBJECT
 public:
  explicit TCardSalesPrint(bool byPlace);
  const bool byPlace;
  zelu::report::Element* qrlCondition1;
  zelu::report::Element* qrlSummary;  // the sum of SALE_AMT over the printed rows
  // Opens cdsQuery for the period and the filter (card company or place; empty: all).
  void Open(const QString& from, const QString& to, const QString& filter);
};
class TfrmKAP020 : public TCardSalesPrint {
 public:
  TfrmKAP020() : TCardSalesPrint(true) {}
};
class TfrmKAP030 : public TCardSalesPrint {
 public:
  TfrmKAP030() : TCardSalesPrint(false) {}
};

// The middle of a card number hidden for print: the first six characters, "******", then
// characters 13 to 16.
QString MaskCardNoForPrint(const QString& cardNo);
