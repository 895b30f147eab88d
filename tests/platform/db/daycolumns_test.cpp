// Every column on the list of day columns (db/schema/day_columns.txt) refuses a text that is no
// calendar day, on insert and on update, on both backends alike, and keeps taking a calendar day
// and the empty value; every column that looks like a day is on the list or named as left off;
// the upgrade lists the non-days stored before it and leaves them as they are.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"
#include "tests/support/testdb.h"
#include "tests/support/testpaths.h"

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

struct DayList {
  QList<DayTable> tables;
  QSet<QString> leftOff;  // "TABLE.COLUMN" named in the comments
};

// The list as the generator reads it: "TABLE (KEY ...) COLUMN ...", "#" comments.
DayList dayList() {
  QFile f(zelu::test::SourcePath(QStringLiteral("db/schema/day_columns.txt")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression line(QStringLiteral("^(\\S+)\\s*\\(([^)]*)\\)(.*)$"));
  static const QRegularExpression named(QStringLiteral("\\b([A-Z][A-Z0-9_]*\\.[A-Z][A-Z0-9_]*)\\b"));
  DayList list;
  for (const QString& text : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) continue;
    if (trimmed.startsWith(QLatin1Char('#'))) {
      for (auto it = named.globalMatch(trimmed); it.hasNext();) list.leftOff.insert(it.next().captured(1));
      continue;
    }
    const auto m = line.match(trimmed);
    if (!m.hasMatch()) return {};
    list.tables.append({m.captured(1), m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts),
                        m.captured(3).split(QLatin1Char(' '), Qt::SkipEmptyParts)});
  }
  return list;
}

QString refusal(const QString& table, const QString& column) {
  return QStringLiteral("날짜가 아닌 값은 저장할 수 없습니다 (%1.%2).").arg(table, column);
}

struct Column {
  QString table;
  QString name;
  QString type;  // lower case: "varchar(8)", "character varying", "bigint", ...
  int length;    // of a text column; 0 when none is declared or for other types
  bool nullable;
  bool defaulted;
  bool text() const { return type.contains(QLatin1String("char")) || type.contains(QLatin1String("text")); }
  bool number() const { return type.contains(QLatin1String("int")) || type.contains(QLatin1String("numeric")); }
  bool time() const { return type.contains(QLatin1String("timestamp")); }
};

// Every column of the schema's tables, or of one table.
QList<Column> columnsOf(DbConnection& db, TestBackend backend, const QString& table = {}) {
  SqlQuery q(db);
  if (backend == TestBackend::Postgres) {
    q.run(QStringLiteral("SELECT UPPER(table_name) AS T, UPPER(column_name) AS NAME, data_type AS TYPE, "
                         "COALESCE(character_maximum_length, 0) AS LEN, is_nullable AS NULLABLE, "
                         "CASE WHEN column_default IS NULL THEN 'N' ELSE 'Y' END AS DEFAULTED "
                         "FROM information_schema.columns WHERE table_schema = current_schema() "
                         "AND (COALESCE(:T, '') = '' OR table_name = LOWER(:T)) ORDER BY table_name, ordinal_position"),
          {{QStringLiteral("T"), table}});
  } else {
    // A declared length is the number in the type's parentheses ("VARCHAR(8)").
    q.run(QStringLiteral("SELECT UPPER(m.name) AS T, UPPER(p.name) AS NAME, LOWER(p.type) AS TYPE, "
                         "CASE WHEN INSTR(p.type, '(') > 0 THEN CAST(SUBSTR(p.type, INSTR(p.type, '(') + 1) AS INTEGER) "
                         "ELSE 0 END AS LEN, CASE WHEN p.\"notnull\" = 1 THEN 'NO' ELSE 'YES' END AS NULLABLE, "
                         "CASE WHEN p.dflt_value IS NULL THEN 'N' ELSE 'Y' END AS DEFAULTED "
                         "FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' "
                         "AND (COALESCE(:T, '') = '' OR m.name = :T) ORDER BY m.name, p.cid"),
          {{QStringLiteral("T"), table}});
  }
  QList<Column> out;
  while (q.next())
    out.append({q.str(QStringLiteral("T")), q.str(QStringLiteral("NAME")), q.str(QStringLiteral("TYPE")).toLower(),
                static_cast<int>(q.int64(QStringLiteral("LEN"))), q.str(QStringLiteral("NULLABLE")) == QLatin1String("YES"),
                q.str(QStringLiteral("DEFAULTED")) == QLatin1String("Y")});
  return out;
}

