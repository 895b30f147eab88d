#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/sqlquery.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// A SQLite file overwrites what a write replaces or deletes: a clear value once stored (a
// member system's number, a text typed before it was protected) is not left in the file's
// free space, on the main file and every attached one.
TEST(SqliteSecureDelete, ReplacedAndDeletedValuesLeaveNoTraceInTheFile) {
  TestDatabase tdb(TestBackend::Sqlite);
  ZELU_REQUIRE_DB(tdb);
  DbConnection& db = tdb.db();
  SqlQuery list(db);
  list.run(QStringLiteral("PRAGMA database_list"));
  QStringList names;
  while (list.next()) names << list.str(QStringLiteral("name"));
  ASSERT_GE(names.size(), 1);
  for (const QString& name : names) {
    SqlQuery q(db);
    q.run(QStringLiteral("PRAGMA %1.secure_delete").arg(name));
    ASSERT_TRUE(q.next()) << name.toStdString();
    EXPECT_EQ(q.str(0), "1") << name.toStdString();
  }

  const QString replaced = QStringLiteral("9001011234567");
  const QString deleted = QStringLiteral("8112242345678");
  SqlQuery q(db);
  q.run(QStringLiteral("INSERT INTO TMEMMEM (M_NAME, M_JUMIN, M_JOB) VALUES ('가', :A, '동호회'), ('나', :B, '동호회')"),
        {{"A", replaced}, {"B", deleted}});
  q.run(QStringLiteral("UPDATE TMEMMEM SET M_JUMIN = '7001011000000' WHERE M_JUMIN = :A"), {{"A", replaced}});
  q.run(QStringLiteral("DELETE FROM TMEMMEM WHERE M_JUMIN = :B"), {{"B", deleted}});
  db.close();
  QFile file(tdb.dataSource());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains("7001011000000"));
  EXPECT_FALSE(bytes.contains(replaced.toLatin1()));
  EXPECT_FALSE(bytes.contains(deleted.toLatin1()));
}

}  // namespace
