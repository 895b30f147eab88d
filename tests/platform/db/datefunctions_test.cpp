/*
 * Runs the SQL functions YMD_ADD_MONTHS, YMD_ADD_DAYS and YMD_FIRST_DAY on SQLite and PostgreSQL
 * and expects the same answers from both. Each test opens a database for its backend parameter and
 * hands expressions to evaluate(), which returns the result as text or reports a failure through
 * its error argument. One test covers calendar days and NULL, the other text that is no calendar
 * day.
 */
#include <gtest/gtest.h>

#include "platform/db/sqlquery.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

class DateFunctions : public ::testing::TestWithParam<TestBackend> {};

// One statement per case, the same text on both backends; NULL reads back as "<null>".
QString evaluate(DbConnection& db, const QString& expression, const QVariantMap& values, QString* error) {
  SqlQuery q(db);
  q.prepare(QStringLiteral("SELECT %1 AS R").arg(expression));
  for (auto it = values.cbegin(); it != values.cend(); ++it) q.bind(it.key(), it.value());
  if (!q.exec()) {
    *error = q.lastError();
    // The empty result of a failed statement differs from "<null>" and "<no row>", so it matches
    // no expected value in the table of cases.
    return {};
  }
  if (!q.next()) return QStringLiteral("<no row>");
  return q.value(0).isNull() ? QStringLiteral("<null>") : q.str(0);
}

}  // namespace

TEST_P(DateFunctions, MoveByMonthsAndDaysAndFirstDayOfMonth) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  struct Case {
    QString expression;
    QVariant date;
    QVariant count;
    QString want;
  };
  const QVariant null;
  // A day missing from the target month is cut to that month's last: 20240130 plus one month gives
  // 20240229.
  const Case cases[] = {
      {"YMD_ADD_MONTHS(:D, :N)", "20240229", -12, "20230228"},
      {"YMD_ADD_MONTHS(:D, :N)", "20250228", -12, "20240229"},  // a month's last day stays last
      {"YMD_ADD_MONTHS(:D, :N)", "20240430", 1, "20240531"},
      {"YMD_ADD_MONTHS(:D, :N)", "20240331", -1, "20240229"},
      {"YMD_ADD_MONTHS(:D, :N)", "20240115", 13, "20250215"},
      {"YMD_ADD_MONTHS(:D, :N)", "20240130", 1, "20240229"},
      {"YMD_ADD_DAYS(:D, :N)", "20240301", -1, "20240229"},
      {"YMD_ADD_DAYS(:D, :N)", "20231231", 1, "20240101"},
      {"YMD_ADD_DAYS(:D, :N)", "20240101", 366, "20250101"},
      {"YMD_FIRST_DAY(:D)", "20240229", null, "20240201"},
      {"YMD_ADD_MONTHS(:D, :N)", null, 1, "<null>"},
      {"YMD_ADD_MONTHS(:D, :N)", "", 1, "<null>"},  // empty text is NULL
      {"YMD_ADD_MONTHS(:D, :N)", "20240101", null, "<null>"},
      {"YMD_ADD_DAYS(:D, :N)", null, 1, "<null>"},
      {"YMD_FIRST_DAY(:D)", null, null, "<null>"},
  };
  for (const Case& c : cases) {
    // A null is bound with a type, text for D and a 64-bit integer for N, rather than as a
    // QVariant without one.
    QVariantMap values{{"D", c.date.isNull() ? QVariant(QMetaType(QMetaType::QString)) : c.date}};
    // YMD_FIRST_DAY(:D) has no :N placeholder, so N is bound only where the expression names it.
    if (c.expression.contains(":N")) values["N"] = c.count.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : c.count;
    QString error;
    EXPECT_EQ(evaluate(tdb.db(), c.expression, values, &error), c.want)
        << c.expression.toStdString() << " " << c.date.toString().toStdString() << " " << error.toStdString();
  }
}

TEST_P(DateFunctions, TextThatIsNoCalendarDayFailsTheStatementNamingIt) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  for (const QString text : {"20230230", "2024013", "abcdefgh", "20241301", "00000101"}) {
    for (const QString expression : {"YMD_ADD_MONTHS(:D, 1)", "YMD_ADD_DAYS(:D, 1)", "YMD_FIRST_DAY(:D)"}) {
      QString error;
      const QString result = evaluate(tdb.db(), expression, {{"D", text}}, &error);
      // A statement that wrongly succeeds leaves error empty and fails here too, with its result
      // shown in the message.
      EXPECT_TRUE(error.contains(text)) << expression.toStdString() << " " << text.toStdString() << " gave \""
                                        << result.toStdString() << "\" / " << error.toStdString();
    }
  }
}

// The lambda puts the backend's name into each test's name in place of an index.
INSTANTIATE_TEST_SUITE_P(Backends, DateFunctions, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
