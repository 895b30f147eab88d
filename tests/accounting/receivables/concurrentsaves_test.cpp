// Many desks saving the same rows at once on PostgreSQL, each with a connection of its own: grid
// saves of several credit customers in random orders (the grid bases' save and the procedure
// component's) beside a desk writer of one row. Every save reads, adds one to each row's counter
// and writes with what it read: none deadlocks, none loses another's change, every refusal is
// Korean. Counts are printed.
#include <gtest/gtest.h>

#include <QUuid>
#include <atomic>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>

#include "accounting/receivables/kbi050_procs.h"
#include "platform/core/detaillog.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "shell/changegrid.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

const QStringList kMembers = {"C1", "C2", "C3", "C4"};
const QStringList kColumns = {"MEMBER_NO", "C_CODE", "DATE_FROM", "DATE_TO", "REMARKS", "TRUST_YN", "CHECK_BALANCE"};
constexpr int kGridDesks = 6;
constexpr int kSavesPerDesk = 30;

struct Tally {
  std::mutex mutex;
  QMap<QString, int> added;  // member -> saves committed that added one
  int saved = 0, refused = 0, deadlocks = 0;
  QStringList notKorean;
};

// Each member's row as read: cells in kColumns order.
QMap<QString, QStringList> ReadRows(DbConnection& db) {
  QMap<QString, QStringList> rows;
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT %1 FROM KB010MS ORDER BY MEMBER_NO").arg(kColumns.join(QStringLiteral(", "))));
  while (q.next()) {
    QStringList cells;
    for (int c = 0; c < kColumns.size(); ++c) cells << q.str(c);
    rows.insert(cells[0], cells);
  }
  return rows;
}

void Count(Tally& tally, const QStringList& members, const QString& error) {
  const std::lock_guard<std::mutex> lock(tally.mutex);
  if (error.isEmpty()) {
    ++tally.saved;
    for (const QString& m : members) ++tally.added[m];
    return;
  }
  ++tally.refused;
  if (error.contains(QStringLiteral("서로 기다리게")) || error.contains(QLatin1String("40P01"))) ++tally.deadlocks;
  if (!zelu::HasHangul(error)) tally.notKorean << error;
}

// One desk: `saves` saves of random members in random order (the desk writer one member each).
void Desk(const QString& dataSource, int desk, Tally& tally) {
  DbConnection db(QStringLiteral("desk%1").arg(desk));
  db.setDataSource(dataSource);
  db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")));
  db.setPassword(qEnvironmentVariable("PGPASSWORD"));
  QString openError;
  if (!db.open(&openError)) {
    Count(tally, {}, QStringLiteral("not open: ") + openError);
    return;
  }
  std::mt19937 random(static_cast<unsigned>(desk) * 7919u + 1u);
  StoredProc proc(db, QStringLiteral("PR_KBI050_01"));
  proc.declareParams({"AMEMBER_NO", "AC_CODE", "ADATE_FROM", "ADATE_TO", "ATEL_NO", "AREMARKS", "ATRUST_YN",
                      "ACHECK_BALANCE", "AI_EMP_NO", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
  proc.declareOutput(QStringLiteral("AERROR_MSG"));
  const bool deskWriter = desk == kGridDesks;
  for (int i = 0; i < kSavesPerDesk; ++i) {
    QStringList members = kMembers;
    std::shuffle(members.begin(), members.end(), random);
    members = members.mid(0, deskWriter ? 1 : 2 + static_cast<int>(random() % 3));
    QString error;
    try {
      const QMap<QString, QStringList> read = ReadRows(db);
      TChangeGrid changes;
      QStringList titles;
      for (const QString& c : kColumns) titles << c;
      changes.setColumns(titles);
      for (const QString& m : members) {
        QStringList cells = read.value(m);
        cells[4] = QString::number(cells[4].toInt() + 1);
        changes.appendRow(cells, TChangeGrid::TEditStatus::Updated, read.value(m));
      }
      const ProcAudit audit{QStringLiteral("D%1").arg(desk), QStringLiteral("10.0.0.%1").arg(desk)};
      if (deskWriter || desk % 2 == 0) {
        DbTransaction tx(db);
        if (deskWriter)
          proc.execRow(changes.procRow(0, QStringLiteral("A")), audit);
        else
          WriteChanges(proc, changes, QStringLiteral("A"), audit);
        tx.commit();
      } else {
        proc.saveRows(changes.procRows(QStringLiteral("A")), audit);
      }
    } catch (const DbError& e) {
      error = e.message();
    }
    Count(tally, members, error);
  }
}

TEST(ConcurrentSaves, DesksSavingTheSameRowsInAnyOrderQueueAndKeepEveryChange) {
  TestDatabase tdb(TestBackend::Postgres);
  ZELU_REQUIRE_DB(tdb);
  ProcRegistry::add(QStringLiteral("PR_KBI050_01"), PR_KBI050_01);
  SqlQuery q(tdb.db());
  for (const QString& m : kMembers) {
    q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES (:M, '외상')"), {{"M", m}});
    q.run(QStringLiteral("INSERT INTO KB010MS (MEMBER_NO, DATE_FROM, DATE_TO, REMARKS, TRUST_YN, CHECK_BALANCE) "
                         "VALUES (:M, '20261101', '20270331', '0', 'Y', 'N')"),
          {{"M", m}});
  }
  q.run(QStringLiteral("SELECT current_schema()"));
  ASSERT_TRUE(q.next());
  const QString dataSource =
      qEnvironmentVariable("ZELU_TEST_PG") + QStringLiteral(" options=-csearch_path=%1,public").arg(q.str(0));

  Tally tally;
  std::vector<std::thread> desks;
  for (int d = 0; d <= kGridDesks; ++d) desks.emplace_back(Desk, dataSource, d, std::ref(tally));
  for (std::thread& t : desks) t.join();

  const QMap<QString, QStringList> stored = ReadRows(tdb.db());
  int lost = 0;
  for (const QString& m : kMembers) lost += tally.added.value(m) - stored.value(m).value(4).toInt();
  std::cout << "[ concurrent saves ] desks " << kGridDesks + 1 << ", saves " << tally.saved + tally.refused
            << ", saved " << tally.saved << ", refused " << tally.refused << ", deadlocks " << tally.deadlocks
            << ", lost changes " << lost << std::endl;
  EXPECT_EQ(tally.deadlocks, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_TRUE(tally.notKorean.isEmpty()) << tally.notKorean.join(QStringLiteral(" | ")).toStdString();
  EXPECT_GT(tally.saved, kSavesPerDesk);
}

}  // namespace
