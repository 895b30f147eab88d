#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/dberror.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"
#include "tests/platform/db/pgroles.h"
#include "tests/support/testdb.h"
#include "tests/support/testpaths.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::DeskRole;
using zelu::test::TestDatabase;
using zelu::test::scalar;
using zelu::test::openAs;

namespace {

QByteArray fileHash(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

const QByteArray kOtherKey(32, '\x11');

// A SQLite file keeps the check value of the key its personal data is written under; a desk
// with another key is refused at connect, before anything is written.
TEST(SqlitePersonalKey, AnotherKeyIsRefusedAtConnectAndNothingIsWritten) {
  struct Case {
    const char* what;
    bool schemaWithKey;  // else the file was made without a key and the first desk keeps its own
  };
  for (const Case c : {Case{"schema run with the key", true}, Case{"first desk to connect", false}}) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("desk.db"));
    {
      DbConnection maker;
      maker.setDataSource(file);
      if (c.schemaWithKey) maker.setPersonalDataKey(TestDatabase::testKey());
      QString error;
      ASSERT_TRUE(maker.open(&error)) << error.toStdString();
      ASSERT_TRUE(SchemaRunner().apply(maker, false, &error)) << error.toStdString();
    }
    {
      DbConnection first;
      first.setDataSource(file);
      first.setPersonalDataKey(TestDatabase::testKey());
      ASSERT_TRUE(first.open()) << c.what;
      SqlQuery q(first);
      q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO) VALUES ('M1', FN_ZA010MS_03(:ID))"),
            {{"ID", "8001011234567"}});
    }
    const QByteArray before = fileHash(file);
    DbConnection other;
    other.setDataSource(file);
    other.setPersonalDataKey(kOtherKey);
    QString error;
    EXPECT_FALSE(other.open(&error)) << c.what;
    EXPECT_TRUE(error.contains(QStringLiteral("다른 개인정보 키로 저장되어"))) << error.toStdString();
    EXPECT_FALSE(other.isConnected());
    EXPECT_EQ(fileHash(file), before) << c.what;

    DbConnection same;
    same.setDataSource(file);
    same.setPersonalDataKey(TestDatabase::testKey());
    ASSERT_TRUE(same.open()) << c.what;
    EXPECT_EQ(scalar(same, QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) FROM BB010MS")), "8001011234567") << c.what;
  }
}

// The upgrade fills the blind index of the numbers already stored, under the workstation's key.
TEST(SqlitePersonalKey, UpgradeFillsTheBlindIndexOfStoredNumbers) {
  QTemporaryDir dir, old;
  QDir source(zelu::test::SourcePath(QStringLiteral("db/schema")));
  for (const QString& name : source.entryList({QStringLiteral("0*.sql")}, QDir::Files))
    if (!name.endsWith(QLatin1String(".pg.sql"))) {
      ASSERT_TRUE(QFile::copy(source.filePath(name), old.filePath(name)));
    }
  DbConnection db;
  db.setDataSource(dir.filePath(QStringLiteral("desk.db")));
  db.setPersonalDataKey(TestDatabase::testKey());
  QString error;
  ASSERT_TRUE(db.open(&error)) << error.toStdString();
  ASSERT_TRUE(SchemaRunner(old.path()).apply(db, false, &error)) << error.toStdString();
  SqlQuery(db).run(QStringLiteral("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ID_NO) VALUES "
                                  "('2031', '1', '00001', FN_ZA010MS_03('7501011')), ('2031', '1', '00002', '7501011')"));
  ASSERT_TRUE(SchemaRunner().apply(db, false, &error)) << error.toStdString();
  EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM KG020MS WHERE ID_NO_BIX = ZELU_BLIND_INDEX('7501011')")), "2");
}

class ServerPersonalKey : public ::testing::Test {
 protected:
  void SetUp() override {
    tdb = std::make_unique<TestDatabase>(TestBackend::Postgres);
    if (tdb->available()) schema = scalar(tdb->db(), QStringLiteral("SELECT current_schema()"));
  }
  std::unique_ptr<TestDatabase> tdb;
  QString schema;
};

