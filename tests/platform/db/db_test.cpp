/*
 * Runs the database layer against real databases: the DbLayer tests run once per backend, SQLite
 * and PostgreSQL, and the plain tests at the end check pieces that need no shared database. A
 * DbLayer test gets its own TestDatabase from the fixture and works through SqlQuery,
 * DbTransaction, StoredProc and SchemaRunner on that one connection. Since those objects share the
 * connection, a query made inside an open transaction sees its uncommitted rows, and many tests
 * count rows after a guard has closed to see what was kept. The upgrade tests build a second
 * database at an earlier schema version and then apply the remaining scripts to it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/appclock.h"

#include "platform/db/dberror.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlfunctions.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// Holds one database per test and backend, made in SetUp and released with the fixture, so no rows
// pass from one test to the next. Each test starts with ZELU_REQUIRE_DB, before db() is first
// used.
class DbLayer : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override { tdb = std::make_unique<TestDatabase>(GetParam()); }
  DbConnection& db() { return tdb->db(); }

  void addMember(const QString& no, const QString& name) {
    SqlQuery q(db());
    q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES (:NO, :NAME)"),
          {{"NO", no}, {"NAME", name}});
  }
  // COUNT(*) gives one row even on an empty table, so the result of next() needs no check here.
  // Inside an open transaction the count includes rows not yet committed.
  int memberCount() {
    SqlQuery q(db());
    q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM BB010MS"));
    q.next();
    return static_cast<int>(q.int64("CNT"));
  }

  std::unique_ptr<TestDatabase> tdb;
};

TEST_P(DbLayer, RepeatedNamedParameterGetsTheSameValueEverywhere) {
  ZELU_REQUIRE_DB(*tdb);
  addMember("M1", "kim");
  addMember("M2", "lee");
  SqlQuery q(db());
  // The same parameter stands in two places, and the quoted 'x:Y' holds a colon that must not be
  // taken for another one. The second branch is false for both rows, so with NO = M2 just that row
  // is left.
  q.prepare(QStringLiteral("SELECT MEMBER_NO FROM BB010MS WHERE MEMBER_NO = :NO OR (MEMBER_NAME = 'x:Y' AND :NO = 'z')"));
  EXPECT_EQ(q.parameterNames(), QStringList{"NO"});
  // Bound in lower case on purpose: parameter names match regardless of case.
  q.bind("no", "M2");
  ASSERT_TRUE(q.exec()) << q.lastError().toStdString();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str("MEMBER_NO"), "M2");
  EXPECT_FALSE(q.next());
}

TEST_P(DbLayer, EmptyTextIsStoredAsNullAndNullReadsAsEmpty) {
  ZELU_REQUIRE_DB(*tdb);
  addMember("M1", "");
  SqlQuery q(db());
  // The CASE lets the database itself say whether the column is NULL, because str() returns an
  // empty string for a NULL and could not show the difference.
  q.run(QStringLiteral("SELECT MEMBER_NAME, CASE WHEN MEMBER_NAME IS NULL THEN 'Y' ELSE 'N' END AS IS_NULL "
                       "FROM BB010MS"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str("IS_NULL"), "Y");
  EXPECT_EQ(q.str("MEMBER_NAME"), "");
  EXPECT_TRUE(q.isNull("MEMBER_NAME"));
}

TEST_P(DbLayer, UserTypedSqlIsStoredAndFoundAsPlainText) {
  ZELU_REQUIRE_DB(*tdb);
  const QString evil = QStringLiteral("O'Brien'; DROP TABLE BB010MS; --");
  addMember("M1", evil);
  SqlQuery q(db());
  q.run(QStringLiteral("SELECT MEMBER_NO FROM BB010MS WHERE MEMBER_NAME = :NAME"), {{"NAME", evil}});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str("MEMBER_NO"), "M1");
  // The count also shows that the table still exists and that the quoted text was not run as SQL.
  EXPECT_EQ(memberCount(), 1);
}

TEST_P(DbLayer, TransactionGuardCommitsOrRollsBack) {
  ZELU_REQUIRE_DB(*tdb);
  {
    DbTransaction tx(db());
    addMember("KEEP", "a");
    tx.commit();
  }
  try {
    DbTransaction tx(db());
    addMember("GONE", "b");
    // Leaves the block before any commit, so the guard's destructor has to roll back the row GONE
    // while the exception passes through.
    throw DbError("boom");
  } catch (const DbError&) {
  }
  EXPECT_FALSE(db().inTransaction());
  EXPECT_EQ(memberCount(), 1);

  // An inner guard leaves the transaction to the outer one.
  {
    DbTransaction outer(db());
    {
      DbTransaction inner(db());
      EXPECT_FALSE(inner.ownsTransaction());
      addMember("INNER", "c");
      inner.commit();
    }
    EXPECT_TRUE(db().inTransaction());
  }  // outer not committed: rolled back
  // Still the one row KEEP: inner.commit() did not end the transaction, so INNER went with the
  // outer rollback.
  EXPECT_EQ(memberCount(), 1);
}

TEST_P(DbLayer, FailedStatementReportsItsError) {
  ZELU_REQUIRE_DB(*tdb);
  SqlQuery q(db());
  q.prepare(QStringLiteral("SELECT NO_SUCH_COLUMN FROM BB010MS WHERE MEMBER_NO = :NO"));
  q.bind("NO", "1");
  EXPECT_FALSE(q.exec());
  EXPECT_EQ(q.lastError(), QStringLiteral("데이터베이스 작업을 처리하지 못했습니다. (오류 코드 %1)")
                              .arg(GetParam() == TestBackend::Postgres ? "42703" : "1"));
  // A parameter without a value makes exec() fail with a message naming it. The expected text is
  // the same on both backends, unlike the driver codes above.
  SqlQuery unbound(db());
  unbound.prepare(QStringLiteral("SELECT MEMBER_NO FROM BB010MS WHERE MEMBER_NO = :NO"));
  EXPECT_FALSE(unbound.exec());
  EXPECT_EQ(unbound.lastError(), QStringLiteral("데이터베이스 작업을 처리하지 못했습니다. (매개변수 :NO의 값이 없습니다)"));
}

// A test procedure: inserts a member, refuses a name of "bad" through AERROR_MSG.
void testProc(DbConnection& db, ProcParams& p) {
  SqlQuery q(db);
  q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, I_EMP_NO, I_IP) VALUES (:NO, :NAME, :EMP, :IP)"),
        {{"NO", p.value("AMEMBER_NO")}, {"NAME", p.value("AMEMBER_NAME")}, {"EMP", p.value("AU_EMP_NO")},
         {"IP", p.value("AU_IP")}});
  // The row is already inserted when the refusal is set, so a refused name leaves no row only if
  // the caller rolls back. An empty AERROR_MSG means success.
  p.setValue("AERROR_MSG", p.value("AMEMBER_NAME") == "bad" ? QStringLiteral("이름이 틀립니다.") : QString());
}

// The save path every screen follows: one transaction, commit only without a refusal.
QString saveThroughProc(DbConnection& db, const QString& no, const QString& name) {
  // Opened before the procedure runs, so its insert belongs to this transaction. The early return
  // on a refusal and an exception from exec() both skip commit() and are rolled back by the guard.
  DbTransaction tx(db);
  StoredProc proc(db, "PR_TEST_01");
  proc.setParam("AMEMBER_NO", no);
  proc.setParam("AMEMBER_NAME", name);
  proc.setParam("AU_EMP_NO", "E1");
  proc.setParam("AU_IP", "10.0.0.1");
  proc.declareOutput("AERROR_MSG");  // the refusal is read below
  proc.exec();
  if (!proc.param("AERROR_MSG").isEmpty()) return proc.param("AERROR_MSG");
  tx.commit();
  return {};
}

TEST_P(DbLayer, ProcedureRunsInCallersTransactionAndRefusalRollsBack) {
  ZELU_REQUIRE_DB(*tdb);
  // Registered in lower case and looked up in upper case: procedure names are matched regardless
  // of case.
  ProcRegistry::add("pr_test_01", {}, testProc);
  EXPECT_TRUE(ProcRegistry::contains("PR_TEST_01"));
  EXPECT_EQ(saveThroughProc(db(), "M1", "good"), "");
  EXPECT_EQ(saveThroughProc(db(), "M2", "bad"), QStringLiteral("이름이 틀립니다."));
  EXPECT_EQ(memberCount(), 1);
  EXPECT_THROW(saveThroughProc(db(), "M1", "dup"), DbError);  // primary key: the statement fails
  EXPECT_FALSE(db().inTransaction());
  EXPECT_EQ(memberCount(), 1);

  // Constructing a StoredProc for an unknown name is accepted; the error comes from exec().
  StoredProc unknown(db(), "PR_NOT_THERE");
  EXPECT_THROW(unknown.exec(), DbError);
}

TEST_P(DbLayer, PersonalDataRoundTripsAndIsNotStoredInClear) {
  ZELU_REQUIRE_DB(*tdb);
  const QString id = QStringLiteral("8001011234567");
  const QString address = QStringLiteral("강원도 평창군 대관령면");
  SqlQuery q(db());
  // Two different functions write the values, and FN_ZA010MS_04 reads both back. COALESCE turns a
  // NULL parameter into one blank before the function sees it.
  q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO, TEL_NO) VALUES "
                       "('M1', FN_ZA010MS_03(COALESCE(:ID_NO, ' ')), FN_ZA010MS_10(COALESCE(:TEL_NO, ' ')))"),
        {{"ID_NO", id}, {"TEL_NO", address}});
  // The null QString arrives as NULL, becomes ' ' through COALESCE and is read back below as one
  // blank.
  q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO) VALUES ('M2', FN_ZA010MS_03(COALESCE(:ID_NO, ' ')))"),
        {{"ID_NO", QString()}});
  // Stored without the writing function; the reading function must hand such a value back
  // unchanged.
  q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO) VALUES ('M3', 'plain-from-elsewhere')"));
  q.run(QStringLiteral("SELECT MEMBER_NO, ID_NO, FN_ZA010MS_04(ID_NO) AS ID_TEXT, FN_ZA010MS_04(TEL_NO) AS TEL_TEXT "
                       "FROM BB010MS ORDER BY MEMBER_NO"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str("ID_TEXT"), id);
  EXPECT_EQ(q.str("TEL_TEXT"), address);
  EXPECT_FALSE(q.str("ID_NO").contains(id));
  EXPECT_FALSE(q.str("ID_NO").contains("800101"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str("ID_TEXT"), " ");  // an empty field is written as one blank
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str("ID_TEXT"), "plain-from-elsewhere");

  // Comparison on the read-back text works in WHERE.
  q.run(QStringLiteral("SELECT MEMBER_NO FROM BB010MS WHERE SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :P"),
        {{"P", id.left(7)}});
  // The first seven characters are 8001011 for M1, while M2 reads as a blank and M3 as "plain-f",
  // so only M1 matches.
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str(0), "M1");
}

TEST_P(DbLayer, NumberingLockNeedsATransactionAndCountsUp) {
  ZELU_REQUIRE_DB(*tdb);
  EXPECT_THROW(db().dialect().lockForNumbering(db(), "BB010MS"), DbError);
  DbTransaction tx(db());
  // A table name cannot be a bound parameter, so the dialect refuses text that is more than a
  // name. The refusal must leave the open transaction usable, because the lock and the insert
  // below run in it.
  EXPECT_THROW(db().dialect().lockForNumbering(db(), "BB010MS; DROP TABLE X"), DbError);
  db().dialect().lockForNumbering(db(), "BB010MS");
  addMember("00007", "a");
  SqlQuery q(db());
  // The text '00007' is cast to 7 before MAX, giving 8. On an empty table MAX is NULL and COALESCE
  // makes the first number 1.
  q.run(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS NEXT_NO FROM BB010MS")
            .arg(db().dialect().castToInteger("MEMBER_NO")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.int64("NEXT_NO"), 8);
  tx.commit();
}

TEST_P(DbLayer, SchemaRunnerRecordsVersionAndRefusesNewerDatabase) {
  ZELU_REQUIRE_DB(*tdb);
  const SchemaRunner runner;
  EXPECT_EQ(runner.databaseVersion(db()), runner.programVersion());
  QString error;
  EXPECT_TRUE(runner.check(db(), &error)) << error.toStdString();
  EXPECT_TRUE(runner.apply(db(), false, &error));  // again: nothing to do
  SqlQuery q(db());
  // Pretends that a newer program has upgraded this database, by recording a version one above the
  // highest this program knows.
  q.run(QStringLiteral("UPDATE SCHEMA_VERSION SET VERSION = :V WHERE KIND = 'SCHEMA'"),
        {{"V", runner.programVersion() + 1}});
  EXPECT_FALSE(runner.apply(db(), false, &error));
  EXPECT_TRUE(error.contains(QString::number(runner.programVersion() + 1)));
  EXPECT_FALSE(runner.check(db(), &error));
}

// Global because a Qt message handler is a plain function and cannot capture a local list. The
// test clears it before use.
QStringList gDetails;
void CollectDetail(QtMsgType, const QMessageLogContext& context, const QString& text) {
  if (QLatin1String(context.category) == QLatin1String("zelu.detail")) gDetails << text;
}

// Building a database from nothing logs no failed statement: the runner sees from the
// catalogue that there is no version table yet, and a first run reads as what it is.
TEST_P(DbLayer, AnEmptyDatabaseIsBuiltWithoutAFailedStatementInTheLog) {
  gDetails.clear();
  // Installed before the database is built, since the constructor runs the schema scripts. The
  // previous handler is put back before the checks, so a test that ends early does not leave this
  // one in place.
  const QtMessageHandler previous = qInstallMessageHandler(CollectDetail);
  std::unique_ptr<TestDatabase> fresh = std::make_unique<TestDatabase>(GetParam(), false, false, 1);
  qInstallMessageHandler(previous);
  ZELU_REQUIRE_DB(*fresh);
  EXPECT_TRUE(gDetails.isEmpty()) << gDetails.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(SchemaRunner().databaseVersion(fresh->db()), 1);
}

// The demo's dated scripts (demo/dated/) run only where the runner is told to, after the fixed
// demo, with "{{TODAY}}" the program clock's day; without them the fixed demo alone.
TEST(SchemaRunnerDemo, DatedDemoOnlyWhereAsked) {
  QTemporaryDir root;
  // ASSERT_TRUE needs a function returning void, and a failure there ends this lambda, not the
  // test around it.
  const auto write = [&](const QString& path, const QByteArray& text) {
    QDir(root.path()).mkpath(QFileInfo(root.filePath(path)).path());
    QFile f(root.filePath(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write(QStringLiteral("001_t.sql"), "CREATE TABLE T (DAY VARCHAR(8), KIND VARCHAR(10));");
  write(QStringLiteral("demo/001_fixed.sql"), "INSERT INTO T VALUES ('20261214', 'FIXED');");
  // Selects from the FIXED row, so it inserts something only if the fixed demo has already run:
  // the expected DATED row proves the order as well as the date.
  write(QStringLiteral("demo/dated/001_month.sql"),
        "INSERT INTO T SELECT '{{TODAY}}', 'DATED' FROM T WHERE KIND = 'FIXED';");
  // The clock is set for the whole process, so it is reset at the end. This day replaces {{TODAY}}
  // as 20270120.
  zelu::AppClock::set(QDateTime(QDate(2027, 1, 20), QTime(9, 0)));
  struct Case {
    bool dated;
    QStringList rows;
  };
  const Case cases[] = {{false, {"20261214/FIXED"}}, {true, {"20261214/FIXED", "20270120/DATED"}}};
  for (const Case& c : cases) {
    // A new database file for each case, so the rows of one do not show up in the other.
    QTemporaryDir dir;
    DbConnection db;
    db.setDataSource(dir.filePath(QStringLiteral("demo.db")));
    ASSERT_TRUE(db.open());
    SchemaRunner runner(root.path());
    runner.setDatedDemo(c.dated);
    QString error;
    ASSERT_TRUE(runner.apply(db, true, &error)) << error.toStdString();
    ASSERT_TRUE(runner.apply(db, true, &error)) << error.toStdString();  // again: nothing to do
    EXPECT_EQ(zelu::test::RowsAsText(db, QStringLiteral("SELECT DAY, KIND FROM T ORDER BY DAY")), c.rows)
        << "dated " << c.dated;
  }
  zelu::AppClock::reset();
}

// The upgrade that brings the blind index fills it on a table of more rows than one of its
// batches: every stored number gets the hash of its clear text, an empty one none.
TEST_P(DbLayer, BlindIndexUpgradeFillsATableLargerThanABatch) {
  // A second database, built only up to version 102, the state before the blind index columns are
  // filled. The fixture's own database is not used here.
  TestDatabase earlier(GetParam(), false, false, 102);
  ZELU_REQUIRE_DB(earlier);
  SqlQuery q(earlier.db());
  q.run(QStringLiteral(
      "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 10000) "
      "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ID_NO, TEL_NO) "
      "SELECT '2025', CAST(I AS VARCHAR(5)), 'Y', "
      "CASE WHEN I % 5 = 0 THEN NULL ELSE FN_ZA010MS_03('8505051' || CAST(I % 4 AS VARCHAR(1))) END, "
      "CASE WHEN I % 3 = 0 THEN NULL ELSE FN_ZA010MS_03('010-1234-5678') END FROM N"));
  // Copies the protected values as stored, without encrypting them again, so both tables must give
  // the same counts after the upgrade.
  q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO) SELECT ACCEPT_NO, ID_NO FROM KG220MS"));
  QString error;
  ASSERT_TRUE(SchemaRunner().apply(earlier.db(), false, &error)) << error.toStdString();
  // Returns -1 if no row comes back, a value that none of the expected counts can match.
  const auto count = [&](const char* where, const char* table = "KG220MS") {
    q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM %1 WHERE %2").arg(QString::fromLatin1(table), QString::fromLatin1(where)));
    return q.next() ? q.int64("CNT") : -1;
  };
  EXPECT_EQ(count("(ID_NO IS NULL) <> (ID_NO_BIX IS NULL) OR (TEL_NO IS NULL) <> (TEL_NO_BIX IS NULL)"), 0);
  EXPECT_EQ(count("ID_NO_BIX = ZELU_BLIND_INDEX('85050511')"), 2000);  // I % 4 = 1, not I % 5 = 0
  EXPECT_EQ(count("TEL_NO_BIX = ZELU_BLIND_INDEX('010-1234-5678')"), 6667);
  // The members' numbers alike.
  EXPECT_EQ(count("(ID_NO IS NULL) <> (ID_NO_BIX IS NULL)", "BB010MS"), 0);
  EXPECT_EQ(count("ID_NO_BIX = ZELU_BLIND_INDEX('85050511')", "BB010MS"), 2000);
}

// A reception is one row per season year, number and state; its payment rows are not keyed,
// since a cancellation writes a fee row and a reversal with the same state, pay code and sequence.
TEST_P(DbLayer, ReceptionStateIsUniqueWhilePaymentRowsMayRepeat) {
  ZELU_REQUIRE_DB(*tdb);
  // Uses prepare() and exec() instead of run(), so a duplicate key comes back as false and not as
  // a DbError.
  const auto insertReception = [&](const QString& state) {
    SqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN) VALUES ('2025', '00001', :U)"));
    q.bind("U", state);
    return q.exec();
  };
  EXPECT_TRUE(insertReception("C"));
  EXPECT_TRUE(insertReception("N"));
  EXPECT_FALSE(insertReception("N"));

  SqlQuery q(db());
  for (int i = 0; i < 2; ++i) {
    // Both passes write identical rows, so a unique key over these columns would make the second
    // run() throw.
    q.run(QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT) "
                         "VALUES ('2025', '00001', 'N', '110', 1, :AMT)"),
          {{"AMT", -110000}});
  }
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KG210MS WHERE ACCEPT_NO = '00001'"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.int64("CNT"), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, DbLayer, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

TEST(NamedParameters, RewriteSkipsQuotesCommentsAndCasts) {
  struct Case {
    const char* sql;
    const char* rewritten;
    // One entry for each ? in order, in upper case and with repeats kept, so values can be bound
    // by position. SqlQuery::parameterNames() lists a repeated name once.
    QStringList names;
  };
  const Case cases[] = {
      {"SELECT :A, :b_1 FROM T", "SELECT ?, ? FROM T", {"A", "B_1"}},
      {"SELECT ':X' || :Y", "SELECT ':X' || ?", {"Y"}},
      {"SELECT 'it''s :X' || :Y", "SELECT 'it''s :X' || ?", {"Y"}},
      {"SELECT x::text, :A -- :B\n", "SELECT x::text, ? -- :B\n", {"A"}},
      {"SELECT /* :C */ :A, :A", "SELECT /* :C */ ?, ?", {"A", "A"}},
      {"SELECT \"a:b\" FROM T", "SELECT \"a:b\" FROM T", {}},
  };
  for (const Case& c : cases) {
    QStringList names;
    EXPECT_EQ(rewriteNamedParameters(QString::fromUtf8(c.sql), &names), QString::fromUtf8(c.rewritten)) << c.sql;
    EXPECT_EQ(names, c.names) << c.sql;
  }
}

