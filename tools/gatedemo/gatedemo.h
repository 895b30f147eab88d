#pragma once
#include <QDate>
#include <QString>

namespace zelu::db {
class DbConnection;
}

namespace zelu::gatedemo {

// How much gate traffic to make up. The days end at lastDay; the same sizes and seed give
// the same rows.
struct GateDemoSize {
  QDate lastDay = QDate::currentDate();
  int days = 30;
  // Season-ticket cards using the gates: the database's own cards (KG220MS, BB020MS) first,
  // then made-up card numbers; -1 takes the database's cards only.
  int seasonCards = -1;
  // A season card passes on about this share of the days (100: every day).
  int seasonDayPercent = 60;
  int dayTicketsPerDay = 40;     // day-ticket holders a day (BA020MS members first)
  int linkPassesPerDay = 400;    // passes in the link log (gatelink.GATELOG2)
  int gatelogPassesPerDay = 400;  // passes in the gate database's gatelog table
  quint32 seed = 20261214;
};

struct GateDemoCounts {
  qint64 useRows = 0;
  qint64 linkPasses = 0;
  qint64 gatelogPasses = 0;
};

// Replaces the rows of the period in RFGATE.GATEUSE and the link log on `db` (one
// transaction) and, when gatelogFile is not empty, in the gatelog table of that SQLite file
// (created when missing). Throws DbError.
GateDemoCounts fillGateDemo(zelu::db::DbConnection& db, const QString& gatelogFile, const GateDemoSize& size);

}  // namespace zelu::gatedemo
