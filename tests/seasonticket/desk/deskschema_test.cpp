// The deposit tables of the earlier ledger as the schema builds them.
#include <gtest/gtest.h>

#include "platform/db/sqlquery.h"
#include "seasonticket/desk/desk.h"
#include "tests/support/testdb.h"

using zelu::test::TestBackend;
using zelu::test::TestDatabase;

class DeskSchema : public ::testing::TestWithParam<TestBackend> {};

// A deposit and its receptions join on SEASON_YEAR and SEQ_NO without a cast on both backends.
TEST_P(DeskSchema, DepositJoinsItsReceptions) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  RegisterDeskScreens();
  zelu::db::SqlQuery q(tdb.db());
  q.prepare("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_AMT) VALUES ('2031', '7', '20311201', '홍길동', 50000)");
  q.execOrThrow();
  q.prepare("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO) VALUES ('2031', '7', '00001')");
  q.execOrThrow();
  q.prepare("SELECT COUNT(*) FROM KG020MS R JOIN KG010MS D ON D.SEASON_YEAR = R.SEASON_YEAR AND D.SEQ_NO = R.SEQ_NO");
  q.execOrThrow();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, DeskSchema, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