// A value written into a day column: bound as a text, or written as it stands in the statement
// (the empty text cannot be bound: the program binds it as NULL).
struct Written {
  const char* shown;
  const char* literal;  // the value in the statement, or nullptr to bind `shown`
  enum Outcome { Refused, Stored, StoredWhereNullable } outcome;
};

// The one table both backends run. Every text is eight characters at most (PostgreSQL refuses a
// longer one for the column's length before any check).
const Written kValues[] = {
    // no calendar day
    {"20261345", nullptr, Written::Refused},  // month 13
    {"20261301", nullptr, Written::Refused},
    {"20260001", nullptr, Written::Refused},  // month 00
    {"20261200", nullptr, Written::Refused},  // day 00
    {"20261232", nullptr, Written::Refused},
    {"20260230", nullptr, Written::Refused},
    {"20260431", nullptr, Written::Refused},
    {"20230229", nullptr, Written::Refused},  // no leap year
    {"19000229", nullptr, Written::Refused},  // a century, no leap year
    {"00000101", nullptr, Written::Refused},  // the year 0000
    {"00001231", nullptr, Written::Refused},
    {"2026", nullptr, Written::Refused},
    {"20261", nullptr, Written::Refused},
    {"2026121", nullptr, Written::Refused},
    {"2026121a", nullptr, Written::Refused},
    {"2026-1-1", nullptr, Written::Refused},
    {"-0261201", nullptr, Written::Refused},
    {"+0261201", nullptr, Written::Refused},
    {" 2026121", nullptr, Written::Refused},
    {"2026121 ", nullptr, Written::Refused},
    {"        ", nullptr, Written::Refused},
    {"２０２６１２０１", nullptr, Written::Refused},  // a day in digits other than "0"-"9"
    // calendar days
    {"20261231", nullptr, Written::Stored},
    {"20261201", nullptr, Written::Stored},
    {"20240229", nullptr, Written::Stored},  // leap day
    {"20000229", nullptr, Written::Stored},  // leap day of a century divisible by 400
    {"20270228", nullptr, Written::Stored},
    {"00010101", nullptr, Written::Stored},
    {"99991231", nullptr, Written::Stored},
    // the empty value: the empty text everywhere the column takes it today, NULL where it may
    // be NULL
    {"''", "''", Written::Stored},
    {"NULL", "NULL", Written::StoredWhereNullable},
};

class DayColumns : public ::testing::TestWithParam<TestBackend> {};

