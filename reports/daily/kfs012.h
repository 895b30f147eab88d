#pragma once
#include <vector>

#include "platform/db/sqlquery.h"
#include "reports/closedreport.h"

// The collection daily report ("수납일보"): the closed sales of a date beside its collections
// by kind, per division, department and reporting line; its print form KFP012 adds the
// lodging places' room-credit balances at the start and the end of the day.
class TfrmKFS012 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKFS012(QWidget* parent = nullptr);

 protected:
  void PrintFormOpened(TClosedReportPrint& form) override;
};

QString Kfs012Sql();  // SALE_DATE

// One balance line of the print's title area.
struct LodgingBalance {
  QString upjangCode;
  QString upjangName;
  qint64 beginning = 0;  // the day before the date
  qint64 ending = 0;     // the date
};

// The lines to print for a date, in the order 1002, 1003, 1001: "1001" and "1003" when
// either balance is above zero (a side without stays counting 0), "1002" only with stays in
// house on both days. Throws DbError.
std::vector<LodgingBalance> LodgingBalances(zelu::db::SqlQuery& query, const QString& taskDate);
