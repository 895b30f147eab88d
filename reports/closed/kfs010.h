#pragma once
#include "platform/db/dialect.h"
#include "reports/closedreport.h"

// The sales summary (KFS010, KFS110): net sales of a closed date, its month and its business
// year per division and department, against the previous year and the targets, with division
// subtotals and the grand total; the two screens differ in the division names and their
// server report.
class TfrmKFS010 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKFS010(QWidget* parent = nullptr);
};

class TfrmKFS110 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKFS110(QWidget* parent = nullptr);
};

// The statements of a backend (parameter SALE_DATE), with the division names of heads
// J0011/J0012 and J1011/J1012.
QString Kfs010Sql(zelu::db::Backend backend);
QString Kfs110Sql(zelu::db::Backend backend);
