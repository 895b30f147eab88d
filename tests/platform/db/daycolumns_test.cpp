// Every column on the list of day columns (db/schema/day_columns.txt) refuses a text that is no
// calendar day, on insert and on update, and keeps taking a calendar day and an empty value; the
// upgrade lists the non-days stored before it and leaves them as they are.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::RowsAsText;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

struct DayTable {
  QString table;
  QStringList keys;
  QStringList columns;
};

// The list as the generator reads it: "TABLE (KEY ...) COLUMN ...", "#" comments.
QList<DayTable> dayTables() {
  QFile f(QStringLiteral(ZELU_SOURCE_DIR "/db/schema/day_columns.txt"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression line(QStringLiteral("^(\\S+)\\s*\\(([^)]*)\\)(.*)$"));
  QList<DayTable> tables;
  for (const QString& text : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
    const auto m = line.match(trimmed);
    if (!m.hasMatch()) return {};
    tables.append({m.captured(1), m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts),
                   m.captured(3).split(QLatin1Char(' '), Qt::SkipEmptyParts)});
  }
  return tables;
}

QString refusal(const QString& table, const QString& column) {
  return QStringLiteral("날짜가 아닌 값은 저장할 수 없습니다 (%1.%2).").arg(table, column);
}

// A column the test must fill for a row to be stored: NOT NULL and without a default.
struct Required {
  QString name;
  bool number;
  bool time;
  bool nullable;
};

QList<Required> columnsOf(DbConnection& db, TestBackend backend, const QString& table) {
  QList<Required> out;
  SqlQuery q(db);
  if (backend == TestBackend::Postgres) {
    q.run(QStringLiteral("SELECT UPPER(column_name) AS NAME, data_type AS TYPE, is_nullable AS NULLABLE, "
                         "CASE WHEN column_default IS NULL THEN 'N' ELSE 'Y' END AS DEFAULTED "
                         "FROM information_schema.columns WHERE table_schema = current_schema() "
                         "AND table_name = LOWER(:T) ORDER BY ordinal_position"),
          {{QStringLiteral("T"), table}});
  } else {
    q.run(QStringLiteral("SELECT UPPER(name) AS NAME, LOWER(type) AS TYPE, "
                         "CASE WHEN \"notnull\" = 1 THEN 'NO' ELSE 'YES' END AS NULLABLE, "
                         "CASE WHEN dflt_value IS NULL THEN 'N' ELSE 'Y' END AS DEFAULTED "
                         "FROM pragma_table_info(:T) ORDER BY cid"),
          {{QStringLiteral("T"), table}});
  }
  while (q.next()) {
    const QString type = q.str(QStringLiteral("TYPE"));
    out.append({q.str(QStringLiteral("NAME")),
                type.contains(QLatin1String("int")) || type.contains(QLatin1String("numeric")),
                type.contains(QLatin1String("timestamp")), q.str(QStringLiteral("NULLABLE")) == QLatin1String("YES")});
    if (q.str(QStringLiteral("DEFAULTED")) == QLatin1String("Y")) out.last().nullable = true;
  }
  return out;
}

class DayColumns : public ::testing::TestWithParam<TestBackend> {};

// One row into each listed table with the day column under test set to the value (an empty text
// is bound as the NULL it is stored as), and the same value written over a calendar day by an
// update: a non-day is refused with the message naming the column, a day and an empty value
// are stored.
TEST_P(DayColumns, EveryDayColumnRefusesANonDayAndTakesADayOrNothing) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  DbConnection& db = tdb.db();
  const QList<DayTable> tables = dayTables();
  ASSERT_FALSE(tables.isEmpty()) << "day_columns.txt not read";
  struct Case {
    const char* value;
    bool stored;
  };
  const Case cases[] = {{"20261345", false}, {"20260230", false}, {"2026", false},     {"00000000", false},
                        {"20261", false},    {"2026121a", false}, {"20261231", true}, {"20240229", true},
                        {"99991231", true},  {"", true}};
  int columns = 0;
  for (const DayTable& t : tables) {
    const QList<Required> all = columnsOf(db, GetParam(), t.table);
    ASSERT_FALSE(all.isEmpty()) << t.table.toStdString() << " not in the schema";
    for (const QString& column : t.columns) {
      ++columns;
      const auto it = std::find_if(all.begin(), all.end(), [&](const Required& r) { return r.name == column; });
      ASSERT_NE(it, all.end()) << (t.table + "." + column).toStdString() << " not in the schema";
      const bool nullable = it->nullable;
      // The other columns a row needs: a day in the other day columns, 1 in the rest.
      QStringList names{column};
      QVariantMap values;
      for (const Required& r : all) {
        if (r.name == column || r.nullable) continue;
        names << r.name;
        values.insert(r.name, t.columns.contains(r.name) ? QVariant(QStringLiteral("20261201"))
                              : r.number                 ? QVariant::fromValue<qint64>(1)
                              : r.time ? QVariant(QDateTime(QDate(2026, 12, 1), QTime(9, 0)))
                                       : QVariant(QStringLiteral("1")));
      }
      const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                                 .arg(t.table, names.join(QStringLiteral(", ")), names.join(QStringLiteral(", :")));
      const QString update = QStringLiteral("UPDATE %1 SET %2 = :V").arg(t.table, column);
      for (const Case& c : cases) {
        if (!*c.value && !nullable) continue;  // NOT NULL keeps refusing an empty value, as before
        SCOPED_TRACE((t.table + "." + column + " = '" + c.value + "'").toStdString());
        for (const bool byUpdate : {false, true}) {
          SqlQuery q(db);  // outlives the transaction, which rolls back what was stored
          DbTransaction tx(db);
          q.prepare(insert);
          for (auto v = values.cbegin(); v != values.cend(); ++v) q.bind(v.key(), v.value());
          q.bind(column, byUpdate ? QStringLiteral("20261201") : QString::fromLatin1(c.value));
          bool ok = q.exec();
          if (ok && byUpdate) {
            q.prepare(update);
            q.bind(QStringLiteral("V"), QString::fromLatin1(c.value));
            ok = q.exec();
          }
          EXPECT_EQ(ok, c.stored) << (byUpdate ? "update" : "insert");
          if (!c.stored) {
            EXPECT_EQ(q.lastError(), refusal(t.table, column)) << (byUpdate ? "update" : "insert");
          }
        }
      }
    }
  }
  EXPECT_EQ(columns, 114);
}