// Each value into each listed day column, once by an insert and once by an update of a row that
// holds a day: a non-day is refused with the message naming the column; a day and the empty
// value are stored.
TEST_P(DayColumns, EveryDayColumnRefusesANonDayAndTakesADayOrTheEmptyValue) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  DbConnection& db = tdb.db();
  const DayList list = dayList();
  ASSERT_FALSE(list.tables.isEmpty()) << "day_columns.txt not read";
  int columns = 0;
  for (const DayTable& t : list.tables) {
    const QList<Column> all = columnsOf(db, GetParam(), t.table);
    ASSERT_FALSE(all.isEmpty()) << t.table.toStdString() << " not in the schema";
    for (const QString& column : t.columns) {
      ++columns;
      const auto it = std::find_if(all.begin(), all.end(), [&](const Column& c) { return c.name == column; });
      ASSERT_NE(it, all.end()) << (t.table + "." + column).toStdString() << " not in the schema";
      const bool nullable = it->nullable;
      // The other columns a row needs: a day in the other day columns, 1 in the rest.
      QStringList names;
      QVariantMap values;
      for (const Column& c : all) {
        if (c.name == column || c.nullable || c.defaulted) continue;
        names << c.name;
        values.insert(c.name, t.columns.contains(c.name) ? QVariant(QStringLiteral("20261201"))
                              : c.number()               ? QVariant::fromValue<qint64>(1)
                              : c.time() ? QVariant(QDateTime(QDate(2026, 12, 1), QTime(9, 0)))
                                         : QVariant(QStringLiteral("1")));
      }
      const QString others = names.isEmpty() ? QString() : QStringLiteral(", ") + names.join(QStringLiteral(", "));
      const QString bound = names.isEmpty() ? QString() : QStringLiteral(", :") + names.join(QStringLiteral(", :"));
      for (const Written& w : kValues) {
        if (w.outcome == Written::StoredWhereNullable && !nullable) continue;  // NOT NULL refuses it, as before
        const QString value = w.literal ? QString::fromLatin1(w.literal) : QStringLiteral(":V");
        for (const bool byUpdate : {false, true}) {
          SCOPED_TRACE((t.table + "." + column + " = " + QString::fromUtf8(w.shown) +
                        (byUpdate ? QStringLiteral(" by an update") : QStringLiteral(" by an insert")))
                           .toStdString());
          SqlQuery q(db);  // outlives the transaction, which rolls back what was stored
          DbTransaction tx(db);
          q.prepare(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)")
                        .arg(t.table, column, others, byUpdate ? QStringLiteral("'20261201'") : value, bound));
          for (auto v = values.cbegin(); v != values.cend(); ++v) q.bind(v.key(), v.value());
          if (!w.literal && !byUpdate) q.bind(QStringLiteral("V"), QString::fromUtf8(w.shown));
          bool ok = q.exec();
          ASSERT_TRUE(ok || !byUpdate) << q.lastError().toStdString();
          if (byUpdate) {
            q.prepare(QStringLiteral("UPDATE %1 SET %2 = %3").arg(t.table, column, value));
            if (!w.literal) q.bind(QStringLiteral("V"), QString::fromUtf8(w.shown));
            ok = q.exec();
          }
          EXPECT_EQ(ok, w.outcome != Written::Refused) << q.lastError().toStdString();
          if (w.outcome == Written::Refused) {
            EXPECT_EQ(q.lastError(), refusal(t.table, column));
          } else if (!w.literal) {
            EXPECT_EQ(RowsAsText(db, QStringLiteral("SELECT %1 FROM %2").arg(column, t.table)),
                      QStringList{QString::fromUtf8(w.shown)});
          }
        }
      }
    }
  }
  EXPECT_EQ(columns, 114);
}

// A text column that looks like a day (a name with DATE or ending in _DT, or eight characters)
// is on the list, or the list names it as left off with the reason: a day column a later script
// adds without its check fails here.
TEST_P(DayColumns, EveryColumnThatLooksLikeADayIsOnTheListOrNamedAsLeftOff) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  const DayList list = dayList();
  ASSERT_FALSE(list.tables.isEmpty()) << "day_columns.txt not read";
  QSet<QString> listed;
  for (const DayTable& t : list.tables)
    for (const QString& c : t.columns) listed.insert(t.table + QLatin1Char('.') + c);
  QStringList unlisted;
  QSet<QString> looksLikeADay;
  for (const Column& c : columnsOf(tdb.db(), GetParam())) {
    if (!c.text()) continue;
    if (!c.name.contains(QLatin1String("DATE")) && !c.name.endsWith(QLatin1String("_DT")) && c.length != 8) continue;
    const QString name = c.table + QLatin1Char('.') + c.name;
    looksLikeADay.insert(name);
    if (!listed.contains(name) && !list.leftOff.contains(name)) unlisted << name;
  }
  EXPECT_EQ(unlisted.join(QStringLiteral(", ")).toStdString(), "");
  // And every listed column is one of them.
  QStringList strays;
  for (const QString& name : listed)
    if (!looksLikeADay.contains(name)) strays << name;
  EXPECT_EQ(strays.join(QStringLiteral(", ")).toStdString(), "");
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
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, CANCEL_DATE) "
                       "VALUES ('2026', '00002', 'Y', '20261201', '')"));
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
  gen.start(QStringLiteral("bash"), {zelu::test::SourcePath(QStringLiteral("tools/gen-day-checks.sh")), QStringLiteral("--check")});
  ASSERT_TRUE(gen.waitForFinished(-1)) << gen.errorString().toStdString();
  EXPECT_EQ(gen.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
}

}  // namespace