// The desk's role writes and reads personal data through the functions, which run with their
// owner's rights, but reaches the key by no road: not the setting, not the table, not the
// setter, and not by a table of its own that the functions might take for the key's.
TEST_F(ServerPersonalKey, PlainRoleCallsTheFunctionsButNeverReadsTheKey) {
  ZELU_REQUIRE_DB(*tdb);
  DeskRole role(tdb->db(), schema);
  {
    DbConnection desk;
    if (!openAs(desk, schema, role.name())) return;
    SqlQuery q(desk);
    q.run(QStringLiteral("CREATE TEMP TABLE PERSONAL_KEY (ONLY_ROW INTEGER, KEY_TEXT TEXT)"));
    q.run(QStringLiteral("INSERT INTO PERSONAL_KEY VALUES (1, 'a key the desk chose for itself, 32+ chars')"));
    q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO, TEL_NO) VALUES "
                         "('M1', FN_ZA010MS_03(:ID), FN_ZA010MS_10(:TEL))"),
          {{"ID", "8001011234567"}, {"TEL", "010-1234-5678"}});
    EXPECT_EQ(scalar(desk, QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) || '/' || FN_ZA010MS_04(TEL_NO) FROM BB010MS")),
              "8001011234567/010-1234-5678");
    EXPECT_EQ(scalar(desk, QStringLiteral("SELECT COALESCE(current_setting('zelu.personal_key', true), '')")), "");
    const QString refused[] = {
        QStringLiteral("SELECT KEY_TEXT FROM %1_private.PERSONAL_KEY").arg(schema),
        QStringLiteral("SELECT ZELU_SET_PERSONAL_KEY('another key of at least thirty-two characters')"),
        QStringLiteral("CREATE TABLE %1_private.MINE (X TEXT)").arg(schema),
    };
    for (const QString& sql : refused) {
      SqlQuery r(desk);
      r.prepare(sql);
      EXPECT_FALSE(r.exec()) << sql.toStdString();
    }
  }
  // The owner reads the desk's rows under the server's key, not the desk's own.
  EXPECT_EQ(scalar(tdb->db(), QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) FROM BB010MS WHERE MEMBER_NO = 'M1'")),
            "8001011234567");
  EXPECT_NO_THROW(SchemaRunner::setServerPersonalKey(tdb->db(), QString::fromLatin1(TestDatabase::testKey().toHex())));
  EXPECT_THROW(SchemaRunner::setServerPersonalKey(tdb->db(), QString(64, 'f')), DbError);
}

// Reading in clear is the desks' role's right: a role that may only select the tables reads the
// protected text and may call neither the reading function nor the blind index.
TEST_F(ServerPersonalKey, RoleWithSelectOnlyReadsProtectedText) {
  ZELU_REQUIRE_DB(*tdb);
  SqlQuery(tdb->db()).run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO) VALUES ('M1', FN_ZA010MS_03('8001011234567'))"));
  DeskRole role(tdb->db(), schema, false);
  DbConnection reader;
  if (!openAs(reader, schema, role.name())) return;
  EXPECT_TRUE(scalar(reader, QStringLiteral("SELECT ID_NO FROM BB010MS")).startsWith(QLatin1String("ZP2:")));
  for (const char* sql : {"SELECT FN_ZA010MS_04(ID_NO) FROM BB010MS", "SELECT ZELU_BLIND_INDEX('8001011234567')",
                          "SELECT ZELU_CLEAR_TEXTS(ARRAY[ID_NO]) FROM BB010MS"}) {
    SqlQuery r(reader);
    r.prepare(QString::fromLatin1(sql));
    EXPECT_FALSE(r.exec()) << sql;
  }
}