// Rows stored before the upgrade keep their non-days: the upgrade lists each (table, column,
// the row's key), tells the administrator how many, and refuses only a non-day written anew.
TEST_P(DayColumns, UpgradeListsTheNonDaysStoredBeforeAndLeavesThemAsTheyAre) {
  TestDatabase earlier(GetParam(), false, false, 139);
  ZELU_REQUIRE_DB(earlier);
  DbConnection& db = earlier.db();
  SqlQuery q(db);
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, CANCEL_DATE) "
                       "VALUES ('2026', '00001', 'Y', '20261345', NULL)"));
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE) "
                       "VALUES ('2026', '00002', 'Y', '20261201')"));
  q.run(QStringLiteral("INSERT INTO KA100MS (SLS_DT, BRS_CD, SEQ, POS_ENR_DT, TR_DT) "
                       "VALUES ('0', '3010', '000010', NULL, '2026')"));
  q.run(QStringLiteral("INSERT INTO KG240MS (ACCEPT_DATE, RATE10_NOMEM61) VALUES ('20270230', 1000)"));

  QStringList said;
  SchemaRunner runner;
  runner.setNotice([&said](const QString& line) { said << line; });
  QString error;
  ASSERT_TRUE(runner.apply(db, false, &error)) << error.toStdString();

  EXPECT_EQ(RowsAsText(db, QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, ROW_KEY FROM NON_DAY_VALUES "
                                          "ORDER BY TABLE_NAME, COLUMN_NAME")),
            (QStringList{"KA100MS/TR_DT/SLS_DT=0, BRS_CD=3010, POS_NO=, SEQ=000010, MYJ_TR_SNO=",
                         "KG220MS/ACCEPT_DATE/SEASON_YEAR=2026, ACCEPT_NO=00001, USE_YN=Y",
                         "KG240MS/ACCEPT_DATE/ACCEPT_DATE=20270230"}));
  EXPECT_EQ(said, QStringList{QStringLiteral("3 stored values of day columns are no calendar day. They are left unchanged "
                                             "and listed in the table NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, "
                                             "ROW_KEY): correct each row.")});
  EXPECT_EQ(RowsAsText(db, QStringLiteral("SELECT ACCEPT_NO, ACCEPT_DATE FROM KG220MS ORDER BY ACCEPT_NO")),
            (QStringList{"00001/20261345", "00002/20261201"}));
  EXPECT_EQ(RowsAsText(db, QStringLiteral("SELECT TR_DT FROM KA100MS")), QStringList{"2026"});
  EXPECT_EQ(RowsAsText(db, QStringLiteral("SELECT ACCEPT_DATE FROM KG240MS")), QStringList{"20270230"});

  // The listed row stays editable: its other columns, its non-day written back unchanged.
  q.run(QStringLiteral("UPDATE KG220MS SET CANCEL_DATE = '20261202', ACCEPT_DATE = ACCEPT_DATE WHERE ACCEPT_NO = '00001'"));
  q.prepare(QStringLiteral("UPDATE KG220MS SET ACCEPT_DATE = '20261346' WHERE ACCEPT_NO = '00001'"));
  EXPECT_FALSE(q.exec());
  EXPECT_EQ(q.lastError(), refusal(QStringLiteral("KG220MS"), QStringLiteral("ACCEPT_DATE")));
  q.run(QStringLiteral("UPDATE KG220MS SET ACCEPT_DATE = '20261215' WHERE ACCEPT_NO = '00001'"));
  EXPECT_EQ(RowsAsText(db, QStringLiteral("SELECT ACCEPT_DATE, CANCEL_DATE FROM KG220MS WHERE ACCEPT_NO = '00001'")),
            QStringList{"20261215/20261202"});

  // Applied, the upgrade says nothing again.
  said.clear();
  ASSERT_TRUE(runner.apply(db, false, &error)) << error.toStdString();
  EXPECT_TRUE(said.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, DayColumns, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// The checked-in scripts are what the generator writes from the list: the list is their one
// source.
TEST(DayColumnScripts, FollowTheList) {
  QProcess gen;
  gen.start(QStringLiteral("bash"), {QStringLiteral(ZELU_SOURCE_DIR "/tools/gen-day-checks.sh"), QStringLiteral("--check")});
  ASSERT_TRUE(gen.waitForFinished(-1)) << gen.errorString().toStdString();
  EXPECT_EQ(gen.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
}

}  // namespace
