/*
 * Checks that the SQL text made by rollupSql gives the rows of PostgreSQL's own GROUP BY ROLLUP,
 * on PostgreSQL and SQLite alike. A fixture table with gaps in its columns is loaded into both
 * databases, and readRows turns each result into text lists, headed by the column names, that
 * compare directly. Other tests count the table scans in the query plan, feed in names that must
 * be refused, and follow figuresOnly, which drops lines without a figure before the totals are
 * made. Source statements that go through readRows must carry the :MIN_QTY parameter, since it is
 * bound there.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/db/dberror.h"
#include "platform/db/rollup.h"
#include "platform/db/sqlquery.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

using Rows = QList<QStringList>;

// Card lines by place, company and terminal, with missing values in every column.
void addFixture(DbConnection& db) {
  SqlQuery q(db);
  q.run("CREATE TABLE RT (A VARCHAR(10), B VARCHAR(10), C VARCHAR(10), AMT BIGINT, QTY INTEGER)");
  const QVariant null;
  // The gaps make stored NULL keys that must stay apart from the NULLs a rollup puts in its total
  // rows: place 10 has both a line without company (50) and a subtotal with an empty B.
  const QVariantList rows[] = {
      {"20", "K1", "T2", 500, 1},    {"10", "K2", "T1", 700, 2},  {"10", "K1", "T1", 100, 3},
      {"10", "K1", "T2", 200, 4},    {"10", "K1", "T1", 300, 5},  {"10", null, "T1", 50, 6},
      {null, "K1", "T9", 900, 7},    {"20", "K1", null, null, 8}, {"20", "K3", "T1", 40, null},
      {"10", "K2", null, 60, 9},     {null, null, null, 5, 10},   {"20", "K1", "T2", -20, 11},
  };
  for (const QVariantList& r : rows) {
    q.prepare("INSERT INTO RT (A, B, C, AMT, QTY) VALUES (:A, :B, :C, :AMT, :QTY)");
    // A bare QVariant carries no type, so a missing value is bound as a NULL of its column's kind.
    q.bind("A", r[0].isNull() ? QVariant(QMetaType(QMetaType::QString)) : r[0]);
    q.bind("B", r[1].isNull() ? QVariant(QMetaType(QMetaType::QString)) : r[1]);
    q.bind("C", r[2].isNull() ? QVariant(QMetaType(QMetaType::QString)) : r[2]);
    q.bind("AMT", r[3].isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : r[3]);
    q.bind("QTY", r[4].isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : r[4]);
    q.execOrThrow();
  }
}

// The column names, then every row, each column but ROLLUP_SEQ as text ("<null>" for NULL).
// ROLLUP_SEQ must count 1, 2, ... in the order the rows come.
Rows readRows(DbConnection& db, const QString& sql, int minQty) {
  SqlQuery q(db);
  q.prepare(sql);
  q.bind("MIN_QTY", minQty);
  // Throwing keeps a failed statement from passing for an empty result.
  if (!q.exec()) throw DbError(q.lastError());
  QStringList names = q.fieldNames();
  // The server's own statement has no ROLLUP_SEQ, so seq is -1 there and nothing is taken out; for
  // rollupSql the name and its values both go, which leaves the two results with the same columns.
  const qsizetype seq = names.indexOf("ROLLUP_SEQ");
  if (seq >= 0) names.removeAt(seq);
  // The names take place 0, so rows.size() is 1 when the first data row is read, the very number
  // ROLLUP_SEQ must hold.
  Rows rows{names};
  while (q.next()) {
    QStringList row;
    for (int i = 0; i < q.fieldCount(); ++i) {
      const QVariant v = q.value(i);
      if (i == seq) { EXPECT_EQ(v.toLongLong(), rows.size()); }
      else row << (v.isNull() ? QString("<null>") : v.toString());
    }
    rows << row;
  }
  return rows;
}

// COALESCE keeps the line without QTY when the minimum is 0; a minimum of 1000 lets no line
// through.
const QString kSource = "SELECT A, B, C, AMT, QTY FROM RT WHERE COALESCE(QTY, 0) >= :MIN_QTY";

// The server text must list levels, measures and GROUPING columns in rollupSql's order, because
// names and values are compared by position.
struct Case {
  const char* what;
  Rollup rollup;
  QString server;  // the server's own GROUP BY ROLLUP, ordered as the function orders
  int minQty;
};

// An empty alias takes the column's name, and a Count without column is COUNT(*). GROUPING(x)
// sorts before x so that a subtotal follows its group, even the group whose stored key is NULL.
std::vector<Case> cases() {
  using M = RollupMeasure;
  using enum RollupAggregate;
  return {
      {"one level", {kSource, {"A"}, {M{Sum, "AMT", ""}, M{Count, "", "CNT"}}},
       "SELECT A, SUM(AMT) AS AMT, COUNT(*) AS CNT, GROUPING(A) AS GROUPING_A FROM (" + kSource +
           ") S GROUP BY ROLLUP(A) ORDER BY GROUPING(A), A NULLS LAST",
       0},
      {"two levels", {kSource, {"A", "B"}, {M{Sum, "AMT", ""}, M{Count, "AMT", "N_AMT"}, M{Min, "AMT", "MIN_AMT"}, M{Max, "QTY", "MAX_QTY"}}},
       "SELECT A, B, SUM(AMT) AS AMT, COUNT(AMT) AS N_AMT, MIN(AMT) AS MIN_AMT, MAX(QTY) AS MAX_QTY, "
       "GROUPING(A) AS GROUPING_A, GROUPING(B) AS GROUPING_B FROM (" + kSource + ") S GROUP BY ROLLUP(A, B) "
       "ORDER BY GROUPING(A), A NULLS LAST, GROUPING(B), B NULLS LAST",
       0},
      {"three levels", {kSource, {"A", "B", "C"}, {M{Sum, "AMT", "SUM_AMT"}, M{Sum, "QTY", ""}, M{Count, "", "CNT"}}},
       "SELECT A, B, C, SUM(AMT) AS SUM_AMT, SUM(QTY) AS QTY, COUNT(*) AS CNT, GROUPING(A) AS GROUPING_A, "
       "GROUPING(B) AS GROUPING_B, GROUPING(C) AS GROUPING_C FROM (" + kSource + ") S GROUP BY ROLLUP(A, B, C) "
       "ORDER BY GROUPING(A), A NULLS LAST, GROUPING(B), B NULLS LAST, GROUPING(C), C NULLS LAST",
       0},
      {"empty input", {kSource, {"A", "B"}, {M{Sum, "AMT", ""}, M{Count, "", "CNT"}, M{Max, "QTY", ""}}},
       "SELECT A, B, SUM(AMT) AS AMT, COUNT(*) AS CNT, MAX(QTY) AS QTY, GROUPING(A) AS GROUPING_A, "
       "GROUPING(B) AS GROUPING_B FROM (" + kSource + ") S GROUP BY ROLLUP(A, B) "
       "ORDER BY GROUPING(A), A NULLS LAST, GROUPING(B), B NULLS LAST",
       1000},
  };
}

}  // namespace

// The server's answer on PostgreSQL is the measure for both backends, so SQLite is held to it too.
TEST(Rollup, SameRowsAsTheServersRollupOnBothBackends) {
  TestDatabase pg(TestBackend::Postgres);
  ZELU_REQUIRE_DB(pg);
  TestDatabase lite(TestBackend::Sqlite);
  ZELU_REQUIRE_DB(lite);
  addFixture(pg.db());
  addFixture(lite.db());
  for (const Case& c : cases()) {
    const QString sql = rollupSql(c.rollup);
    const Rows server = readRows(pg.db(), c.server, c.minQty);
    EXPECT_EQ(readRows(pg.db(), sql, c.minQty), server) << c.what;
    EXPECT_EQ(readRows(lite.db(), sql, c.minQty), server) << c.what;
  }
  // The order spelled out for two levels: each group's rows, its subtotal, the grand total last.
  const Rows two = readRows(lite.db(), rollupSql(cases()[1].rollup), 0);
  // Columns 6 and 7 are the GROUPING flags. The grand total has both set, so GROUPING_A is tested
  // first; without the flags the last three rows would all read <null>/<null>.
  QStringList shape;
  ASSERT_EQ(two.first().mid(6), QStringList({"GROUPING_A", "GROUPING_B"}));
  for (const QStringList& v : two.mid(1)) shape << v[0] + "/" + v[1] + (v[6] == "1" ? " total" : v[7] == "1" ? " sub" : "");
  EXPECT_EQ(shape.join(", "),
            "10/K1, 10/K2, 10/<null>, 10/<null> sub, 20/K1, 20/K3, 20/<null> sub, <null>/K1, <null>/<null>, "
            "<null>/<null> sub, <null>/<null> total");
}

TEST(Rollup, ReadsTheSourceRowsOnce) {
  for (TestBackend backend : {TestBackend::Sqlite, TestBackend::Postgres}) {
    TestDatabase tdb(backend);
    ZELU_REQUIRE_DB(tdb);
    addFixture(tdb.db());
    SqlQuery q(tdb.db());
    // PostgreSQL cannot prepare an EXPLAIN with parameters: the value goes in as text here.
    q.prepare((backend == TestBackend::Postgres ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") +
              rollupSql(cases()[2].rollup).replace(":MIN_QTY", "0"));
    ASSERT_TRUE(q.exec()) << q.lastError().toStdString();
    QString plan;
    while (q.next())
      for (int i = 0; i < q.fieldCount(); ++i) plan += q.str(i) + "\n";
    EXPECT_EQ(plan.count(QRegularExpression("(Seq Scan on rt|SCAN RT)\\b", QRegularExpression::CaseInsensitiveOption)), 1)
        << plan.toStdString();
  }
}

TEST(Rollup, RefusesNamesThatAreNoColumnNames) {
  using M = RollupMeasure;
  EXPECT_THROW(rollupSql({kSource, {"A; DROP TABLE RT"}, {M{RollupAggregate::Sum, "AMT", ""}}}), DbError);
  EXPECT_THROW(rollupSql({kSource, {"A"}, {M{RollupAggregate::Sum, "AMT)", ""}}}), DbError);
  // COUNT(*) has no column whose name could stand in for the empty alias.
  EXPECT_THROW(rollupSql({kSource, {"A"}, {M{RollupAggregate::Count, "", ""}}}), DbError);
  EXPECT_THROW(rollupSql({kSource, {}, {M{RollupAggregate::Sum, "AMT", ""}}}), DbError);
}

// Lines whose every sum is zero (a sale and its return, nothing at all) are left out before the
// totals: the rows are the lines with a figure, each total their sum; the counts count only
// the lines' rows. Without lines only the grand total is left.
TEST(Rollup, FiguresOnlyTotalsTheLinesItLists) {
  using M = RollupMeasure;
  for (TestBackend backend : {TestBackend::Sqlite, TestBackend::Postgres}) {
    SCOPED_TRACE(backend == TestBackend::Sqlite ? "sqlite" : "postgres");
    TestDatabase tdb(backend);
    ZELU_REQUIRE_DB(tdb);
    SqlQuery q(tdb.db());
    q.run("CREATE TABLE FL (A VARCHAR(10), B VARCHAR(10), AMT BIGINT, QTY INTEGER)");
    // X/Q adds up to 50 - 50 and 1 - 1, so it goes; Z/T stays for its QTY of 2 although its AMT is
    // 0. Y loses both lines and with them its subtotal.
    q.run("INSERT INTO FL (A, B, AMT, QTY) VALUES ('X', 'P', 100, 1), ('X', 'Q', 50, 1), ('X', 'Q', -50, -1), "
          "('Y', 'R', 0, 0), ('Y', 'S', NULL, NULL), ('Z', 'T', 0, 2)");
    Rollup rollup{"SELECT A, B, AMT, QTY FROM FL WHERE COALESCE(QTY, 0) >= :MIN_QTY",
                  {"A", "B"},
                  {M{RollupAggregate::Sum, "AMT", ""}, M{RollupAggregate::Sum, "QTY", ""}, M{RollupAggregate::Count, "", "N"}}};
    rollup.figuresOnly = true;
    QStringList shape;
    // The minimum of -10 lets the return with QTY -1 in; at 0 it would be missing and X/Q would
    // stay with 50. The grand total counts 2 rows, X/P and Z/T, not the 6 stored.
    for (const QStringList& v : readRows(tdb.db(), rollupSql(rollup), -10).mid(1)) shape << v.mid(0, 5).join('/');
    EXPECT_EQ(shape.join(", "), "X/P/100/1/1, X/<null>/100/1/1, Z/T/0/2/1, Z/<null>/0/2/1, <null>/<null>/100/3/2");
    shape.clear();
    for (const QStringList& v : readRows(tdb.db(), rollupSql(rollup), 1000).mid(1)) shape << v.mid(0, 5).join('/');
    // Sums over no rows are NULL, while the count is 0.
    EXPECT_EQ(shape.join(", "), "<null>/<null>/<null>/<null>/0");
  }
}
