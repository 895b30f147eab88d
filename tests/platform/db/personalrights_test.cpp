// Writing personal data is the desks' right on PostgreSQL, as reading is: a role outside
// zelu_desk neither calls the protecting functions nor makes a trigger hash a number it wrote,
// and finds no protected number through a join of blind indexes.
#include <gtest/gtest.h>

#include "platform/db/sqlquery.h"
#include "tests/platform/db/pgroles.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::DeskRole;
using zelu::test::openAs;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

bool runs(DbConnection& db, const QString& sql) {
  SqlQuery q(db);
  q.prepare(sql);
  return q.exec();
}

QString schemaOf(DbConnection& db) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT current_schema() AS S"));
  return q.next() ? q.str(QStringLiteral("S")) : QString();
}

// Each write of a protected value or of a number a trigger hashes, and each read in clear:
// refused for a role that may use the tables but is no desk, done for a desk.
TEST(ServerPersonalRights, OnlyTheDesksRoleWritesOrReadsProtectedValues) {
  TestDatabase tdb(TestBackend::Postgres);
  ZELU_REQUIRE_DB(tdb);
  const QString schema = schemaOf(tdb.db());
  SqlQuery(tdb.db()).run(QStringLiteral("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ID_NO) "
                                        "VALUES ('2010', '1', '00001', FN_ZA010MS_03('8001011234567'))"));
  const QString statements[] = {
      QStringLiteral("SELECT FN_ZA010MS_03('8001011234567')"),
      QStringLiteral("SELECT FN_ZA010MS_10('강원도 평창군')"),
      QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) FROM KG020MS"),
      // A guessed number written in clear, its hash to compare with the stored ones.
      QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO) VALUES ('M9', '8001011234567')"),
      // A stored protected value copied into another row, for its hash.
      QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO) SELECT 'M8', ID_NO FROM KG020MS"),
      QStringLiteral("UPDATE KG020MS SET ID_NO = '7001011234567'"),
  };
  for (const bool desk : {false, true}) {
    DeskRole role(tdb.db(), schema, desk);
    role.grant(QStringLiteral("SELECT, UPDATE ON KG020MS"));
    DbConnection db;
    if (!openAs(db, schema, role.name())) return;
    for (const QString& sql : statements) {
      DbTransaction tx(db);
      EXPECT_EQ(runs(db, sql), desk) << (desk ? "desk: " : "other: ") << sql.toStdString();
    }
  }
  // Nothing the other role tried was written.
  SqlQuery q(tdb.db());
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM BB010MS"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.int64(QStringLiteral("CNT")), 0);
}

// Every blind index hashes a protected column: a table that keeps its numbers in clear has
// none, so a role that may only select finds no protected number by joining the hashes.
TEST(ServerPersonalRights, NoBlindIndexOverAColumnKeptInClear) {
  TestDatabase tdb(TestBackend::Postgres, true);
  ZELU_REQUIRE_DB(tdb);
  const QString schema = schemaOf(tdb.db());
  DeskRole role(tdb.db(), schema, false);
  role.grant(QStringLiteral("SELECT ON ALL TABLES IN SCHEMA %1").arg(schema));
  DbConnection reader;
  if (!openAs(reader, schema, role.name())) return;
  EXPECT_FALSE(runs(reader, QStringLiteral("SELECT M.M_JUMIN FROM KG020MS K JOIN TMEMMEM M ON M.M_JUMIN_BIX = K.ID_NO_BIX")));
  SqlQuery columns(reader);
  columns.run(QStringLiteral("SELECT C.TABLE_NAME AS TABLE_NAME, C.COLUMN_NAME AS COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS C "
                             "JOIN INFORMATION_SCHEMA.TABLES T ON T.TABLE_SCHEMA = C.TABLE_SCHEMA AND T.TABLE_NAME = C.TABLE_NAME "
                             "WHERE C.TABLE_SCHEMA = :S AND T.TABLE_TYPE = 'BASE TABLE' AND C.COLUMN_NAME LIKE '%\\_bix' "
                             "ORDER BY 1, 2"),
              {{"S", schema}});
  // Hand-entered cash receipts may hold numbers other programs wrote in clear; their hash is
  // still under the protected columns' key (not yet mended).
  const QStringList stillHashedInClear{QStringLiteral("ka046ms.card_no")};
  int indexes = 0;
  while (columns.next()) {
    ++indexes;
    const QString table = columns.str(QStringLiteral("TABLE_NAME"));
    const QString source = columns.str(QStringLiteral("COLUMN_NAME")).chopped(4);
    if (stillHashedInClear.contains(table + QLatin1Char('.') + source)) continue;
    SqlQuery clear(reader);
    clear.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM %1 WHERE TRIM(%2) <> '' AND %2 NOT LIKE 'ZP_:%'").arg(table, source));
    ASSERT_TRUE(clear.next());
    EXPECT_EQ(clear.int64(QStringLiteral("CNT")), 0) << table.toStdString() << "." << source.toStdString() << " is kept in clear";
  }
  EXPECT_GE(indexes, 8);
}

}  // namespace
