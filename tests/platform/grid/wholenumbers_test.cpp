// Sums of whole money read back as whole numbers on both backends, through the query and a
// list's cells alike: PostgreSQL returns them as decimals, whose floating text reads "-3e+05".
#include <gtest/gtest.h>

#include "platform/db/sqlquery.h"
#include "platform/grid/dataset.h"
#include "tests/support/testdb.h"

using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// The backend is the test parameter, so the same statements and expected texts run against each
// database.
class WholeNumbers : public ::testing::TestWithParam<TestBackend> {};

TEST_P(WholeNumbers, SumsOfWholeMoneyReadAsWholeNumbers) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  zelu::db::SqlQuery q(tdb.db());
  q.run("CREATE TABLE WN (AMT BIGINT, RATE NUMERIC(6, 2))");
  q.run("INSERT INTO WN (AMT, RATE) VALUES (-100000, 1.25), (-200000, 1.25), (1, NULL)");
  // LESS is exactly -300000, the round kind of sum that a floating text would shorten. RATES adds
  // 1.25 twice and skips the NULL, giving 2.5 without a padding zero. No AMT is above 9, so NONE
  // sums only NULLs and is itself NULL.
  const QString sql = "SELECT SUM(AMT) AS TOTAL, SUM(AMT) - 1 AS LESS, SUM(RATE) AS RATES, "
                      "CAST(12345678901234 AS NUMERIC(16, 0)) AS BIG, SUM(CASE WHEN AMT > 9 THEN AMT END) AS NONE "
                      "FROM WN";
  const QStringList expected{"-299999", "-300000", "2.5", "12345678901234", ""};

  q.run(sql);
  ASSERT_TRUE(q.next());
  QStringList read;
  for (int c = 0; c < expected.size(); ++c) read << q.str(c);
  EXPECT_EQ(read, expected);
  EXPECT_EQ(q.int64("LESS"), -300000);

  // The same statement now goes through a list, with a query of its own that is only prepared here
  // and handed to open().
  zelu::grid::Dataset list;
  zelu::db::SqlQuery listQuery(tdb.db());
  listQuery.prepare(sql);
  list.open(listQuery);
  ASSERT_EQ(list.rowCount(), 1);
  QStringList cells;
  for (int c = 0; c < expected.size(); ++c) {
    const QVariant v = list.value(0, c);
    // A NULL cell is compared as empty text, matching what q.str() is expected to give for NONE.
    cells << (v.isNull() ? QString() : v.toString());
  }
  EXPECT_EQ(cells, expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, WholeNumbers, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
