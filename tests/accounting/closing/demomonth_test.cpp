// The demo's month as run-demo.sh makes it, on both backends and on a day inside and a day
// outside the demo's fixed December: every day of the month up to yesterday is closed, each
// balances on the closing screen (판매계 = 입금계), and no member's, card company's or place's
// receivable is negative.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "accounting/closing/kei010.h"
#include "accounting/closing/kei010_procs.h"
#include "platform/db/sqlquery.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterClosingScreens();

using zelu::test::TestBackend;

namespace {

struct DemoDay {
  TestBackend backend;
  QDate today;
};

// The demo month is made on the clock's day, with the closing procedures registered first.
TestBackend PrepareDemoMonth(const DemoDay& day) {
  zelu::AppClock::set(QDateTime(day.today, QTime(9, 0)));
  RegisterClosingProcedures();
  return day.backend;
}

class DemoMonth : public ::testing::TestWithParam<DemoDay> {
 protected:
  DemoMonth() : fx(PrepareDemoMonth(GetParam()), true) {}
  zelu::test::DataModuleFixture fx;
};

TEST_P(DemoMonth, EveryClosedDayBalancesOnTheClosingScreen) {
  ZELU_REQUIRE_DB(fx.testDb());
  ASSERT_TRUE(fx.available());
  RegisterClosingScreens();
  LoginEmpNo = "DEMO02";
  std::unique_ptr<TfrmKEI010> screen(static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
  ASSERT_NE(screen, nullptr);
  screen->resize(1024, 700);
  screen->show();
  const QDate today = GetParam().today;
  for (QDate d = today.addDays(-30); d < today; d = d.addDays(1)) {
    const QString day = d.toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(fx.scalar("SELECT CLOSE_YN FROM KE010MS WHERE SALE_DATE = :D", {{"D", day}}), "Y") << day.toStdString();
    if (screen->bbtCancel->isEnabled()) screen->bbtCancel->click();
    screen->medSaleDate->setText(day);
    screen->bbtSearch->click();
    EXPECT_GT(screen->rgrMaechul->rowCount(), 0) << day.toStdString();
    EXPECT_EQ(screen->nlbMaechul->Value(), screen->nlbIpgum->Value()) << day.toStdString();
    EXPECT_EQ(screen->Message(), "") << day.toStdString();
  }
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KE010MS WHERE SALE_DATE = :D", {{"D", today.toString("yyyyMMdd")}}), "0");
}

// The receivable lists' balances: a member's charges less its settlements (KBS010), and the
// monthly rows' charges less collections per member and per card company (KES070), and each
// place's receivables the closing carries (KEI010's 누적미수금).
TEST_P(DemoMonth, NobodyIsOwedLessThanNothing) {
  ZELU_REQUIRE_DB(fx.testDb());
  ASSERT_TRUE(fx.available());
  const char* const negatives[] = {
      "SELECT COUNT(*) FROM (SELECT M.MEMBER_NO FROM (SELECT MEMBER_NO, SALE_AMT AS A FROM KB020MS WHERE UPJANG_CODE <> '9991' "
      "UNION ALL SELECT MEMBER_NO, -INCOMING FROM KB020DS) M GROUP BY M.MEMBER_NO HAVING SUM(M.A) < 0) X",
      "SELECT COUNT(*) FROM (SELECT MEMBER_NO FROM KB050MS GROUP BY MEMBER_NO "
      "HAVING SUM(COALESCE(CHARGE, 0) - COALESCE(COLLECTION, 0)) < 0) X",
      "SELECT COUNT(*) FROM (SELECT CARD_COMPANY_CODE FROM KA050MS GROUP BY CARD_COMPANY_CODE "
      "HAVING SUM(COALESCE(CHARGE, 0) - COALESCE(COLLECTION, 0)) < 0) X",
      "SELECT COUNT(*) FROM KF050MS WHERE UNPAID_SUM < 0",
  };
  for (const char* sql : negatives) EXPECT_EQ(fx.scalar(QString::fromLatin1(sql)), "0") << sql;
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoMonth,
                         ::testing::Values(DemoDay{TestBackend::Sqlite, QDate(2026, 12, 16)},
                                           DemoDay{TestBackend::Postgres, QDate(2026, 12, 16)},
                                           DemoDay{TestBackend::Sqlite, QDate(2027, 3, 10)},
                                           DemoDay{TestBackend::Postgres, QDate(2027, 3, 10)}),
                         [](const auto& info) {
                           return zelu::test::backendName(info.param.backend) + "_" +
                                  info.param.today.toString("yyyyMMdd").toStdString();
                         });

}  // namespace
