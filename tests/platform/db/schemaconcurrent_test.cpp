// Two or three workstations start the program after an update at once, each upgrading one SQLite
// file on its own connection: every run ends at the program's version, no step runs twice, and a
// later start finds nothing to do.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/schemarunner.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

TEST(SchemaRunnerOnSqlite, RunsStartedTogetherOnOneFileApplyEachStepOnce) {
  const SchemaRunner runner;
  const int want = runner.programVersion();
  for (const int runs : {2, 3}) {
    for (const int behind : {want - 12, want - 6}) {
      TestDatabase tdb(TestBackend::Sqlite, false, false, behind);
      ZELU_REQUIRE_DB(tdb);
      const int from = runner.databaseVersion(tdb.db());
      ASSERT_LT(from, want);
      tdb.db().close();
      std::vector<QString> errors(static_cast<size_t>(runs));
      std::atomic<int> ready{0};
      std::vector<std::thread> starts;
      for (int r = 0; r < runs; ++r)
        starts.emplace_back([&, r] {
          DbConnection db(QStringLiteral("start%1").arg(r));
          db.setDataSource(tdb.dataSource());
          db.setPersonalDataKey(TestDatabase::testKey());
          QString& error = errors[static_cast<size_t>(r)];
          const bool open = db.open(&error);
          // All read the version before any applies a step.
          const int seen = open ? runner.databaseVersion(db) : -1;
          ++ready;
          while (ready.load() < runs) std::this_thread::yield();
          if (seen != from) error += QStringLiteral(" read %1").arg(seen);
          else if (!runner.apply(db, false, &error) && error.isEmpty()) error = QStringLiteral("failed");
        });
      for (std::thread& t : starts) t.join();
      for (int r = 0; r < runs; ++r)
        EXPECT_TRUE(errors[static_cast<size_t>(r)].isEmpty())
            << runs << " runs from " << from << ", run " << r << ": " << errors[static_cast<size_t>(r)].toStdString();
      DbConnection after(QStringLiteral("after"));
      after.setDataSource(tdb.dataSource());
      after.setPersonalDataKey(TestDatabase::testKey());
      ASSERT_TRUE(after.open());
      EXPECT_EQ(runner.databaseVersion(after), want) << runs << " runs from " << from;
      QString error;
      EXPECT_TRUE(runner.apply(after, false, &error)) << error.toStdString();
    }
  }
}

}  // namespace
