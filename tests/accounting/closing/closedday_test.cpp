// The office's entries of a closed day, typed and saved as the clerk does: each is refused
// with the way through the re-closing request, after the rollback, and nothing is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "accounting/closing/kei020.h"
#include "accounting/closing/kei030.h"
#include "accounting/closing/kei130.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "shell/closedday.h"
#include "shell/createform.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

const QString kRefusal = kClosedDayText + QStringLiteral(" (마감일자 2026-12-20)\r") +
                         QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");

class ClosedDayEntries : public ::testing::TestWithParam<TestBackend> {
 public:
  ClosedDayEntries() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(fx.available());
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1001', '리조트 프런트', '10', 'Y')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금')");
    for (QDate d(2026, 12, 1); d <= QDate(2026, 12, 31); d = d.addDays(1))
      fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:D, :Y)",
              {{"D", d.toString("yyyyMMdd")}, {"Y", QString::number(d.dayOfWeek() % 7 + 1)}});
    // The outlet sold on the closed day, so its list has a row to pay against.
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_QTY, SALE_AMT) "
            "VALUES ('20261220', '9005', '01', '0001', 1, 'Y', 1, 1000)");
    fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261220', 'Y')");
  }

  // An additional sale (the day by its "yesterday" button) or an adjustment (the day typed) of
  // the closed day: the place (and pay code) as their lookups fill them, one balanced row
  // typed into the panel.
  template <class T>
  void enterAmount() {
    std::unique_ptr<T> form(CreateForm<T>());
    form->show();
    QApplication::setActiveWindow(form.get());
    form->edtUpjangCode->setText("1001");
    form->wlbUpjangName->setText(QStringLiteral("리조트 프런트"));
    if constexpr (std::is_same_v<T, TfrmKEI020>) {
      form->edtPayCode->setText("110");
      form->wlbPayCodeName->setText(QStringLiteral("현금"));
    }
    if constexpr (std::is_same_v<T, TfrmKEI020>) {
      form->btnMinus->click();
    } else {
      form->medSaleDate->setFocus();
      form->medSaleDate->selectAll();
      QTest::keyClicks(form->medSaleDate, "20261220");
    }
    ASSERT_EQ(form->medSaleDate->Text(), "20261220");
    form->bbtSearch->click();
    ASSERT_EQ(form->rgrGrid->rowCount(), 1);
    form->amounts.wneSaleAmt->setValue(1100);
    form->amounts.wneNetAmt->setValue(1000);
    form->amounts.wneVatAmt->setValue(100);
    form->amounts.edtRemarks->setText(QStringLiteral("추가"));
    form->bbtSave->click();
  }

  // A payment to the outlet on the closed day, from its row of the list.
  void payOutlet() {
    std::unique_ptr<TfrmKEI130> screen(static_cast<TfrmKEI130*>(ScreenFactory::createProgram("KEI130")));
    ASSERT_NE(screen, nullptr);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    screen->med_BEGIN->setText("20261201");
    screen->med_END->setText("20261221");
    screen->bbtSearch->click();
    int row = -1;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r)
      if (screen->rgrGrid->cell(r, 0) == "20261220") row = r;
    ASSERT_GE(row, 0);
    screen->rgrGrid->setCurrentCell(row, 0);
    emit screen->rgrGrid->view()->doubleClicked(screen->rgrGrid->gridModel()->index(row, 0));
    ASSERT_EQ(screen->edt_MagamDate->Text(), "20261220");
    screen->edt_ConfrimAmt->setFocus();
    QTest::keyClicks(screen->edt_ConfrimAmt, "3000");
    screen->bbt_Menu_Save->click();
  }

  zelu::test::DataModuleFixture fx;
};

TEST_P(ClosedDayEntries, AnEntryOfAClosedDayIsRefusedAndNothingIsStored) {
  struct Case {
    const char* name;
    std::function<void(ClosedDayEntries*)> save;
    const char* stored;  // what counts the rows the save would have written
  };
  const Case cases[] = {
      {"AdditionalSale", [](ClosedDayEntries* t) { t->enterAmount<TfrmKEI020>(); },
       "SELECT COUNT(*) FROM KE030MS"},
      {"Adjustment", [](ClosedDayEntries* t) { t->enterAmount<TfrmKEI030>(); }, "SELECT COUNT(*) FROM KE040MS"},
      {"OutletPayment", [](ClosedDayEntries* t) { t->payOutlet(); }, "SELECT COUNT(*) FROM IA020MS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx.messages.clear();
    c.save(this);
    EXPECT_TRUE(fx.messages.lastText().contains(kRefusal)) << fx.messages.lastText().toStdString();
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_EQ(fx.scalar(c.stored), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ClosedDayEntries, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
