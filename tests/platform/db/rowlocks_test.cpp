// Two desks locking the several rows one key names (a reception's cancelled and transferred rows,
// its payment lines) on the shared PostgreSQL server: each lock takes the rows in the table's key
// order, whatever order the server reads them in, so a desk that holds the first row and a desk
// that asks for all of them queue instead of deadlocking.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/rowlocks.h"
#include "platform/db/sqlquery.h"
#include "tests/support/pgdesk.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// A desk's own connection; the server reads small tables in their stored order, as it does on a
// desk, where no index is worth its while.
std::unique_ptr<DbConnection> OpenHeapOrderDesk(const QString& dataSource, const QString& name) {
  std::unique_ptr<DbConnection> db = zelu::test::OpenDesk(dataSource, name);
  SqlQuery desk(*db);
  for (const char* set : {"SET enable_indexscan TO off", "SET enable_bitmapscan TO off"}) desk.run(QString::fromLatin1(set));
  return db;
}

int BackendPid(DbConnection& db) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT pg_backend_pid()"));
  q.next();
  return q.value(0).toInt();
}

// Whether the session `pid` waits for a row another holds, within 10 seconds.
bool WaitsForALock(DbConnection& main, int pid) {
  QElapsedTimer timer;
  timer.start();
  SqlQuery q(main);
  while (timer.elapsed() < 10000) {
    q.run(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :P AND wait_event_type = 'Lock'"),
          {{QStringLiteral("P"), pid}});
    if (q.next() && q.value(0).toInt() > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The rows a key names stored in the opposite of their key order (the later key first, as a
// transfer's new row lands before the cancelled row a desk's update wrote last). One desk locks
// the row first in key order; a second asks for all of them, the way a reception's lock does;
// then the first asks for all of them too: both save.
TEST(LockInOrderOnPostgres, SeveralRowsOfOneKeyAreLockedInKeyOrder) {
  TestDatabase tdb(TestBackend::Postgres);
  ZELU_REQUIRE_DB(tdb);
  struct Case {
    const char* what;
    QString table;
    QStringList inserts;  // the later row in key order first
    QVariantMap all;      // the key that names both rows
    QVariantMap first;    // the row first in key order
  } cases[] = {
      {"a transferred reception's rows (T, then C)",
       QStringLiteral("KG220MS"),
       {QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN) VALUES ('2026', '00801', 'T')"),
        QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN) VALUES ('2026', '00801', 'C')")},
       {{QStringLiteral("SEASON_YEAR"), QStringLiteral("2026")}, {QStringLiteral("ACCEPT_NO"), QStringLiteral("00801")}},
       {{QStringLiteral("SEASON_YEAR"), QStringLiteral("2026")},
        {QStringLiteral("ACCEPT_NO"), QStringLiteral("00801")},
        {QStringLiteral("USE_YN"), QStringLiteral("C")}}},
      {"a reception's payment lines, a table without a declared key (line 2, then 1)",
       QStringLiteral("KG210MS"),
       {QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ) "
                       "VALUES ('2026', '00801', 'Y', '110', 2)"),
        QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ) "
                       "VALUES ('2026', '00801', 'Y', '110', 1)")},
       {{QStringLiteral("SEASON_YEAR"), QStringLiteral("2026")}, {QStringLiteral("ACCEPT_NO"), QStringLiteral("00801")}},
       {{QStringLiteral("SEASON_YEAR"), QStringLiteral("2026")},
        {QStringLiteral("ACCEPT_NO"), QStringLiteral("00801")},
        {QStringLiteral("PAY_SEQ"), 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SqlQuery q(tdb.db());
    for (const QString& insert : c.inserts) q.run(insert);
    const QString source = zelu::test::DeskDataSource(tdb.db());
    std::unique_ptr<DbConnection> one = OpenHeapOrderDesk(source, QStringLiteral("lockdesk1"));
    QString oneError, twoError;
    {
      DbTransaction oneTx(*one);
      LockRow(*one, c.table, c.first);
      // A connection is used on the thread that opened it.
      std::promise<int> twoPid;
      std::thread second([&] {
        bool told = false;
        try {
          std::unique_ptr<DbConnection> two = OpenHeapOrderDesk(source, QStringLiteral("lockdesk2"));
          twoPid.set_value(BackendPid(*two));
          told = true;
          DbTransaction tx(*two);
          LockInOrder(*two, {{{c.table, c.all}}, {}});
          tx.commit();
        } catch (const DbError& e) {
          twoError = e.message();
        }
        if (!told) twoPid.set_value(-1);
      });
      const bool waits = WaitsForALock(tdb.db(), twoPid.get_future().get());
      try {
        if (waits) LockInOrder(*one, {{{c.table, c.all}}, {}});
        oneTx.commit();
      } catch (const DbError& e) {
        oneError = e.message();
      }
      second.join();
      EXPECT_TRUE(waits);
    }
    EXPECT_TRUE(oneError.isEmpty()) << oneError.toStdString();
    EXPECT_TRUE(twoError.isEmpty()) << twoError.toStdString();
    q.run(QStringLiteral("DELETE FROM %1").arg(c.table));
  }
}

// SQLite locks the whole file for a write: there is no row order to keep.
TEST(LockInOrderOnSqlite, TheLockClauseIsEmpty) {
  TestDatabase tdb(TestBackend::Sqlite);
  ZELU_REQUIRE_DB(tdb);
  EXPECT_TRUE(tdb.db().dialect().lockClause(tdb.db(), QStringLiteral("KG220MS")).isEmpty());
}

}  // namespace
