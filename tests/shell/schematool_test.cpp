// zelu-schema refuses what it does not know with its usage, and creates nothing for it; it
// prints what an upgrade found for the administrator.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/db/sqlquery.h"
#include "tests/support/testdb.h"
#include "tests/support/testpaths.h"

namespace {

TEST(SchemaTool, UnknownOptionsAreRefusedWithTheUsageAndCreateNothing) {
  const QList<QStringList> cases{{"--help"}, {"-h"}, {"--bogus", "a.db"}, {"a.db", "--key-file"}, {"a.db", "U", "extra"}};
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.start(zelu::test::BinPath(QStringLiteral("zelu-schema")), args);
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardError().startsWith("usage: zelu-schema "));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
  }
}

// The upgrade to the day checks lists the non-days stored before it; the tool says how many.
TEST(SchemaTool, UpgradePrintsHowManyStoredValuesAreNoCalendarDay) {
  zelu::test::TestDatabase earlier(zelu::test::TestBackend::Sqlite, false, false, 139);
  ZELU_REQUIRE_DB(earlier);
  zelu::db::SqlQuery q(earlier.db());
  q.run(QStringLiteral("INSERT INTO KG240MS (ACCEPT_DATE) VALUES ('2026')"));
  q.run(QStringLiteral("INSERT INTO KE010MS (SALE_DATE) VALUES ('20261345')"));
  earlier.db().close();
  QProcess tool;
  tool.start(zelu::test::BinPath(QStringLiteral("zelu-schema")), {earlier.dataSource()});
  ASSERT_TRUE(tool.waitForFinished(-1));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_TRUE(tool.readAllStandardOutput().startsWith(
      "2 stored values of day columns are no calendar day. They are left unchanged and listed in the table "
      "NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY): correct each row.\nschema version "));
}

}  // namespace