TEST(SchemaScripts, SplitKeepsQuotedSemicolonsAndDollarBlocks) {
  const QStringList parts = SchemaRunner::splitStatements(
      "CREATE TABLE A (X INT); -- a comment; here\nINSERT INTO A VALUES ('a;b');\n"
      "CREATE FUNCTION F() RETURNS INT AS $$ SELECT 1; $$ LANGUAGE sql;");
  ASSERT_EQ(parts.size(), 3);
  // The comment before the INSERT is dropped, its semicolon splits nothing, and the closing
  // semicolon is not part of the statement.
  EXPECT_EQ(parts[1], "INSERT INTO A VALUES ('a;b')");
  EXPECT_TRUE(parts[2].contains("SELECT 1; $$"));
  // A trigger runs to the END after its last statement, past a CASE ... END inside one.
  const QStringList trigger = SchemaRunner::splitStatements(
      "CREATE TRIGGER T AFTER INSERT ON A BEGIN UPDATE A SET X = CASE WHEN X > 0 THEN 1 ELSE 0 END;\n"
      "  DELETE FROM A WHERE X = ';'; END;\nCREATE INDEX A_X ON A (X);");
  // Neither the END of the CASE nor the semicolons inside the trigger body may close the first
  // statement, or there would be more than two parts.
  ASSERT_EQ(trigger.size(), 2);
  EXPECT_TRUE(trigger[0].endsWith("WHERE X = ';'; END")) << trigger[0].toStdString();
  EXPECT_EQ(trigger[1], "CREATE INDEX A_X ON A (X)");
}

TEST(PersonalCipher, WrongKeyOrTamperingIsRefused) {
  const QByteArray key(32, 'k');
  const auto stored = personal::encrypt(QStringLiteral("010-1234-5678"), key);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(personal::decrypt(*stored, key), QStringLiteral("010-1234-5678"));
  EXPECT_FALSE(personal::decrypt(*stored, QByteArray(32, 'x')).has_value());
  QString tampered = *stored;
  // Swaps one character for a different one whatever it was, so the text is certain to change
  // while its length stays the same.
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(personal::decrypt(tampered, key).has_value());
  EXPECT_FALSE(personal::encrypt("x", QByteArray()).has_value());  // no key: nothing stored
  // The same text and key give a different result each time, so encrypted values cannot be
  // compared for equality.
  EXPECT_NE(*personal::encrypt("same", key), *personal::encrypt("same", key));
}

}  // namespace
