// The demo's month as run-demo.sh makes it, on both backends and on a day inside and a day
// outside the demo's fixed December: every day of the month up to yesterday is closed, each
// balances on the closing screen (판매계 = 입금계), and no member's, card company's or place's
// receivable is negative.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "accounting/closing/kei010.h"
#include "accounting/closing/kei010_procs.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/grid.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterClosingScreens();
void RegisterReceivablesScreens();
void RegisterClosedReportsScreens();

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
    // Every deposit code of the day has its name row.
    for (int r = 0; r < screen->rgrIpgum->rowCount(); ++r)
      for (int c = 0; c < screen->rgrIpgum->columnCount(); ++c)
        EXPECT_NE(screen->rgrIpgum->displayText(r, c), "(미등록)") << day.toStdString() << " row " << r;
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

// The searches run-demo.sh types in: the receivables status from the demo's first charge up to
// today, and a closed-day report's period as its example names it (the last week of closed
// days). Both show rows, and no member's receivable is negative.
TEST_P(DemoMonth, TheDemosSearchesShowRows) {
  ZELU_REQUIRE_DB(fx.testDb());
  ASSERT_TRUE(fx.available());
  RegisterReceivablesScreens();
  RegisterClosedReportsScreens();
  LoginEmpNo = "DEMO02";
  const auto search = [](QWidget* screen, const QList<QPair<const char*, QString>>& conditions) {
    for (const auto& [name, text] : conditions) {
      auto* edit = screen->findChild<QLineEdit*>(QString::fromLatin1(name));
      EXPECT_NE(edit, nullptr) << name;
      if (edit) edit->setText(text);
    }
    screen->findChild<QPushButton*>(QStringLiteral("bbtSearch"))->click();
    return screen->findChild<zelu::grid::Grid*>(QStringLiteral("rgrGrid"));
  };
  const QString today = GetParam().today.toString(QStringLiteral("yyyyMMdd"));
  std::unique_ptr<QWidget> kbs010(ScreenFactory::createProgram("KBS010"));
  ASSERT_NE(kbs010, nullptr);
  const QString firstCharge = fx.scalar("SELECT MIN(SALE_DATE) FROM KB020MS");
  zelu::grid::Grid* grid = search(kbs010.get(), {{"med_sale_date_from", firstCharge}, {"med_sale_date_to", today}});
  ASSERT_NE(grid, nullptr);
  EXPECT_GT(grid->rowCount(), 0);
  for (int r = 0; r < grid->rowCount(); ++r)
    EXPECT_GE(grid->value(r, 4).toLongLong(), 0) << grid->displayText(r, 1).toStdString();

  const QString lastClosed = fx.scalar("SELECT MAX(SALE_DATE) FROM KE010MS WHERE CLOSE_YN = 'Y'");
  const QString weekBefore = QDate::fromString(lastClosed, QStringLiteral("yyyyMMdd")).addDays(-6).toString(QStringLiteral("yyyyMMdd"));
  std::unique_ptr<QWidget> kes011(ScreenFactory::createProgram("KES011"));
  ASSERT_NE(kes011, nullptr);
  grid = search(kes011.get(), {{"medSaleDateFrom", weekBefore}, {"medSaleDateTo", lastClosed}});
  ASSERT_NE(grid, nullptr);
  EXPECT_GT(grid->rowCount(), 0) << weekBefore.toStdString() << "~" << lastClosed.toStdString();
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
