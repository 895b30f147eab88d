// The day the same-day cancel goes by, shared by the cancel and the registration screen's early
// refusal.
#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/deposit.h"
#include "seasonticket/common/numbering.h"
#include "seasonticket/common/salesposting.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbTransaction;
using zelu::db::SqlQuery;

namespace seasondeposit {

// The same day is the day the money was booked: the bill's date, found by the payment rows
// (a reception date typed earlier, or moved by code 15, does not move it); a reception without
// money on a bill by its date as stored (another desk may have moved it since the screen read it).
QString NotSameDayRefusal(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  const QString today = GetTodayText();
  const QStringList billDates = seasonpos::PostedBillDates(db, seasonYear, seasonticket::PadLeft(acceptNo, 5));
  if (!billDates.isEmpty()) return billDates == QStringList{today} ? QString() : kMsgNotReceptionDay;
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT ACCEPT_DATE FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO "
                       "AND USE_YN = 'Y'"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  if (q.next() && q.str(0) != today) return kMsgNotReceptionDay;
  return {};
}

QString SameDayCancelDayRefusal(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  DbTransaction readOnly(db);  // never committed: the reads end with it
  return NotSameDayRefusal(db, seasonYear, acceptNo);
}

}  // namespace seasondeposit
