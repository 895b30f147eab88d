#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/core/appclock.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/registration/kgi162.h"
#include "seasonticket/registration/registration.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/registration/screenfixture.h"

using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;
using zelu::test::typeText;

namespace {

const QString kSaved = QStringLiteral("정상적으로 처리 하였습니다.");
const QString kAskCancel = QStringLiteral("불출일자가 저장되지 않았습니다. 저장하시고 취소하시겠습니까?");
const QString kAskClose = QStringLiteral("불출일자가 저장되지 않았습니다. 저장하시고 종료하시겠습니까?");

// The hand-out screen on the demo database (season 2026, today 14 December 2026).
class HandOutScreen : public zelu::test::ScreenTest<TfrmKGI162> {
 protected:
  explicit HandOutScreen(TestBackend backend = TestBackend::Sqlite) : ScreenTest(backend) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterRegistrationScreens();
    show(static_cast<TfrmKGI162*>(ScreenFactory::createProgram("KGI162")), 1280, 820);
  }
  void TearDown() override {
    ScreenTest::TearDown();
    zelu::AppClock::reset();
  }

  // A paid reception of the season; idNo "2001151" is a holder born in 1920.
  void addReception(const QString& acceptNo, const QString& name, const QString& handOutDate = {}) {
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, "
            "EMAIL, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, ISSUE_GUBUN, APP_GUBUN, "
            "ACCEPT_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, YEAR_CHASU, REMARKS, "
            "ORG_ACCEPT_NO, SEX, INTERNET_YN, PRINT_YN, AGE, ORG_SEASON_TICKET_NO, SIGN_NOSIGN, BLOOD_ACCEPT_DATE, "
            "BLOOD_PRINT_YN) "
            "VALUES ('2026', :A, 'Y', '20261102', :N, FN_ZA010MS_03('2001151'), FN_ZA010MS_03('010-2222-3333'), "
            "FN_ZA010MS_03(' '), FN_ZA010MS_10(' '), FN_ZA010MS_10('강원도 평창군'), '2', '20', '60', '10', '10', "
            "'10', '11', 600000, 1, 450000, :T, '1', '접수 메모', :A, '1', 'N', 'N', '6', '6126900011', '10', :B, "
            "'N')",
            {{"A", acceptNo}, {"N", name}, {"T", "6126" + acceptNo + "1"}, {"B", handOutDate}});
    fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, IPGUM_AMT) "
            "VALUES ('2026', :A, 'Y', '110', 1, 450000, 450000)",
            {{"A", acceptNo}});
  }
  void search(const QString& name) { ScreenTest::search(name, Qt::Key_Return); }
  QString stored(const QString& column, const QString& acceptNo) {
    return fx.scalar("SELECT " + column + " FROM KG220MS WHERE ACCEPT_NO = :A", {{"A", acceptNo}});
  }
  bool backInSearch() const {
    return screen->edt_AppName->isEnabled() && screen->edtSelect->text() == "20" &&
           screen->wlbSelectName->text() == QStringLiteral("시즌권불출") && !screen->edtSelect->isEnabled() &&
           screen->edt_AcceptNo->text().isEmpty();
  }
};

