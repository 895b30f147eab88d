#pragma once
#include "reports/closedreport.h"

// One day's point-of-sale sales of a group of directly run departments, by department and
// business place, with subtotals "소계" and the grand total "총계": KFS030 the hotel's food
// and beverage outlets and shops (print form KFP030), KFS040 the leisure division (KFP040).
// One class; the description says which.
class TfrmKFS030 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKFS030(QWidget* parent = nullptr);

 protected:
  TfrmKFS030(const ClosedReport& report, QWidget* parent);
};

class TfrmKFS040 : public TfrmKFS030 {
  Q_OBJECT
 public:
  explicit TfrmKFS040(QWidget* parent = nullptr);
};

QString Kfs030Sql();  // SALE_DATE
QString Kfs040Sql();  // SALE_DATE
