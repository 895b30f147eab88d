#pragma once
#include "reports/closedreport.h"

// The audit daily report: KES010 one closed date with day, month and business-year blocks
// (print form KEP010, A3 landscape), KES011 a period as one block (print form KEP011).
class TfrmKES010 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKES010(QWidget* parent = nullptr);
};

class TfrmKES011 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKES011(QWidget* parent = nullptr);
};

QString Kes010Sql();  // SALE_DATE
QString Kes011Sql();  // SALE_DATE_FROM, SALE_DATE_TO