TEST_F(HandOutScreen, TheDeskRecordsHandOutsWithRemindersAndRefocus) {
  EXPECT_TRUE(ScreenFactory::hasFormClass("TfrmKGI162"));
  EXPECT_EQ(screen->bbtipgum->text(), QStringLiteral("일자 등록"));
  EXPECT_FALSE(screen->bbtPrint->isVisibleTo(screen.get()));
  EXPECT_FALSE(screen->bbt_Photo_Del->isVisibleTo(screen.get()));
  EXPECT_FALSE(screen->meoRemarks3->isVisibleTo(screen.get()));
  EXPECT_TRUE(screen->medBlood_AcceptDate->isVisibleTo(screen.get()));
  EXPECT_TRUE(screen->edtAcceptName->isVisibleTo(screen.get()));
  EXPECT_TRUE(screen->meoRemarks1->isVisibleTo(screen.get()));
  EXPECT_TRUE(backInSearch());
  addReception("90001", QStringLiteral("김불출"));
  addReception("90002", QStringLiteral("김미수"));

  // Found: the row's own ticket under the original ticket, the age by this screen's rule.
  search(QStringLiteral("김불출"));
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  EXPECT_EQ(screen->rgrGrid->columnCount(), 53 + (screen->rgrGrid->columnIndex("RowID") >= 0 ? 1 : 0));
  EXPECT_EQ(screen->edt_AcceptNo->text(), "90001");
  EXPECT_EQ(screen->wlbOrgSeasonTicket_no->text(), "6126900011");
  EXPECT_EQ(screen->lblAge->text(), "106");  // the digit after the birth date: 1920
  // Born 2025 (the digit 4) is a child of age 1.
  screen->medIDNo->setText("2503154");
  EXPECT_EQ(screen->lblAge->text(), "1");
  EXPECT_EQ(screen->lblDaeSo->text(), "소인");
  screen->medIDNo->setText("2001151");
  EXPECT_FALSE(screen->edtAcceptName->isEnabled());
  EXPECT_TRUE(screen->meoBloodRemarks->isEnabled());
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    screen->grab().save(dir + "/kgi162.png");

  // Saved with today: back to the search, and the timer's tick gives the name field the focus.
  typeText(screen->meoBloodRemarks, QStringLiteral("본인 수령"));
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(fx.messages.lastText(), kSaved);
  EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90001"), "20261214");
  EXPECT_EQ(stored("BLOOD_PRINT_YN", "90001"), "Y");
  EXPECT_EQ(stored("BLOOD_REMARKS", "90001"), QStringLiteral("본인 수령"));
  EXPECT_TRUE(backInSearch());
  EXPECT_TRUE(screen->Timer1->isActive());
  EXPECT_EQ(screen->Timer1->interval(), 1500);
  screen->Timer1Timer();
  EXPECT_FALSE(screen->Timer1->isActive());
  EXPECT_EQ(QApplication::focusWidget(), screen->edt_AppName);

  // A corrected date instead of today.
  search(QStringLiteral("김불출"));
  screen->Checkedt_date->setFocus();
  QTest::keyClick(screen->Checkedt_date, Qt::Key_Space);
  ASSERT_TRUE(screen->Checkedt_date->isChecked());
  screen->medBlood_EdtDate->setFocus();
  QTest::keyClick(screen->medBlood_EdtDate, Qt::Key_Home);
  QTest::keyClicks(screen->medBlood_EdtDate, "20261210");
  EXPECT_EQ(screen->medBlood_EdtDate->Text(), "20261210");
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90001"), "20261210");

  // Cancelling a reception without a stored date asks; No leaves it as it was.
  search(QStringLiteral("김미수"));
  fx.messages.answerNext(false);
  QTest::keyClick(screen.get(), Qt::Key_F8);
  EXPECT_EQ(fx.messages.lastText(), kAskCancel);
  EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90002"), "");
  EXPECT_TRUE(backInSearch());

  // Closing asks too; Yes stores the hand-out first.
  search(QStringLiteral("김미수"));
  fx.messages.clear();
  fx.messages.answerNext(true);
  screen->bbtCloseClick();
  EXPECT_EQ(fx.messages.boxes().size(), 2);
  EXPECT_EQ(fx.messages.boxes().value(0).text, kAskClose);
  EXPECT_EQ(fx.messages.boxes().value(1).text, kSaved);
  EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90002"), "20261214");

  // Closing with no reception shown asks nothing.
  QTest::keyClick(screen.get(), Qt::Key_F8);
  EXPECT_TRUE(backInSearch());
  fx.messages.clear();
  screen->bbtCloseClick();
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
}

// Another desk changed the row's state after it was shown: the save is refused. Its cancel
// reminder offers the save once more; refused again, the screen stays with the message.
TEST_F(HandOutScreen, ASaveRefusedAgainStaysOnTheScreenWithItsMessage) {
  addReception("90003", QStringLiteral("김거절"));
  search(QStringLiteral("김거절"));
  ASSERT_EQ(screen->edt_AcceptNo->text(), "90003");
  fx.exec("UPDATE KG220MS SET USE_YN = 'L' WHERE ACCEPT_NO = '90003'");
  const QString refused = receptionstate::kMsgSuspended;

  fx.messages.clear();
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  QStringList texts;
  for (const auto& box : fx.messages.boxes()) texts << box.text;
  EXPECT_EQ(texts, (QStringList{refused, kAskCancel, refused}));
  EXPECT_EQ(screen->edt_AcceptNo->text(), "90003");

  // Closing: asked, refused again, and the screen is not closed.
  fx.messages.clear();
  screen->bbtCloseClick();
  texts.clear();
  for (const auto& box : fx.messages.boxes()) texts << box.text;
  EXPECT_EQ(texts, (QStringList{kAskClose, refused}));
  EXPECT_EQ(screen->edt_AcceptNo->text(), "90003");
  EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90003"), "");
}

// A suspended ticket, shown as suspended, is not handed out.
TEST_F(HandOutScreen, ASuspendedTicketIsNotHandedOut) {
  addReception("90004", QStringLiteral("김정지"));
  fx.exec("UPDATE KG220MS SET USE_YN = 'L' WHERE ACCEPT_NO = '90004'");
  fx.exec("UPDATE KG210MS SET SALE_YN = 'L' WHERE ACCEPT_NO = '90004'");
  search(QStringLiteral("김정지"));
  ASSERT_EQ(screen->edt_AcceptNo->text(), "90004");
  fx.messages.clear();
  fx.messages.answerNext(false);  // the cancel's reminder: not again
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  ASSERT_FALSE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(fx.messages.boxes().value(0).text, receptionstate::kMsgSuspended);
  EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90004"), "");
  EXPECT_EQ(stored("BLOOD_PRINT_YN", "90004"), "N");
}

