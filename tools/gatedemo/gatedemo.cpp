/*
 * Replaces a period of gate traffic with generated rows in the main database and, when a file is
 * named, in a separate SQLite log. The entry function settles the day range and the card and
 * member keys; both fillers then walk the same days and pick keys by position in those lists. Each
 * clears the period before inserting, so a second run does not pile rows up. Inserts go through a
 * shared batching helper that has to be flushed before the commit. The log is filled after the
 * main transaction has committed, so a failure there leaves the main tables already replaced.
 */
#include "tools/gatedemo/gatedemo.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariantList>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/gate.h"
#include "platform/db/sqlquery.h"

namespace zelu::gatedemo {

namespace {

using zelu::db::DbError;

// Picked by card position modulo the list size, so card 4 gets the second kind in the use rows,
// the link log and the gate log alike.
const QStringList kKinds = {QStringLiteral("성인"), QStringLiteral("청소년"), QStringLiteral("소인")};
// Gate ids of the lifts, and one the lift table does not know.
constexpr int kGateIds[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 31, 4};

// Rows go in as multi-row INSERTs of bound values: one round trip per batch on either backend.
class BatchInsert {
 public:
  // A full batch binds this many rows times the column count, 500 x 9 = 4500 values for the widest
  // table here, which must stay within the backend's limit on bound parameters.
  static constexpr int kRows = 500;
  BatchInsert(QSqlDatabase db, QString table, QStringList columns)
      : db_(std::move(db)), table_(std::move(table)), columns_(std::move(columns)), query_(db_) {}
  void add(const QVariantList& row) {
    values_ += row;
    if (++rows_ == kRows) flush();
  }
  // Has to be called after the last add(), because destruction does not write the rows still
  // waiting. With none waiting it does nothing.
  void flush() {
    if (rows_ == 0) return;
    const QString one = QLatin1Char('(') + QStringList(columns_.size(), QStringLiteral("?")).join(',') + QLatin1Char(')');
    // The SQL text depends only on the row count, so 1200 rows need two prepares: one shared by
    // both batches of 500 and one for the last 200.
    if (preparedRows_ != rows_) {
      const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table_, columns_.join(',')) +
                          QStringList(rows_, one).join(',');
      if (!query_.prepare(sql)) throw DbError(query_.lastError().text());
      preparedRows_ = rows_;
    }
    for (const QVariant& v : std::as_const(values_)) query_.addBindValue(v);
    if (!query_.exec()) throw DbError(query_.lastError().text());
    values_.clear();
    rows_ = 0;
  }

 private:
  QSqlDatabase db_;
  QString table_;
  QStringList columns_;
  // Constructed from db_, so it must stay declared after it.
  QSqlQuery query_;
  QVariantList values_;
  int rows_ = 0;
  int preparedRows_ = -1;
};

QStringList readKeys(zelu::db::DbConnection& db, const QString& sql) {
  zelu::db::SqlQuery q(db);
  q.run(sql);
  QStringList keys;
  while (q.next()) keys << q.str(0);
  return keys;
}

// The database's own keys first, then made-up ones up to `count` (-1: the database's only).
QStringList keysUpTo(QStringList keys, int count, const QString& prefix) {
  if (count < 0) return keys;
  if (keys.size() > count) keys = keys.mid(0, count);
  // Numbering continues from the list position: three keys with a count of 5 and prefix RG gain
  // RG00000003 and RG00000004.
  for (int i = keys.size(); i < count; ++i) keys << prefix + QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
  return keys;
}

// A null that still has the string type, for text columns left empty.
QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }

// A pass time between 08:30 and 16:30 of the day.
QDateTime passTime(QRandomGenerator& rng, const QDate& day) {
  // bounded() excludes its upper end, so the latest time is 16:29:59.
  return QDateTime(day, QTime(8, 30).addSecs(rng.bounded(8 * 3600)));
}

