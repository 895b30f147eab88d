#include "shell/closedday.h"

#include <algorithm>

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"

bool DayClosed(zelu::db::DbConnection& db, const QString& saleDate) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT SALE_DATE FROM KE010MS WHERE SALE_DATE = :ASALE_DATE"),
        {{QStringLiteral("ASALE_DATE"), saleDate}});
  return q.next();
}

QString ClosedDayRefusal(zelu::db::DbConnection& db, const QStringList& dates) {
  // The closing locks KE010MS for its numbering: inside a save this lock waits for a closing in
  // progress and keeps the next one out until the save has ended, so nothing lands in a day
  // closed meanwhile.
  if (db.inTransaction() && db.dialect().backend() == zelu::db::Backend::Postgres)
    zelu::db::SqlQuery(db).run(QStringLiteral("LOCK TABLE KE010MS IN SHARE MODE"));
  QStringList days;
  for (const QString& d : dates)
    if (!d.trimmed().isEmpty()) days << d.trimmed();
  std::sort(days.begin(), days.end());
  days.removeDuplicates();
  for (const QString& day : days) {
    if (!DayClosed(db, day)) continue;
    return kClosedDayText + QStringLiteral(" (마감일자 %1-%2-%3)\r").arg(day.left(4), day.mid(4, 2), day.mid(6)) +
           QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
  }
  return {};
}

void RequireOpenDays(zelu::db::DbConnection& db, const QStringList& dates) {
  const QString refusal = ClosedDayRefusal(db, dates);
  if (!refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
}

QString PostingDayRefusal(zelu::db::DbConnection& db, const QString& label, const QString& day) {
  if (const QString problem = zelu::fieldcheck::DateProblem(label, day, true); !problem.isEmpty())
    return problem + QLatin1Char('.');
  // A day still ahead is never closed, yet money taken now does not belong to it.
  const QString today = zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd"));
  if (day > today) {
    const auto shown = [](const QString& d) { return QStringLiteral("%1-%2-%3").arg(d.left(4), d.mid(4, 2), d.mid(6)); };
    return QStringLiteral("%1(%2)가 업무일자(%3) 이후입니다. 업무일자까지의 날짜로 입력하십시오.")
        .arg(label, shown(day), shown(today));
  }
  return ClosedDayRefusal(db, {day});
}

void RequirePostingDay(zelu::db::DbConnection& db, const QString& label, const QString& day) {
  const QString refusal = PostingDayRefusal(db, label, day);
  if (!refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
}

void RequireCalendarDay(const QString& label, const QString& day, bool required) {
  if (const QString problem = zelu::fieldcheck::DateProblem(label, day, required); !problem.isEmpty())
    throw zelu::db::ProcRefusal(problem + QLatin1Char('.'));
}
