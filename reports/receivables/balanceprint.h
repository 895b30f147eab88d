#pragma once
#include "reports/receivables/balances.h"
#include "shell/zzp020.h"

// The printed balance lists (KEP070, KEP071, KEP080, landscape): the month names of the sale
// date's month and the six before it over the ageing heads, the rows of qryQuery and a
// "TOTAL" line from qrySum.
class TBalancePrint : public TfrmZZP020 {
  Q_OBJECT
 public:
  explicit TBalancePrint(BalanceKind kind);

  zelu::db::SqlQuery qrySum;
  zelu::report::Element* qrlMonth[7];
  zelu::report::Element* qrlTotal[11];  // under BEGINNING ... BEFORE_6

  // Opens the rows and the sums (their parameters bound) and names the months of the date.
  void Open(const QString& saleDate);
};

// The printed transaction list (portrait): date, outlet, bill, invoice, charge and collection
// with the "TOTAL" of qrySum.
class TfrmKEP090 : public TfrmZZP010 {
  Q_OBJECT
 public:
  TfrmKEP090();

  zelu::db::SqlQuery qrySum;
  zelu::report::Element* qrlChargeSum;
  zelu::report::Element* qrlCollectionSum;

  void Open();
};