// A protected value changed in the table is refused, not read as some other text.
TEST_F(ServerPersonalKey, ChangedProtectedValueIsRefused) {
  ZELU_REQUIRE_DB(*tdb);
  const QString stored = scalar(tdb->db(), QStringLiteral("SELECT FN_ZA010MS_03('8001011234567')"));
  ASSERT_TRUE(stored.startsWith(QLatin1String("ZP2:")));
  EXPECT_EQ(scalar(tdb->db(), QStringLiteral("SELECT FN_ZA010MS_04(:V)"), {{"V", stored}}), "8001011234567");
  QString changed = stored;
  changed[10] = changed[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  SqlQuery q(tdb->db());
  q.prepare(QStringLiteral("SELECT FN_ZA010MS_04(:V)"));
  q.bind(QStringLiteral("V"), changed);
  EXPECT_FALSE(q.exec());
  // The clerk reads why in Korean; the server's own words stay with the driver (and the log).
  EXPECT_EQ(q.lastError(), QStringLiteral("보호된 개인정보가 바뀌어 있어 이 서버의 개인정보 키로 읽을 수 없습니다."));
  EXPECT_TRUE(errorDetail(q.raw().lastError()).contains(QStringLiteral("does not authenticate")))
      << errorDetail(q.raw().lastError()).toStdString();
}

// A server that kept the key in the setting zelu.personal_key reads its rows after the
// upgrade, with the setting gone.
TEST_F(ServerPersonalKey, KeyOfTheOldSettingMovesToItsTableOnUpgrade) {
  ZELU_REQUIRE_DB(*tdb);
  QTemporaryDir old;
  QDir source(zelu::test::SourcePath(QStringLiteral("db/schema")));
  for (const QString& name : source.entryList({QStringLiteral("00[1-5]_*.sql")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(source.filePath(name), old.filePath(name)));
  const QString upgraded = schema + QStringLiteral("u");
  DbConnection admin;
  if (!openAs(admin, upgraded, qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")))) return;
  SqlQuery q(admin);
  q.run(QStringLiteral("CREATE SCHEMA %1").arg(upgraded));
  q.run(QStringLiteral("SET zelu.personal_key TO 'the key an administrator once set'"));
  QString error;
  const bool ok = SchemaRunner(old.path()).apply(admin, false, &error);
  EXPECT_TRUE(ok) << error.toStdString();
  if (ok) {
    q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO) VALUES ('M1', FN_ZA010MS_03(:ID))"), {{"ID", "7501011"}});
    q.run(QStringLiteral("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ID_NO) VALUES ('2031', '1', '00001', "
                         "FN_ZA010MS_03(:ID))"),
          {{"ID", "7501011"}});
    EXPECT_TRUE(SchemaRunner().apply(admin, false, &error)) << error.toStdString();
    q.run(QStringLiteral("RESET zelu.personal_key"));
    EXPECT_EQ(scalar(admin, QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) FROM BB010MS")), "7501011");
    // The upgrade re-wrote the values of the earlier (iterated) form and filled the blind index.
    EXPECT_EQ(scalar(admin, QStringLiteral("SELECT COUNT(*) FROM BB010MS, KG020MS WHERE BB010MS.ID_NO LIKE 'ZP1:%' "
                                           "OR KG020MS.ID_NO NOT LIKE 'ZP2:%'")),
              "0");
    EXPECT_EQ(scalar(admin, QStringLiteral("SELECT COUNT(*) FROM KG020MS WHERE ID_NO_BIX = ZELU_BLIND_INDEX('7501011')")),
              "1");
  }
  q.run(QStringLiteral("DROP SCHEMA IF EXISTS %1, %1_private CASCADE").arg(upgraded));
}

// The upgrade to the cheaper form re-writes every earlier-form value of a table larger than one
// statement's range, each row once: the other values as they were, the blind index filled.
TEST(ServerPersonalForm, UpgradeRewritesEveryRowOnceAcrossTheWholeTable) {
  TestDatabase tdb(TestBackend::Postgres, false, false, 103);
  ZELU_REQUIRE_DB(tdb);
  constexpr int kRows = 6000;
  SqlQuery q(tdb.db());
  // ID_NO: none, a clear legacy number, or the earlier form; TEL_NO and ADDRESS1 in the earlier
  // form on every row; REMARKS widens the rows.
  q.run(QStringLiteral(
            "WITH E AS MATERIALIZED (SELECT FN_ZA010MS_03('8505051') AS ID, FN_ZA010MS_03('010-1234-5678') AS TEL, "
            "FN_ZA010MS_10('강원도 평창군 대관령면 올림픽로 715') AS ADDR) "
            "INSERT INTO KG020MS (SEASON_YEAR, ACCEPT_NO, ID_NO, TEL_NO, ADDRESS1, REMARKS) "
            "SELECT '2031', CAST(I AS VARCHAR(10)), CASE I % 3 WHEN 0 THEN NULL WHEN 1 THEN '8505051' ELSE E.ID END, "
            "E.TEL, E.ADDR, repeat('x', 200) FROM generate_series(1, %1) AS I, E")
            .arg(kRows));
  const auto blocks = [&] {
    return scalar(tdb.db(), QStringLiteral("SELECT pg_relation_size('KG020MS') / current_setting('block_size')::INT"))
        .toLongLong();
  };
  const qint64 before = blocks();
  ASSERT_GT(before, 256);  // more than one statement's range of the upgrade
  QString error;
  ASSERT_TRUE(SchemaRunner().apply(tdb.db(), false, &error)) << error.toStdString();
  EXPECT_EQ(scalar(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM KG020MS WHERE ID_NO LIKE 'ZP1:%' OR "
                                            "TEL_NO NOT LIKE 'ZP2:%' OR ADDRESS1 NOT LIKE 'ZP2:%'")),
            "0");
  EXPECT_EQ(scalar(tdb.db(), QStringLiteral(
                                 "SELECT COUNT(*) FROM KG020MS WHERE CASE CAST(ACCEPT_NO AS INT) % 3 "
                                 "WHEN 0 THEN ID_NO IS NULL AND ID_NO_BIX IS NULL WHEN 1 THEN ID_NO = '8505051' "
                                 "ELSE ID_NO LIKE 'ZP2:%' AND FN_ZA010MS_04(ID_NO) = '8505051' END "
                                 "AND (ID_NO IS NULL OR ID_NO_BIX = ZELU_BLIND_INDEX('8505051')) "
                                 "AND FN_ZA010MS_04(TEL_NO) = '010-1234-5678' "
                                 "AND FN_ZA010MS_04(ADDRESS1) = '강원도 평창군 대관령면 올림픽로 715' AND REMARKS = repeat('x', 200)")),
            QString::number(kRows));
  // One new version a row, not one a column: the table at most doubled.
  EXPECT_LE(blocks(), 2 * before);
}

// A server holding values of an earlier form without its key is refused before anything is
// written: they could not be read.
TEST(ServerPersonalForm, UpgradeOfAServerWithoutItsKeyIsRefused) {
  TestDatabase tdb(TestBackend::Postgres, false, false, 5);  // before the key was kept on the server
  ZELU_REQUIRE_DB(tdb);
  QString error;
  ASSERT_TRUE(SchemaRunner().applyThrough(tdb.db(), 103, &error)) << error.toStdString();
  SqlQuery(tdb.db()).run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, ID_NO) VALUES ('M1', 'ZP1:AAAA')"));
  EXPECT_FALSE(SchemaRunner().apply(tdb.db(), false, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("the personal-data key is not set on this server"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("bb010ms"))) << error.toStdString();
  EXPECT_EQ(SchemaRunner().databaseVersion(tdb.db()), 103);
  EXPECT_EQ(scalar(tdb.db(), QStringLiteral("SELECT ID_NO FROM BB010MS")), "ZP1:AAAA");
}

// zelu-schema's server set-up: the superuser sets the database so failed statements are not
// logged with their text; a role that may not is told what the administrator must run.
TEST_F(ServerPersonalKey, ServerSetUpSetsTheLogOrSaysWhatToRun) {
  ZELU_REQUIRE_DB(*tdb);
  EXPECT_EQ(SchemaRunner::secureServer(tdb->db()), QStringList{});
  {
    DbConnection fresh;
    if (!openAs(fresh, schema, qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")))) return;
    EXPECT_EQ(scalar(fresh, QStringLiteral("SHOW log_min_error_statement")), "panic");
    EXPECT_EQ(scalar(fresh, QStringLiteral("SHOW log_error_verbosity")), "terse");
    // Nor any statement by kind or duration, its parameters or its plan.
    EXPECT_EQ(scalar(fresh, QStringLiteral("SHOW log_statement")), "none");
    EXPECT_EQ(scalar(fresh, QStringLiteral("SHOW log_min_duration_statement")), "-1");
    EXPECT_EQ(scalar(fresh, QStringLiteral("SHOW log_parameter_max_length")), "0");
    EXPECT_EQ(scalar(fresh, QStringLiteral("SELECT current_setting('auto_explain.log_min_duration', true)")), "-1");
  }
  DeskRole role(tdb->db(), schema);
  SqlQuery q(tdb->db());
  q.run(QStringLiteral("ALTER ROLE %1 SET log_min_error_statement = fatal").arg(role.name()));
  DbConnection desk;
  if (!openAs(desk, schema, role.name())) return;
  SqlQuery set(desk);
  set.run(QStringLiteral("SET zelu.personal_key TO 'kept in the setting'"));
  const QStringList advice = SchemaRunner::secureServer(desk);
  ASSERT_EQ(advice.size(), 2) << advice.join('\n').toStdString();
  EXPECT_TRUE(advice[0].startsWith("ALTER DATABASE ")) << advice[0].toStdString();
  EXPECT_TRUE(advice[0].endsWith(" SET log_min_error_statement = panic;")) << advice[0].toStdString();
  EXPECT_TRUE(advice[1].endsWith(" RESET zelu.personal_key;")) << advice[1].toStdString();
}

// A PostgreSQL data source asks for TLS where the server offers it, unless it says otherwise.
TEST_F(ServerPersonalKey, DataSourceAsksForTlsWhereOffered) {
  ZELU_REQUIRE_DB(*tdb);
  const QString user = qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres"));
  DbConnection plain, disabled;
  if (!openAs(plain, schema, user) || !openAs(disabled, schema, user, QStringLiteral(" sslmode=disable"))) return;
  EXPECT_TRUE(plain.database().connectOptions().split(';').contains("sslmode=prefer"));
  EXPECT_TRUE(disabled.database().connectOptions().split(';').contains("sslmode=disable"));
  EXPECT_FALSE(disabled.database().connectOptions().contains("prefer"));
}

}  // namespace
