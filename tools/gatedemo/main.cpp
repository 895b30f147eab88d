// Fills the gate system's tables with made-up traffic for the database's cards and members:
//   zelu-gatedemo [--days N] [--last-day YYYYMMDD] [--season-cards N] [--season-day-percent N]
//                 [--day-tickets N] [--link-passes N] [--gatelog-passes N] [--gatelog FILE] DATA_SOURCE [USER]
// --day-tickets, --link-passes and --gatelog-passes count per day. DATA_SOURCE is a SQLite
// file (the gate files beside it) or a PostgreSQL URI / conninfo, its password from PGPASSWORD.
#include <QCoreApplication>
#include <QTextStream>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "tools/gatedemo/gatedemo.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QTextStream out(stdout), err(stderr);
  zelu::gatedemo::GateDemoSize size;
  QString gatelog;
  QStringList positional;
  bool ok = true;
  const auto number = [&](int& target, const QString& text) {
    bool valid = false;
    target = text.toInt(&valid);
    ok = ok && valid && target >= 0;
  };
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--days") && hasValue) number(size.days, args[++i]);
    else if (a == QLatin1String("--season-cards") && hasValue) number(size.seasonCards, args[++i]);
    else if (a == QLatin1String("--season-day-percent") && hasValue) number(size.seasonDayPercent, args[++i]);
    else if (a == QLatin1String("--day-tickets") && hasValue) number(size.dayTicketsPerDay, args[++i]);
    else if (a == QLatin1String("--link-passes") && hasValue) number(size.linkPassesPerDay, args[++i]);
    else if (a == QLatin1String("--gatelog-passes") && hasValue) number(size.gatelogPassesPerDay, args[++i]);
    else if (a == QLatin1String("--gatelog") && hasValue) gatelog = args[++i];
    else if (a == QLatin1String("--last-day") && hasValue) {
      size.lastDay = QDate::fromString(args[++i], QStringLiteral("yyyyMMdd"));
      ok = ok && size.lastDay.isValid();
    } else if (a.startsWith(QLatin1String("--"))) ok = false;
    else positional << a;
  }
  if (!ok || positional.isEmpty()) {
    err << "usage: zelu-gatedemo [--days N] [--last-day YYYYMMDD] [--season-cards N] [--season-day-percent N] "
           "[--day-tickets N] [--link-passes N] [--gatelog-passes N] [--gatelog FILE] DATA_SOURCE [USER]\n";
    return 2;
  }
  zelu::db::DbConnection db;
  db.setDataSource(positional[0]);
  db.setUserName(positional.value(1));
  db.setPassword(qEnvironmentVariable("PGPASSWORD"));
  QString error;
  if (!db.open(&error)) {
    err << "cannot connect: " << error << "\n";
    return 1;
  }
  try {
    const auto counts = zelu::gatedemo::fillGateDemo(db, gatelog, size);
    out << counts.useRows << " daily use rows, " << counts.linkPasses << " link passes, " << counts.gatelogPasses
        << " gatelog passes\n";
  } catch (const zelu::db::DbError& e) {
    err << e.message() << "\n";
    return 1;
  }
  return 0;
}
