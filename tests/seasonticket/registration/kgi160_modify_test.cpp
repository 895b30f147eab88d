/*
 * Drives the modification screen as a clerk would and checks both the message shown and the rows
 * left in the database, once on SQLite and once on PostgreSQL. The fixture pins the clock, opens
 * the screen and seeds reception 90007; a test then sets a change code, loads the reception by
 * name and presses bbtipgum. The order matters: rows changed for a case must be in place before
 * the search, because the press acts on the reception the screen has loaded. Results are read back
 * from KG220MS (reception), KG210MS (payments) and BB020MS (card).
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/core/appclock.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/registration/kgi160.h"
#include "seasonticket/registration/registration.h"
#include "shell/screenfactory.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;
using zelu::test::typeText;

namespace {

// "등록수정" on the registration and modification screen: the demo database, season 2026, today
// 2026-12-14; reception 90007 of 2026-11-02 paid by card in two rows.
class ModifyByCode : public ::testing::TestWithParam<TestBackend> {
 protected:
  ModifyByCode() : fx(GetParam(), true) {}
  void SetUp() override {
    // Pinned before the screen exists, since the expected cancel date 20261214 and the day-ahead
    // refusal both depend on this day.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterRegistrationScreens();
    screen.reset(static_cast<TfrmKGI160*>(ScreenFactory::createProgram("KGI160")));
    ASSERT_NE(screen, nullptr);
    screen->resize(1280, 820);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    // A fatal failure here also skips the test body, so no test types into a window that lacks the
    // keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    seed();
  }
  void TearDown() override {
    EXPECT_EQ(zelu::test::dropModalDrives(), 0);
    // The screen goes first, while the clock is still pinned.
    screen.reset();
    zelu::AppClock::reset();
  }
  // The reception as registered, its card in use.
  void seed() {
    // Deleting by reception number alone also removes the reversal rows a cancellation adds, so
    // seed() can be run again in the middle of a test.
    for (const char* table : {"KG220MS", "KG210MS"})
      fx.exec(QStringLiteral("DELETE FROM %1 WHERE ACCEPT_NO = '90007'").arg(table));
    fx.exec("DELETE FROM BB020MS WHERE RF_NUMBER = 'RF7'");
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, EMAIL, "
            "ADDRESS1, ADDRESS2, CHASU, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, YEAR_CHASU, "
            "INTERNET_YN, RF_NUMBER, PRINT_YN) VALUES ('2026', '90007', 'Y', '20261102', '박해지', "
            "FN_ZA010MS_03('8203152'), FN_ZA010MS_03('010-2222-3333'), FN_ZA010MS_03(' '), FN_ZA010MS_10(' '), "
            "FN_ZA010MS_10('강원도 평창군 올림픽로 715'), '20', 500000, 1, 450000, '6126000007', '1', 'N', 'RF7', 'Y')");
    // The two card payments add up to the sale amount: 150000 + 300000 = 450000. Both rows repeat
    // the full 450000 in SALE_AMT; only the IPGUM columns carry the split.
    for (int seq : {1, 2})
      fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, "
              "IPGUM_AMT, CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE) VALUES ('2026', '90007', 'Y', '120', :Q, 500000, "
              "450000, :P, 0, :P, '20261102')",
              {{"Q", seq}, {"P", seq == 1 ? 150000 : 300000}});
    fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, USE_YN) VALUES ('RF7', '6126000007', 1, 'Y')");
  }
  // The clerk's change code, then the search by name.
  void findWithCode(const QString& code, const QString& name) {
    screen->edtSelect->setText(code);
    // This label is the same for codes 15, 30 and 70 too; the cases differ by the text in
    // edtSelect.
    screen->wlbSelectName->setText(QStringLiteral("해지"));
    // Qt gives a widget the keyboard focus only in the active window, so the window is activated
    // before setFocus().
    QApplication::setActiveWindow(screen.get());
    screen->edt_AppName->setFocus();
    // Emptied first because the typed name would otherwise be added to what an earlier search left
    // in the field.
    screen->edt_AppName->clear();
    typeText(screen->edt_AppName, name);
    QTest::keyClick(screen->edt_AppName, Qt::Key_F3);
  }

  // Declared before the screen so that it is destroyed after it, even when TearDown has not
  // released the screen.
  SeasonDataModule fx;
  std::unique_ptr<TfrmKGI160> screen;
};

TEST_P(ModifyByCode, CancellationWithTheTenPercentFeeThenASecondPressIsRefused) {
  findWithCode("60", QStringLiteral("박해지"));
  ASSERT_EQ(screen->edt_AcceptNo->text(), "90007");
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  // The original row stays and turns to state C; the reversal is a second row in state N, which
  // the filter leaves out.
  EXPECT_EQ(fx.scalar("SELECT USE_YN || '/' || CANCEL_DATE FROM KG220MS WHERE ACCEPT_NO = '90007' AND USE_YN <> 'N'"), "C/20261214");
  // The reversal mirrors the original with the sign turned: quantity 1 becomes -1 and 450000
  // becomes -450000.
  EXPECT_EQ(fx.scalar("SELECT SALE_QTY || '/' || SEASON_SALE_AMT FROM KG220MS WHERE ACCEPT_NO = '90007' AND USE_YN = 'N'"), "-1/-450000");
  // Ten per cent of each payment: 15000 and 30000, 45000 in all.
  EXPECT_EQ(fx.scalar("SELECT SUM(CHANGE_FEE) FROM KG210MS WHERE ACCEPT_NO = '90007' AND SALE_YN = 'N'"), "45000");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS WHERE ACCEPT_NO = '90007' AND SALE_YN = 'C'"), "2");
  EXPECT_EQ(fx.scalar("SELECT USE_YN || '/' || REASON FROM BB020MS WHERE RF_NUMBER = 'RF7'"), QStringLiteral("N/해지"));

  // The screen still shows the reception: a second press writes nothing.
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(fx.messages.lastText(), changecode::kMsgAlreadyCancelled);
  // Still the original and its reversal; likewise the two payments and their two reversals make
  // four rows below.
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE ACCEPT_NO = '90007'"), "2");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS WHERE ACCEPT_NO = '90007'"), "4");
}

TEST_P(ModifyByCode, OnSiteCancelOfAWebReceptionAndAnUnknownCodeAreRefused) {
  // Changed between the seeding and the search, so the screen loads the reception as a web one.
  fx.exec("UPDATE KG220MS SET INTERNET_YN = 'Y' WHERE ACCEPT_NO = '90007'");
  findWithCode("30", QStringLiteral("박해지"));
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("현장접수된 자료가 아닙니다."));
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Info);
  // Only the code changes; the reception from the first search stays loaded, so this press tests
  // the code alone.
  screen->edtSelect->setText("4");
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(fx.messages.lastText(), changecode::kMsgUnknownCode);
  // Read after both presses, so these two counts cover both refusals.
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE ACCEPT_NO = '90007' AND USE_YN = 'Y'"), "1");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS WHERE ACCEPT_NO = '90007' AND SALE_YN = 'Y'"), "2");
}

// Code 15 stores the typed reception date and moves the payments to it; the cancellations store
// the shown date and book their reversal today. A date that is no calendar day, or money landing
// on a closed day or a day ahead, is refused and nothing is written.
TEST_P(ModifyByCode, TypedDatesAndClosedDays) {
  const QString notADay = QStringLiteral("접수일자이(가) 날짜가 아닙니다 (%1).");
  struct Case {
    const char* label;
    // An empty typed date leaves the date the search loaded.
    QString code, typed, closedDay, refusal;  // refusal empty: done
  };
  // The two cases typing 20261210 differ only in the closed day, so the closing alone decides
  // between refusal and success. For code 15 the closed day is the typed date; for 60 and 30 it is
  // today, where their reversal would be booked.
  const Case cases[] = {
      {"code 15, no calendar day", "15", "20261345", "", notADay.arg("20261345")},
      {"code 15, a digit short", "15", "2016011", "", notADay.arg("2016011")},
      {"code 15, a closed day", "15", "20261210", "20261210", QStringLiteral("(마감일자 2026-12-10)")},
      {"code 15, an open day", "15", "20261210", "", ""},
      {"code 15, a day ahead", "15", "20261220", "",
       QStringLiteral("접수일자(2026-12-20)가 업무일자(2026-12-14) 이후입니다.")},
      {"code 70, no calendar day", "70", "20261345", "", notADay.arg("20261345")},
      {"code 60 on a closed day", "60", "", "20261214", QStringLiteral("(마감일자 2026-12-14)")},
      {"code 30 on a closed day", "30", "", "20261214", QStringLiteral("(마감일자 2026-12-14)")},
  };
  // Sums up the reception and its payments in one string; freshly seeded it is "1/Y/20261102
  // 2/Y/20261102". A cancellation would show in both the count and the state: rows in C and N give
  // "2/C" for the reception.
  const auto stored = [this] {
    return fx.scalar("SELECT COUNT(*) || '/' || MIN(USE_YN) || '/' || MIN(ACCEPT_DATE) FROM KG220MS "
                     "WHERE ACCEPT_NO = '90007'") +
           ' ' +
           fx.scalar("SELECT COUNT(*) || '/' || MIN(SALE_YN) || '/' || MIN(ACCEPT_DATE) FROM KG210MS "
                     "WHERE ACCEPT_NO = '90007'");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    screen->bbtCancel->click();  // the entry of the case before is gone
    // Needed for each case, as a successful code 15 leaves the rows dated 20261210.
    seed();
    zelu::test::CloseOnly(fx.db(), c.closedDay);
    findWithCode(c.code, QStringLiteral("박해지"));
    ASSERT_EQ(screen->edt_AcceptNo->text(), "90007");
    if (!c.typed.isEmpty()) {
      // Codes 15 and 70 open the reception date for typing; the cancellation cases with 60 and 30
      // type none.
      ASSERT_TRUE(screen->medAcceptDate->isEnabled());
      zelu::test::typeDate(screen->medAcceptDate, c.typed);
    }
    const QString before = stored();
    // Without this, a message from the case before could satisfy the check on the last text.
    fx.messages.clear();
    QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
      // Code 15 changes rows in place: still one reception and two payments in state Y, all on the
      // new date, with no reversal rows.
      EXPECT_EQ(stored(), "1/Y/" + c.typed + " 2/Y/" + c.typed);
      continue;
    }
    // Matched as a part of the message, because the closed-day cases list only its closing-date
    // portion.
    EXPECT_TRUE(fx.messages.lastText().contains(c.refusal)) << fx.messages.lastText().toStdString();
    EXPECT_EQ(stored(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ModifyByCode, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
