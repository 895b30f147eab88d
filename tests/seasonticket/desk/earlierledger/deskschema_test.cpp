// The deposit tables of the earlier ledger as the schema builds them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/inifile.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/earlierseason.h"
#include "shell/zzc000.h"
#include "tests/support/testdb.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;
using zelu::test::TestDatabase;

class DeskSchema : public ::testing::TestWithParam<TestBackend> {};

// A deposit and its receptions join on SEASON_YEAR and SEQ_NO without a cast on both backends.
TEST_P(DeskSchema, DepositJoinsItsReceptions) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  RegisterScreensUnderTest();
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

// The view keeps the protected number as stored and counts only receptions in use.
TEST_P(DeskSchema, PurchaseViewHoldsReceptionsInUse) {
  TestDatabase tdb(GetParam());
  ZELU_REQUIRE_DB(tdb);
  RegisterScreensUnderTest();
  zelu::db::SqlQuery q(tdb.db());
  const char* rows[][3] = {{"00001", "Y", "3"}, {"00002", "C", "7"}, {"00003", "Y", ""}};
  for (const auto& r : rows)
    q.run("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, YEAR_CHASU, ID_NO) "
          "VALUES ('2031', :A, :U, :C, FN_ZA010MS_03('9001011234567'))",
          {{"A", r[0]}, {"U", r[1]}, {"C", QString::fromLatin1(r[2])}});
  q.run("SELECT COUNT(*), MAX(CNT) FROM BB020VE WHERE FN_ZA010MS_04(ID_NO) = '9001011234567'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
  EXPECT_EQ(q.value(1).toInt(), 3);
  q.run("SELECT COUNT(*) FROM BB020VE WHERE ID_NO = '9001011234567'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);  // stored protected, never in clear
}

INSTANTIATE_TEST_SUITE_P(Backends, DeskSchema, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// The earlier ledger's last season comes from the ini file; a missing or malformed value is 2011.
TEST(EarlierLedgerSeason, ReadsTheIniSetting) {
  QTemporaryDir dir;
  const QString saved = AppPath;
  AppPath = dir.path() + "/";
  EXPECT_EQ(seasonticket::EarlierLedgerSeasons(), QStringList({"2011", "2010", "2009"}));
  zelu::IniFile ini(AppPath + "ZELU_K.ini");
  ini.writeString("CONFIG", "EARLIER_LEDGER_SEASON", "20x1");
  EXPECT_EQ(seasonticket::EarlierLedgerSeason(), "2011");
  zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CONFIG", "EARLIER_LEDGER_SEASON", "2013");
  EXPECT_EQ(seasonticket::EarlierLedgerSeasons(), QStringList({"2013", "2012", "2011"}));
  AppPath = saved;
}
