#pragma once
#include <gtest/gtest.h>

#include "platform/core/appclock.h"
#include "platform/db/storedproc.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterScreensUnderTest();

// The automatic comparison over 1-3 December, committed, as the office's button runs it.
inline void RunCardComparison(zelu::db::DbConnection& db) {
  zelu::db::StoredProc proc(db, "PR_KAI043_03");
  for (const auto& [name, value] : {std::pair{"AGUBUN", "2"}, {"ASALE_DATE_FROM", "20261201"},
                                    {"ASALE_DATE_TO", "20261203"}, {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
    proc.setParam(name, value);
  zelu::db::DbTransaction tx(db);
  proc.exec();
  tx.commit();
}

// The card office's database on 4 December 2026, on both backends: the screens registered,
// card numbers protected with the workstation's key, card company "01" 비씨카드.
class CardOfficeTest : public ::testing::TestWithParam<zelu::test::TestBackend> {
 protected:
  CardOfficeTest() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 4), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    // Card numbers are personal data: the workstation's key, as the program sets it.
    fx.db().setPersonalDataKey(zelu::test::TestDatabase::testKey());
    fx.db().close();
    ASSERT_TRUE(fx.db().open());
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')");
  }
  void compare() { RunCardComparison(fx.db()); }

  zelu::test::DataModuleFixture fx;
};
