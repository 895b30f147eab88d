// The card entries of a closed day as the office makes them: a deposit dated on it, a void of
// its approvals, a change of its card amounts. Each is refused with the way through the
// re-closing request, after the rollback, and nothing is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "accounting/cards/kai010.h"
#include "accounting/cards/kai040.h"
#include "accounting/cards/kas010.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/closedday.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/seasonfixture.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

QString refusalOf(const char* day) {
  return kClosedDayText + QStringLiteral(" (마감일자 %1)\r").arg(QString::fromLatin1(day)) +
         QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
}

class ClosedDayCards : public ::testing::TestWithParam<TestBackend> {
 public:
  ClosedDayCards() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '프런트')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')");
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, "
            "CARD_NO, VALID_THRU, HALBU_MONTH, AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE, CARD_COMPANY_NAME, NORMAL_AGREE_YN) "
            "VALUES ('20261212', '1001', '01', '0001', 1, 'Y', 1, 'Y', 13000, FN_ZA010MS_03('4579721234567890'), '2812', 0, "
            "'30012345', '20261212', '01', '비씨카드', 'Y')");
    fx.exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES ('20261212', '01', 1, 13000)");
    fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261212', 'Y'), ('20261213', 'Y')");
  }
  template <class T>
  T* open(const char* program) {
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return static_cast<T*>(screen.get());
  }
  // Types into a cell as a user does: the first key opens the editor, Enter leaves it.
  static void type(zelu::grid::Grid* grid, int row, int col, const QString& text) {
    ASSERT_TRUE(grid->setCurrentCell(row, col));
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), text[0].toLatin1());
    QLineEdit* edit = nullptr;
    for (QLineEdit* e : grid->view()->findChildren<QLineEdit*>())
      if (e->isVisible()) edit = e;
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }

  // A deposit of the usage day, dated on the closed 13 December.
  void deposit() {
    auto* form = open<TfrmKAI040>("KAI040");
    form->med_sale_date_from->setText("20261212");
    form->med_sale_date_to->setText("20261212");
    form->bbtSearch->click();
    ASSERT_EQ(form->rgrGrid->rowCount(), 1);
    form->bbtAdd->click();
    type(form->rgrGrid1, 0, TfrmKAI040::kIpgumDate, "20261213");
    type(form->rgrGrid1, 0, TfrmKAI040::kIpgumAmt, "13000");
    fx.messages.clear();
    form->bbtSave->click();
  }
  // A void of the closed day's approval.
  void voidApproval() {
    auto* kas = open<TfrmKAS010>("KAS010");
    kas->medSaleDateFrom->setText("20261212");
    kas->medSaleDateTo->setText("20261212");
    kas->edtCardNo->setText("30012345");
    kas->bbtSearch->click();
    ASSERT_EQ(kas->rgrGrid->rowCount(), 1);
    fx.messages.clear();
    kas->btnVoid->click();
  }
  // A change of the closed day's card amount.
  void correctAmount() {
    auto* kai = open<TfrmKAI010>("KAI010");
    kai->medSaleDate->setText("20261212");
    kai->cbbNormalAgreeYN->setCurrentIndex(TfrmKAI010::Normal);
    kai->bbtSearch->click();
    ASSERT_EQ(kai->rgrGrid->rowCount(), 1);
    type(kai->rgrGrid, 0, 5, "5000");
    ASSERT_TRUE(kai->rgrGrid->setCurrentCell(0, 10));
    fx.messages.clear();
    kai->bbtSave->click();
  }
  QString cards() {
    return fx.scalar("SELECT COUNT(*) || '/' || SUM(SALE_AMT) FROM IA030MS") + "/" +
           fx.scalar("SELECT COUNT(*) FROM KA030MS");
  }

  zelu::test::SeasonDataModule fx;
  std::unique_ptr<QWidget> screen;
};

TEST_P(ClosedDayCards, ACardEntryOfAClosedDayIsRefusedAndNothingIsStored) {
  struct Case {
    const char* name;
    void (ClosedDayCards::*save)();
    const char* refusedDay;
  };
  const Case cases[] = {
      {"DepositDatedOnAClosedDay", &ClosedDayCards::deposit, "2026-12-13"},
      {"VoidOfAClosedDay", &ClosedDayCards::voidApproval, "2026-12-12"},
      {"AmountCorrectedOnAClosedDay", &ClosedDayCards::correctAmount, "2026-12-12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (this->*c.save)();
    QStringList shown;
    for (const auto& b : fx.messages.boxes())
      if (b.kind != zelu::MessageService::Kind::Question) shown << b.text;
    EXPECT_EQ(shown, QStringList{refusalOf(c.refusedDay)});
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_EQ(cards(), "1/13000/0");
  }
}

// What no closing figure counts stays correctable on a closed day: the approval number.
TEST_P(ClosedDayCards, AnApprovalNumberOfAClosedDayIsStillCorrected) {
  auto* kai = open<TfrmKAI010>("KAI010");
  kai->medSaleDate->setText("20261212");
  kai->cbbNormalAgreeYN->setCurrentIndex(TfrmKAI010::All);
  kai->bbtSearch->click();
  ASSERT_EQ(kai->rgrGrid->rowCount(), 1);
  type(kai->rgrGrid, 0, 10, "30099999");
  ASSERT_TRUE(kai->rgrGrid->setCurrentCell(0, 5));
  fx.messages.clear();
  kai->bbtSave->click();
  EXPECT_EQ(fx.scalar("SELECT AGREE_NO || '/' || SALE_AMT FROM IA030MS"), "30099999/13000");
}

INSTANTIATE_TEST_SUITE_P(Backends, ClosedDayCards, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
