#pragma once
#include "reports/closedreport.h"

// The deposit detail: one day's money of each directly run business place by pay code, read
// from the point-of-sale payment lines, with the grand total "총계" (print form KFP021).
class TfrmKFS021 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKFS021(QWidget* parent = nullptr);
};

QString Kfs021Sql();  // SALE_DATE
