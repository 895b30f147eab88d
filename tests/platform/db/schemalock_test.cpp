// A schema run on PostgreSQL waits for another run on the same schema, as for the server
// process of one whose connection was cut and that still works: it says it waits, goes on
// once the other ends, and when it does not end in time applies nothing and says to retry.
#include <gtest/gtest.h>

#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"
#include "tests/platform/db/pgroles.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::openAs;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;
using zelu::test::scalar;

namespace {

const QString kTakeLock = QStringLiteral("SELECT pg_try_advisory_lock(hashtext('zelu-schema'), hashtext(current_schema()))");

TEST(SchemaRunLock, ARunWaitsForTheRunHoldingTheSchemaOrAppliesNothing) {
  SchemaRunner runner;
  TestDatabase tdb(TestBackend::Postgres, false, false, runner.programVersion() - 1);
  ZELU_REQUIRE_DB(tdb);
  // The last script before the program's (the numbers leave gaps).
  const int behind = runner.databaseVersion(tdb.db());
  ASSERT_LT(behind, runner.programVersion());
  const QString schema = scalar(tdb.db(), QStringLiteral("SELECT current_schema()"));
  const QString user = qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres"));

  // Another session holds the schema as a run does.
  DbConnection other;
  ASSERT_TRUE(openAs(other, schema, user));
  ASSERT_EQ(scalar(other, kTakeLock), "true");

  QStringList said;
  runner.setLockWait(0, [&said](const QString& line) { said << line; });
  QString error;
  EXPECT_FALSE(runner.apply(tdb.db(), false, &error));
  EXPECT_TRUE(error.contains(QLatin1String("nothing was applied. Retry when the server is idle."))) << error.toStdString();
  ASSERT_EQ(said.size(), 1);
  EXPECT_TRUE(said[0].contains(QLatin1String("waiting"))) << said[0].toStdString();
  EXPECT_EQ(runner.databaseVersion(tdb.db()), behind);

  // The other session ends while the run waits: the run takes the schema and applies.
  runner.setLockWait(SchemaRunner::kDefaultLockWaitSeconds, [&](const QString& line) {
    said << line;
    other.close();
  });
  error.clear();
  EXPECT_TRUE(runner.apply(tdb.db(), false, &error)) << error.toStdString();
  EXPECT_EQ(said.size(), 2);
  EXPECT_EQ(runner.databaseVersion(tdb.db()), runner.programVersion());

  // The run let the schema go, and its connection waits for locks as long as before.
  ASSERT_TRUE(openAs(other, schema, user));
  EXPECT_EQ(scalar(other, kTakeLock), "true");
  EXPECT_EQ(scalar(tdb.db(), QStringLiteral("SHOW lock_timeout")), QStringLiteral("%1s").arg(tdb.db().lockTimeout()));
}

}  // namespace
