// The data module's connection creates nothing in the working folder: the program's own files
// go to its data folder or beside its database file.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/db/sqlquery.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "tests/support/messages.h"
#include "tests/support/testdb.h"

using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

class WorkFolder : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    savedAppPath_ = AppPath;
    savedWork_ = QDir::currentPath();
    ASSERT_TRUE(work_.isValid() && program_.isValid());
    AppPath = program_.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir::setCurrent(work_.path()));
  }
  void TearDown() override {
    QDir::setCurrent(savedWork_);
    AppPath = savedAppPath_;
  }
  QStringList workFolderEntries() const { return QDir(work_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

  QTemporaryDir work_;
  QTemporaryDir program_;
  QString savedAppPath_;
  QString savedWork_;
};

}  // namespace

// The data module connects as the program starts and leaves the working folder as it found it.
// A PostgreSQL data source names its server by address and takes its database from the
// environment, with the demo asked for: it is a server all the same, never a SQLite file to
// create (with its gate files) in the working folder.
TEST_P(WorkFolder, DataModuleConnectionCreatesNothingInTheWorkingFolder) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  QString source = tdb.dataSource();
  QString user = QStringLiteral("ZELU");
  const bool postgres = GetParam() == TestBackend::Postgres;
  const QByteArray savedDatabase = qgetenv("PGDATABASE");
  if (postgres) {
    zelu::db::SqlQuery q(tdb.db());
    q.run(QStringLiteral("SELECT current_schema() AS S, current_database() AS D, inet_server_addr() AS A, "
                         "inet_server_port() AS P"));
    ASSERT_TRUE(q.next());
    qputenv("PGDATABASE", q.str(QStringLiteral("D")).toUtf8());
    qputenv("ZELU_DEMO", "1");
    source = QStringLiteral("hostaddr=%1 port=%2 options=-csearch_path=%3,public")
                 .arg(q.str(QStringLiteral("A")).section(QLatin1Char('/'), 0, 0), q.str(QStringLiteral("P")),
                      q.str(QStringLiteral("S")));
    user = qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres"));
  }
  zelu::test::MessageRecorder boxes;
  {
    TfrmZZD000 dm(QStringList{source, user, QStringLiteral("DEMO01"), QStringLiteral("홍길동")});
    EXPECT_TRUE(dm.dbsDB.isConnected()) << boxes.lastText().toStdString();
    EXPECT_EQ(dm.dbsDB.backend(), postgres ? zelu::db::Backend::Postgres : zelu::db::Backend::Sqlite);
  }
  if (postgres) {
    qunsetenv("ZELU_DEMO");
    if (savedDatabase.isNull()) qunsetenv("PGDATABASE");
    else qputenv("PGDATABASE", savedDatabase);
  }
  EXPECT_EQ(workFolderEntries(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Backends, WorkFolder, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