class HandOutDates : public HandOutScreen, public ::testing::WithParamInterface<TestBackend> {
 protected:
  HandOutDates() : HandOutScreen(GetParam()) {}
};

// A corrected date that is no calendar day is refused with its reason, never with the success
// message, and nothing is stored; the cancel's reminder then still finds no hand-out date.
TEST_P(HandOutDates, ACorrectedDateThatIsNoDayIsRefusedAndNothingStored) {
  addReception("90005", QStringLiteral("김수정"));
  for (const QString typed : {"20261345", "20260230", "20261"}) {
    SCOPED_TRACE(typed.toStdString());
    search(QStringLiteral("김수정"));
    ASSERT_EQ(screen->edt_AcceptNo->text(), "90005");
    screen->Checkedt_date->setChecked(true);
    screen->medBlood_EdtDate->setFocus();
    QTest::keyClick(screen->medBlood_EdtDate, Qt::Key_Home);
    QTest::keyClicks(screen->medBlood_EdtDate, typed);
    ASSERT_EQ(screen->medBlood_EdtDate->Text(), typed);
    fx.messages.clear();
    fx.messages.answerNext(false);  // the cancel's reminder: not again
    QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
    QStringList texts;
    for (const auto& box : fx.messages.boxes()) texts << box.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("불출일자이(가) 날짜가 아닙니다 (%1).").arg(typed), kAskCancel}));
    EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90005"), "");
    EXPECT_EQ(stored("BLOOD_PRINT_YN", "90005"), "N");
    EXPECT_TRUE(backInSearch());
  }
}

// A corrected date after today or before the reception (2 November) is refused by the save's own
// check before the save, its reason shown instead of the success, and nothing is stored; a date
// between them is stored.
TEST_P(HandOutDates, ACorrectedDateOutsideReceptionToTodayIsRefused) {
  addReception("90007", QStringLiteral("김범위"));
  const struct {
    QString typed, refusal;  // refusal empty: stored
  } cases[] = {
      {"20261220", QStringLiteral("불출일자(2026-12-20)이(가) 업무일자(2026-12-14) 이후입니다.")},
      {"20261215", QStringLiteral("불출일자(2026-12-15)이(가) 업무일자(2026-12-14) 이후입니다.")},
      {"20261101", QStringLiteral("불출일자(2026-11-01)이(가) 접수일자(2026-11-02)보다 앞섭니다.")},
      {"20261102", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    search(QStringLiteral("김범위"));
    ASSERT_EQ(screen->edt_AcceptNo->text(), "90007");
    screen->Checkedt_date->setChecked(true);
    screen->medBlood_EdtDate->setFocus();
    QTest::keyClick(screen->medBlood_EdtDate, Qt::Key_Home);
    QTest::keyClicks(screen->medBlood_EdtDate, c.typed);
    fx.messages.clear();
    fx.messages.answerNext(false);  // the cancel's reminder: not again
    QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
    QStringList texts;
    for (const auto& box : fx.messages.boxes()) texts << box.text;
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(texts, QStringList{kSaved});
      EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90007"), c.typed);
    } else {
      EXPECT_EQ(texts, (QStringList{c.refusal, kAskCancel}));
      EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90007"), "");
      EXPECT_EQ(stored("BLOOD_PRINT_YN", "90007"), "N");
    }
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_TRUE(backInSearch());
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, HandOutDates, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

class HandOutFromRead : public HandOutScreen, public ::testing::WithParamInterface<TestBackend> {
 protected:
  HandOutFromRead() : HandOutScreen(GetParam()) {}
};

// Another desk changed the sales note after the reception was shown: the hand-out save, which
// writes the notes back, is refused after the rollback and that desk's note stays.
TEST_P(HandOutFromRead, ANoteChangedMeanwhileIsNotWrittenOver) {
  addReception("90006", QStringLiteral("김동시"));
  search(QStringLiteral("김동시"));
  ASSERT_EQ(screen->edt_AcceptNo->text(), "90006");
  zelu::db::SqlQuery(fx.testDb().db()).run("UPDATE KG220MS SET NOTICE2 = '창구 B' WHERE ACCEPT_NO = '90006'");
  fx.messages.clear();
  fx.messages.answerNext(false);  // the cancel's reminder: not again
  QTest::mouseClick(screen->bbtipgum, Qt::LeftButton);
  QStringList texts;
  for (const auto& box : fx.messages.boxes()) texts << box.text;
  EXPECT_EQ(texts, (QStringList{zelu::db::kChangedSinceRead, kAskCancel}));
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(stored("NOTICE2", "90006"), QStringLiteral("창구 B"));
  EXPECT_EQ(stored("BLOOD_ACCEPT_DATE", "90006"), "");
}

INSTANTIATE_TEST_SUITE_P(Backends, HandOutFromRead, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