void fillMainTables(zelu::db::DbConnection& db, const GateDemoSize& size, const QStringList& cards,
                    const QStringList& members, const QDate& first, GateDemoCounts& counts) {
  QRandomGenerator rng(size.seed);
  zelu::db::SqlQuery q(db);
  q.run(zelu::db::gate::gateSql(db, QStringLiteral("DELETE FROM RFGATE.GATEUSE WHERE USE_DATE BETWEEN :FROM_DATE AND :TO_DATE")),
        {{QStringLiteral("FROM_DATE"), first.toString(QStringLiteral("yyyyMMdd"))},
         {QStringLiteral("TO_DATE"), size.lastDay.toString(QStringLiteral("yyyyMMdd"))}});
  // The link log holds full timestamps, so the range runs up to, but not including, midnight after
  // the last day.
  q.run(zelu::db::gate::gateSql(db, QStringLiteral("DELETE FROM %1 WHERE PASSTIME >= :FROM_TIME AND PASSTIME < :TO_TIME")
                                        .arg(zelu::db::gate::kLinkTable)),
        {{QStringLiteral("FROM_TIME"), QDateTime(first, QTime(0, 0))},
         {QStringLiteral("TO_TIME"), QDateTime(size.lastDay.addDays(1), QTime(0, 0))}});

  BatchInsert use(db.database(), zelu::db::gate::gateSql(db, QStringLiteral("RFGATE.GATEUSE")),
                  {"USE_DATE", "GUBUN", "TICKET_KIND", "RF_NUMBER", "MEMBER_NO", "USE_TOTAL", "USE_KARUN", "USE_LUCHEN", "USE_KUREN"});
  BatchInsert link(db.database(), zelu::db::gate::gateSql(db, zelu::db::gate::kLinkTable),
                   {"PASSTIME", "GATEID", "GUBUN", "CARDTYPE", "SERIALNO", "REASON"});
  auto addUse = [&](const QString& date, const QString& gubun, const QString& kind, const QVariant& rf, const QVariant& member) {
    // Each part is drawn from what the earlier ones left, so the three never add up to more than
    // the total: with total 10, karun 4 and luchen 5, kuren can only be 0 or 1.
    const int total = 1 + rng.bounded(18);
    const int karun = rng.bounded(total + 1);
    const int luchen = rng.bounded(total - karun + 1);
    const int kuren = rng.bounded(total - karun - luchen + 1);
    use.add({date, gubun, kind, rf, member, total, karun, luchen, kuren});
    ++counts.useRows;
  };
  for (QDate day = first; day <= size.lastDay; day = day.addDays(1)) {
    const QString date = day.toString(QStringLiteral("yyyyMMdd"));
    // Each card keeps its ticket kind; some cards come nearly every day, others seldom.
    for (int c = 0; c < cards.size(); ++c) {
      // Spreads the cards around the requested share: at 60 the shares run from 30 to 90, with
      // card 0 at 30, card 1 at 67 and card 2 at 43. At 100 each card passes every day, at 0 none
      // does.
      const int share = size.seasonDayPercent >= 100 ? 100 : size.seasonDayPercent / 2 + (c * 37) % (size.seasonDayPercent + 1);
      if (int(rng.bounded(100)) < share) addUse(date, QStringLiteral("시즌권"), kKinds[c % kKinds.size()], cards[c], nullText());
    }
    for (int t = 0; t < size.dayTicketsPerDay && !members.isEmpty(); ++t) {
      // Date plus counter keeps the numbers distinct over the period, such as RT2612140007 for the
      // eighth ticket of 14 December 2026. The member list is as long as the daily ticket count,
      // so no entry is used twice in a day.
      const QString rf = QStringLiteral("RT%1%2").arg(day.toString(QStringLiteral("yyMMdd"))).arg(t, 4, 10, QLatin1Char('0'));
      addUse(date, QStringLiteral("일반권"), kKinds[t % kKinds.size()], rf, members[(day.dayOfYear() + t) % members.size()]);
    }
    for (int p = 0; p < size.linkPassesPerDay && !cards.isEmpty(); ++p) {
      const int c = rng.bounded(int(cards.size()));
      // One pass in twenty is refused at the gate; one in ten is a day ticket.
      const bool season = rng.bounded(10) != 0;
      const QVariant reason = rng.bounded(20) == 0 ? QVariant(QStringLiteral("중복통과")) : nullText();
      // The random draws come in a fixed order (card, ticket type, refusal, time, gate);
      // reordering them changes the rows a given seed produces.
      link.add({passTime(rng, day), kGateIds[rng.bounded(int(std::size(kGateIds)))], kKinds[c % kKinds.size()],
                season ? QStringLiteral("시즌권") : QStringLiteral("일반권"), cards[c], reason});
      ++counts.linkPasses;
    }
  }
  use.flush();
  link.flush();
}

void fillGateLog(const QString& file, const GateDemoSize& size, const QStringList& cards, const QDate& first,
                 GateDemoCounts& counts) {
  const QString name = QStringLiteral("GateDemo_") + QUuid::createUuid().toString(QUuid::Id128);
  {
    // A uniquely named connection cannot replace one already registered. The enclosing block
    // destroys every handle and query on it before removeDatabase() runs, as Qt requires.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    if (!db.open()) throw DbError(db.lastError().text());
    QSqlQuery q(db);
    const auto run = [&q](const QString& sql) {
      if (!q.exec(sql)) throw DbError(q.lastError().text());
    };
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS gatelog (PassTime TEXT NOT NULL, CardType VARCHAR(20), Gubun VARCHAR(40), "
                       "SerialNo VARCHAR(20), RF_Code VARCHAR(1))"));
    run(QStringLiteral("CREATE INDEX IF NOT EXISTS gatelog_time ON gatelog (PassTime)"));
    if (!db.transaction()) throw DbError(db.lastError().text());
    q.prepare(QStringLiteral("DELETE FROM gatelog WHERE PassTime >= ? AND PassTime < ?"));
    // PassTime is compared as text. A bare date sorts before any time on that day, so "2026-12-14"
    // takes in "2026-12-14 08:30:00" as a lower bound and leaves it out as an upper one.
    q.addBindValue(first.toString(QStringLiteral("yyyy-MM-dd")));
    q.addBindValue(size.lastDay.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
    if (!q.exec()) throw DbError(q.lastError().text());
    // Its own generator keeps the log's rows independent of how many draws the main tables used.
    QRandomGenerator rng(size.seed + 1);
    BatchInsert log(db, QStringLiteral("gatelog"), {"PassTime", "CardType", "Gubun", "SerialNo", "RF_Code"});
    for (QDate day = first; day <= size.lastDay && !cards.isEmpty(); day = day.addDays(1))
      for (int p = 0; p < size.gatelogPassesPerDay; ++p) {
        const int c = rng.bounded(int(cards.size()));
        // "R": a pass with the RF card; one in eight is a barcode ticket ("B").
        log.add({passTime(rng, day).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("시즌권"),
                 kKinds[c % kKinds.size()], cards[c], rng.bounded(8) == 0 ? QStringLiteral("B") : QStringLiteral("R")});
        ++counts.gatelogPasses;
      }
    log.flush();
    if (!db.commit()) throw DbError(db.lastError().text());
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

}  // namespace

GateDemoCounts fillGateDemo(zelu::db::DbConnection& db, const QString& gatelogFile, const GateDemoSize& size) {
  zelu::db::gate::ensureGateTables(db);
  // The period includes both ends: 30 days start 29 days before the last one, and 0 counts as one
  // day.
  const QDate first = size.lastDay.addDays(1 - std::max(size.days, 1));
  // UNION drops cards found in both tables, and the sort fixes each card's position, on which its
  // kind and share depend.
  const QStringList cards = keysUpTo(
      readKeys(db, QStringLiteral("SELECT RF_NUMBER FROM KG220MS WHERE RF_NUMBER IS NOT NULL UNION "
                                  "SELECT RF_NUMBER FROM BB020MS WHERE RF_NUMBER IS NOT NULL ORDER BY 1")),
      size.seasonCards, QStringLiteral("RG"));
  const QStringList members =
      keysUpTo(readKeys(db, QStringLiteral("SELECT MEMBER_NO FROM BA020MS ORDER BY MEMBER_NO")), size.dayTicketsPerDay, QStringLiteral("DM"));
  GateDemoCounts counts;
  {
    zelu::db::DbTransaction tx(db);
    fillMainTables(db, size, cards, members, first, counts);
    tx.commit();
  }
  if (!gatelogFile.isEmpty()) fillGateLog(gatelogFile, size, cards, first, counts);
  return counts;
}

}  // namespace zelu::gatedemo
