/*
 * Drives the registration screen KGI150 as a clerk would, with keys and clicks, and checks what
 * its fields, messages and lookups show. A search either locks a found reception into the entry
 * panel or, without a usable name, opens the panel for a new registration with default codes; F8
 * leads back to search mode. From there the name and identification number derive age, sex, year
 * count and member kind, and may open a lookup or a question. Dialogs block the key press that
 * opens them, so onModal and answerNext must be called before that press. Messages accumulate over
 * a test, so counts are totals unless a starting value is subtracted.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "payment/kbh050.h"
#include "platform/core/appclock.h"
#include "platform/grid/gridmodel.h"
#include "seasonticket/lookups/kgh031.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/registration.h"
#include "shell/kxh010.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/seasonticket/registration/kgi150_fixture.h"
#include "tests/support/panelstate.h"
#include "tests/support/pictures.h"

using zelu::test::onModal;
using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;
using zelu::test::typeText;

namespace {

using namespace kgi150test;

TEST_F(NewRegistration, SearchWithoutANameStartsANewRegistration) {
  EXPECT_EQ(screen->stbMessage->panelText(0), "KGI150");
  EXPECT_EQ(screen->medYear->Text(), "2026");
  EXPECT_FALSE(screen->medYear->isEnabled());
  EXPECT_FALSE(screen->edtAcceptName->isEnabled());  // search mode
  search("");
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  EXPECT_TRUE(screen->edtAcceptName->isEnabled());
  EXPECT_EQ(screen->medAcceptDate->Text(), "20261214");
  EXPECT_EQ(screen->edtChasu->text(), "30");  // the phase whose window holds today
  EXPECT_EQ(screen->wlbSaleName->text(), "정상판매");
  EXPECT_EQ(screen->wlbMenu_Item5->text(), "정상판매");
  EXPECT_EQ(screen->edtApplyGubun->text(), "10");
  EXPECT_EQ(screen->wlbApplyName->text(), "신규");
  EXPECT_EQ(screen->edtAcceptGubun->text(), "11");
  // The acceptance kind is filled in but locked, together with its picker button.
  EXPECT_FALSE(screen->edtAcceptGubun->isEnabled());
  EXPECT_FALSE(screen->sbtAcceptGubun->isEnabled());
  EXPECT_EQ(screen->edtAreaGubun->text(), "36");
  EXPECT_EQ(screen->wlbAreaName->text(), "강원");
  EXPECT_EQ(screen->edtSignGubun->text(), "10");
  EXPECT_EQ(screen->wlbSignName->text(), "기명");
  EXPECT_EQ(screen->edtAcceptGubun1->text(), "10");
  EXPECT_EQ(screen->wlbAcceptName1->text(), "현장판매");
  EXPECT_TRUE(screen->rb_board->isChecked());
  EXPECT_EQ(screen->edtGuestGubun->text(), "");  // no member kind yet
  // The free kind stays closed until a free member kind such as 30 is chosen.
  EXPECT_FALSE(screen->edtGuestGubun11->isEnabled());
  EXPECT_EQ(screen->focusWidget(), screen->edtAcceptName);
}

TEST_F(NewRegistration, IdentificationNumberDerivesAgeClassAndSex) {
  search("");
  typeName("홍길동");
  // Six digits leave the focus in the field, so the seventh can be sent by itself to show that it
  // triggers the derivation.
  typeIdNo("900101");
  EXPECT_EQ(screen->lblAge->text(), "");  // six digits derive nothing yet
  QTest::keyClicks(screen->medIDNo, "1");
  EXPECT_EQ(screen->lblAge->text(), "36");
  EXPECT_EQ(screen->edt_daeso->text(), "1");
  EXPECT_EQ(screen->lblDaeSo->text(), "대인");
  EXPECT_EQ(screen->wlbMenu_Item4->text(), "대인");
  EXPECT_EQ(screen->edt_sex->text(), "1");
  EXPECT_EQ(screen->lblSex->text(), "남자");
  EXPECT_EQ(screen->medIDNo1->text(), "6");  // last digit of the season year
  EXPECT_EQ(screen->medIDNo2->text(), "00002");  // the demo season holds reception 00001
  // No previous season: first year, no club.
  EXPECT_EQ(screen->edt_YearCnt1->text(), "1");
  EXPECT_EQ(screen->edt_YearCnt10->text(), "0");
  EXPECT_EQ(screen->wlbMenu_Item6->text(), "1년");
  EXPECT_EQ(screen->edt_MjobDC1->text(), "0");
  EXPECT_EQ(screen->edtGuestGubun->text(), "");
  EXPECT_EQ(screen->focusWidget(), screen->edtTelNo);

  // A youth: member kind 88 with the youth name.
  typeIdNo("1005053");
  // In 1005053 the seventh digit 3 means a male born in the 2000s: 2026 - 2010 = 16.
  EXPECT_EQ(screen->lblAge->text(), "16");
  EXPECT_EQ(screen->edtGuestGubun->text(), "88");
  EXPECT_EQ(screen->wlbGuestName->text(), "청소년");
  EXPECT_EQ(screen->lblSex->text(), "남자");
  typeIdNo("1412314");
  EXPECT_EQ(screen->lblDaeSo->text(), "소인");
  EXPECT_EQ(screen->lblSex->text(), "여자");
  // The child's number also takes back the 88 that the youth's number had filled in.
  EXPECT_EQ(screen->edtGuestGubun->text(), "");
  // The digit after the birth date gives the century: born 1929 is an adult.
  typeIdNo("2912316");
  // Age is the difference of the years, 2026 - 1929 = 97, although a birthday on 31 December is
  // still to come on 14 December.
  EXPECT_EQ(screen->lblAge->text(), "97");
  EXPECT_EQ(screen->lblDaeSo->text(), "대인");
}

TEST_F(NewRegistration, TwoPreviousReceptionsAskTheCustomerLookup) {
  addReception("2025", "00011", "최연속", "8803031", "2", "010-3333-0002");
  addReception("2025", "00012", "최연속", "8803031", "3", "010-3333-0002");
  // The club is found by the applicant's name and number. The stored number has 13 digits, of
  // which the clerk types the first seven.
  fx.exec("INSERT INTO TMEMMEM (M_NAME, M_JUMIN, M_JOB, M_GUBUN) VALUES ('최연속', '8803031234567', '젤루 보드 동호회', '01')");
  search("");
  typeName("최연속");
  // Set inside the handler, since a handler that was never run would otherwise let its checks pass
  // unnoticed.
  bool asked = false;
  onModal([&](QDialog* d) {
    auto* lookup = qobject_cast<TfrmKBH050*>(d);
    ASSERT_NE(lookup, nullptr);
    asked = true;
    EXPECT_EQ(lookup->CurrentText(0), "최연속");
    // Enter on the grid accepts the current row, here the one with year count 3 and the telephone
    // ending in 0002.
    QTest::keyClick(lookup->rgrGrid->view(), Qt::Key_Return);
  });
  typeIdNo("8803031");
  EXPECT_TRUE(asked);
  EXPECT_EQ(screen->edt_juminchk->text(), "1");
  EXPECT_EQ(screen->edtTelNo->text(), "010-3333-0002");
  EXPECT_EQ(screen->edt_YearCnt1->text(), "4");  // last count + 1
  EXPECT_EQ(screen->edt_YearCnt10->text(), "3");
  EXPECT_EQ(screen->wlbMenu_Item7->text(), "젤루 보드 동호회");
  EXPECT_EQ(screen->edt_MjobDC1->text(), "1");
  // The lookup has already filled the telephone, so the focus goes past it to the e-mail field.
  EXPECT_EQ(screen->focusWidget(), screen->edtEmail);

  // The clerk declares a new customer instead: first year, the telephone asked again.
  onModal([](QDialog* d) {
    auto* lookup = static_cast<TfrmKBH050*>(d);
    QTest::mouseClick(lookup->ChkBox, Qt::LeftButton);
    QTest::keyClick(lookup, Qt::Key_F10);
  });
  typeIdNo("8803031");
  // "1" records that a previous customer was accepted, "0" that the clerk ticked the box for a new
  // one. The count, telephone and next focus follow from it.
  EXPECT_EQ(screen->edt_juminchk->text(), "0");
  EXPECT_EQ(screen->edt_YearCnt1->text(), "1");
  EXPECT_EQ(screen->edt_YearCnt10->text(), "0");
  EXPECT_EQ(screen->edtTelNo->text(), "");
  // A total of one for the whole test: accepting a previous customer did not ask this question.
  EXPECT_EQ(count("시즌권 신규 등록하시겠습니까?"), 1);
}

TEST_F(NewRegistration, CountsAreCappedAtFiveAndTenAsksTheLookup) {
  addReception("2025", "00011", "최연속", "8803031", "5");
  addReception("2025", "00012", "최연속", "8803031", "4");
  search("");
  typeName("최연속");
  onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_F10); });
  typeIdNo("8803031");
  // Either row leads to 5: 4 + 1 is 5, and 5 + 1 is held at the cap.
  EXPECT_EQ(screen->edt_YearCnt1->text(), "5");

  // Ten receptions are more than two: the lookup asks, the returning customer's count follows
  // (the previous count 10 is above 9).
  for (int i = 0; i < 10; ++i)
    addReception("2025", QStringLiteral("002%1").arg(i, 2, 10, QChar('0')), "강열번", "7707071", i == 0 ? "9" : "10");
  // A marker that no derivation produces, so the check below cannot pass on the 5 left by the
  // applicant before.
  screen->edt_YearCnt1->setText("x");
  typeName("강열번");
  bool asked = false;
  onModal([&](QDialog* d) {
    asked = true;
    QTest::keyClick(d, Qt::Key_F10);
  });
  typeIdNo("7707071");
  EXPECT_TRUE(asked);
  // Above 9 the cap of five no longer applies: 10 + 1 = 11.
  EXPECT_EQ(screen->edt_YearCnt1->text(), "11");
  EXPECT_EQ(screen->edt_YearCnt10->text(), "10");
}

// A lookup closed with Esc decides nothing, whatever the previous applicant answered and on a
// fresh screen alike: no count, no telephone emptied, no answer kept.
TEST_F(NewRegistration, ALookupClosedWithEscDecidesNothing) {
  // Both applicants get two receptions, because two are enough to open the lookup for each of
  // them.
  addReception("2025", "00011", "최연속", "8803031", "3", "010-3333-0002");
  addReception("2025", "00012", "최연속", "8803031", "3", "010-3333-0002");
  addReception("2025", "00021", "한이전", "7707071", "1", "010-7777-0001");
  addReception("2025", "00022", "한이전", "7707071", "1", "010-7777-0001");
  search("");
  struct Case {
    const char* before;  // the previous applicant's answer: "" none (a fresh screen), F10 "1", a tick "0"
  };
  for (const Case& c : {Case{""}, Case{"1"}, Case{"0"}}) {
    SCOPED_TRACE(c.before);
    // The first case has an empty text and skips the previous applicant, so the lookup meets a
    // screen on which nothing was answered.
    if (*c.before) {
      typeName("한이전");
      const bool tick = QString(c.before) == "0";
      onModal([tick](QDialog* d) {
        if (tick) QTest::mouseClick(static_cast<TfrmKBH050*>(d)->ChkBox, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_F10);
      });
      typeIdNo("7707071");
      // Makes sure the earlier answer really stands before testing that Esc drops it.
      ASSERT_EQ(screen->edt_juminchk->text(), c.before);
    }
    typeName("최연속");
    // Marker values: if Esc led to a count or emptied the telephone, one of them would change.
    screen->edt_YearCnt1->setText("x");
    screen->edtTelNo->setText("010-0000-0000");
    onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    typeIdNo("8803031");
    // The answer is emptied even when the applicant before left "1" or "0"; keeping it would apply
    // one person's answer to another.
    EXPECT_EQ(screen->edt_juminchk->text(), "");
    EXPECT_EQ(screen->edt_YearCnt1->text(), "x");
    EXPECT_EQ(screen->edtTelNo->text(), "010-0000-0000");
  }
}

TEST_F(NewRegistration, CurrentSeasonDuplicateIsAskedOnLeavingTheField) {
  search("");
  typeName("김시즌");  // the demo holds 김시즌 8505052 for season 2026
  // The seventh digit moves the focus on to the telephone: the field is left.
  fx.messages.answerNext(false);
  typeIdNo("8505052");
  EXPECT_EQ(count("신청자명 / 생년월일이 같습니다. 계속 하시겠습니까?"), 1);
  EXPECT_EQ(fx.messages.lastText(), "신청자명/ 생년월일 확인하세요");
  // No empties the number and returns the focus to it, so the clerk has to type it again.
  EXPECT_EQ(screen->medIDNo->Text(), "");
  EXPECT_EQ(screen->focusWidget(), screen->medIDNo);

  fx.messages.answerNext(true);
  typeIdNo("8505052");
  // The total includes the first question, so 2 means asked once more.
  EXPECT_EQ(count("신청자명 / 생년월일이 같습니다. 계속 하시겠습니까?"), 2);
  EXPECT_EQ(fx.messages.lastText(), "신청자명/ 생년월일 동일인으로 신규 등록합니다.");
  EXPECT_EQ(screen->medIDNo->Text(), "8505052");
  EXPECT_EQ(screen->focusWidget(), screen->edtTelNo);

  // A short number is questioned when the clerk leaves it; No empties it.
  typeIdNo("85050");
  fx.messages.answerNext(false);
  // Five digits do not move the focus by themselves; Tab is needed to leave the field and start
  // the check.
  QTest::keyClick(screen->medIDNo, Qt::Key_Tab);
  EXPECT_EQ(count("주민/사업자번호가 틀립니다. 계속 하시겠습니까?"), 1);
  EXPECT_EQ(screen->medIDNo->Text(), "");
}

// The fee check asks about the same holder only for a reception its holder still holds (live or
// suspended). Leaving the number asks about a live one only.
TEST_F(NewRegistration, OnlyAHeldReceptionOfTheSeasonAsksAboutTheSameHolder) {
  // Each state is checked at two moments: on leaving the number and at the fee button. "Y" is
  // questioned at both, "L" at the fee button alone, and "C", "T" and "N" at neither.
  const struct {
    const char* state;
    bool asked;
  } cases[] = {{"C", false}, {"T", false}, {"N", false}, {"L", true}, {"Y", true}};
  const QString question = "신청자명 / 생년월일이 같습니다. 계속 하시겠습니까?";
  int n = 0;
  for (const auto& c : cases) {
    // A name and number of its own for each state, so a reception from an earlier turn cannot
    // raise the question.
    const QString name = QStringLiteral("상태%1").arg(++n);
    const QString idNo = QStringLiteral("710101%1").arg(n);
    addReception("2026", QStringLiteral("0070%1").arg(n), name, idNo, "1");
    fx.exec("UPDATE KG220MS SET USE_YN = :S WHERE SEASON_YEAR = '2026' AND APPLICANT_NAME = :N", {{"S", c.state}, {"N", name}});
    search("");
    const bool live = QLatin1String(c.state) == QLatin1String("Y");
    // The message list is not cleared between states, so each state is measured from its own
    // starting count.
    const int start = count(question);
    // The answer is queued for "Y" alone. For the other states no question comes here, and the
    // queued answer would be left over for a later one.
    if (live) fx.messages.answerNext(true);
    typeName(name);
    typeIdNo(idNo);
    typeInto(screen->edtTelNo, "010-1234-5678");
    for (QLineEdit* field : {screen->edtGuestGubun, screen->edtRateGubun, screen->edtPrintGubun}) typeInto(field, "10");
    const int before = count(question);
    EXPECT_EQ(before - start, live ? 1 : 0) << c.state;
    if (c.asked) fx.messages.answerNext(true);
    click(screen->bbtRate);
    EXPECT_EQ(count(question) - before, c.asked ? 1 : 0) << c.state;
  }
}

TEST_F(NewRegistration, ResortMemberTakesLastSeasonsMemberKindOnLeaving) {
  addReception("2025", "00031", "김회원", "7501011", "1");  // kind 60 last season
  // The helper stores kind 60; 20 is set to show that the kind is read from last season's
  // reception.
  fx.exec("UPDATE KG220MS SET MEM_GUBUN = '20' WHERE ACCEPT_NO = '00031' AND SEASON_YEAR = '2025'");
  search("");
  typeName("김회원");  // resort member 2000012345 of the demo
  typeIdNo("7501011");
  EXPECT_EQ(screen->CustomerLookupMemberKind, "20");
  EXPECT_EQ(screen->edtGuestGubun->text(), "20");
  EXPECT_EQ(screen->wlbGuestName->text(), "창립회원");

  addReception("2025", "00032", "박해약", "6802022", "1");  // a cancelled membership
  // Empties the 20 of the member before, so that the empty field below shows that a cancelled
  // membership fills in nothing.
  screen->edtGuestGubun->clear();
  typeName("박해약");
  typeIdNo("6802022");
  EXPECT_EQ(count("해약된 회원입니다. 확인하세요."), 1);
  EXPECT_EQ(screen->edtGuestGubun->text(), "");
}

TEST_F(NewRegistration, NameSearchShowsTheReceptionLockedWithItsPhoto) {
  addReception("2026", "00005", "박사진", "8801012", "3", "010-5555-6666", jpegOf(Qt::darkCyan));
  addReception("2026", "00006", "박무사진", "8801012", "1");
  search("박사진");
  // The second reception's name has a syllable in between and does not match, so a single row is
  // found.
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  EXPECT_EQ(screen->rgrGrid->cell(0, 1), "접수");
  EXPECT_EQ(screen->rgrGrid->displayText(0, 19), "600,000");
  EXPECT_EQ(screen->edt_AcceptNo->text(), "00005");
  EXPECT_EQ(screen->edtAcceptName->text(), "박사진");
  EXPECT_EQ(screen->medIDNo->Text(), "8801012");
  EXPECT_EQ(screen->lblSex->text(), "여자");
  EXPECT_EQ(screen->edtTelNo->text(), "010-5555-6666");
  EXPECT_EQ(screen->edtGuestGubun->text(), "60");
  EXPECT_EQ(screen->wlbGuestName->text(), "일반");
  EXPECT_EQ(screen->edt_Season_No->text(), "6126000005");
  EXPECT_EQ(screen->edt_UnitAmt->Value(), 600000);
  EXPECT_EQ(screen->edt_DCAmt->Value(), 120000);
  // The ticket amount is the list price less the discount: 600,000 - 120,000 = 480,000.
  EXPECT_EQ(screen->wneSeasonTicketAmt->Value(), 480000);
  EXPECT_EQ(screen->wlbMenu_Item6->text(), "3년");
  // The reception is the holder's third year, so two years lie before it.
  EXPECT_EQ(screen->edt_YearCnt10->text(), "2");
  EXPECT_EQ(screen->edt_MjobDC1->text(), "1");
  // The code starts with member kind 60, and its last two digits are the year count 3 and the club
  // mark 1 checked above.
  EXPECT_EQ(screen->wlbMenu_Code->text(), "601020131");
  EXPECT_TRUE(screen->rb_ski->isChecked());
  // The search's registration defaults do not touch the reception on show.
  EXPECT_EQ(screen->edtGuestGubun->text(), "60");
  for (QWidget* locked : std::initializer_list<QWidget*>{screen->edtAcceptName, screen->medIDNo, screen->edtTelNo,
                                                         screen->edtGuestGubun, screen->sbtGuestGubun, screen->bbtRate,
                                                         screen->sbtMemberNo, screen->meoRemarks}) {
    EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
  }
  ASSERT_FALSE(screen->image2->pixmap().isNull());
  EXPECT_EQ(screen->image2->pixmap().size(), QSize(124, 138));
  EXPECT_FALSE(screen->mmo_Message->isVisible());
  EXPECT_FALSE(screen->HeldPhotoJpeg().isEmpty());

  // Optional: when the variable holds a file path, the screen is saved there as a picture for a
  // person to look at. Otherwise nothing is written.
  const QString shot = qEnvironmentVariable("ZELU_KGI150_SCREENSHOT");
  if (!shot.isEmpty()) {
    EXPECT_TRUE(screen->grab().save(shot));
  }

  // A reception without a photo shows the notice (a new search starts from search mode).
  press(Qt::Key_F8);
  search("박무사진");
  EXPECT_TRUE(screen->image2->pixmap().isNull());
  EXPECT_TRUE(screen->mmo_Message->isVisible());
  EXPECT_EQ(screen->mmo_Message->toPlainText(), "사진 파일이 \n존재하지\n않습니다.");
}

TEST_F(NewRegistration, AOneSyllableNameStartsANewRegistration) {
  // Types into the search field directly so that Enter itself starts the search.
  screen->edt_AppName->setFocus();
  typeText(screen->edt_AppName, "김");
  QTest::keyClick(screen->edt_AppName, Qt::Key_Return);  // Enter searches a name; finds 김시즌, but one
                                                          // syllable is only 2 bytes
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  EXPECT_EQ(screen->edt_AcceptNo->text(), "");
  // The emptied search name and the filled phase show that the screen went on to a new
  // registration, as it does for an empty search.
  EXPECT_EQ(screen->edt_AppName->text(), "");
  EXPECT_EQ(screen->edtChasu->text(), "30");
}

TEST_F(NewRegistration, SpringAndLateSeasonDefaults) {
  zelu::AppClock::set(QDateTime(QDate(2027, 3, 13), QTime(9, 0)));
  search("");
  EXPECT_EQ(screen->edtChasu->text(), "60");
  // Phase 60 fills in ticket, issue and free kind as well; the phase of the day before leaves the
  // ticket and free kinds empty.
  EXPECT_EQ(screen->edtRateGubun->text(), "10");
  EXPECT_EQ(screen->edtPrintGubun->text(), "10");
  EXPECT_EQ(screen->edtApplyGubun->text(), "10");
  EXPECT_EQ(screen->edtAcceptGubun1->text(), "10");
  EXPECT_EQ(screen->edtGuestGubun11->text(), "94");
  EXPECT_EQ(screen->wlbGuestName11->text(), "시즌권(스프링)");

  press(Qt::Key_F8);
  // One day before the spring phase begins, which pins the boundary between phases 50 and 60.
  zelu::AppClock::set(QDateTime(QDate(2027, 3, 12), QTime(9, 0)));
  search("");
  EXPECT_EQ(screen->edtChasu->text(), "50");
  EXPECT_EQ(screen->edtRateGubun->text(), "");
  EXPECT_EQ(screen->edtGuestGubun11->text(), "");
}

TEST_F(NewRegistration, CompanyTicketOnlyForFirstTimeBuyers) {
  search("");
  screen->edtRateGubun->setFocus();
  // Without an identification number the year count is still empty, and an empty count is not
  // taken for a first year.
  QTest::keyClicks(screen->edtRateGubun, "40");  // no count yet: refused
  EXPECT_EQ(fx.messages.lastText(), "직장3인권은 신규만 가능합니다. 확인하세요");
  EXPECT_EQ(screen->edtRateGubun->text(), "");
  EXPECT_EQ(screen->wlbRateGubunName->text(), "");
  typeName("홍길동");
  typeIdNo("9001011");  // count 1
  // Drops the refusal above, so the check for no messages covers the second entry alone.
  fx.messages.clear();
  screen->edtRateGubun->setFocus();
  QTest::keyClicks(screen->edtRateGubun, "40");
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(screen->wlbRateGubunName->text(), "직장3인권");
  EXPECT_EQ(screen->wlbMenu_Item1->text(), "직장3인권");
}

TEST_F(NewRegistration, CodePickersAndTheirFollowUps) {
  search("");
  // Member kind 37: ticket kind 10 and issue kind 10.
  onModal([](QDialog* d) {
    // The heading shows which code list the picker was opened for. The loop moves to the row of
    // code 37, and F10 takes it.
    auto* picker = static_cast<TfrmKXH010*>(d);
    EXPECT_EQ(picker->wlbHead->text(), "K0043");
    for (int r = 0; r < picker->cdsQuery.rowCount(); ++r)
      if (picker->cdsQuery.text(r, 0) == "37") picker->cdsQuery.setRecNo(r);
    QTest::keyClick(d, Qt::Key_F10);

  });
  QTest::keyClick(screen->edtGuestGubun, Qt::Key_F1);
  EXPECT_EQ(screen->edtGuestGubun->text(), "37");
  EXPECT_EQ(screen->wlbGuestName->text(), "회원동반");
  // Choosing member kind 37 fills in the ticket and issue kinds, so the clerk need not enter them.
  EXPECT_EQ(screen->edtRateGubun->text(), "10");
  EXPECT_EQ(screen->wlbRateGubunName->text(), "시즌권");
  EXPECT_EQ(screen->edtPrintGubun->text(), "10");
  EXPECT_FALSE(screen->edtGuestGubun11->isEnabled());

  // A free member kind opens the free kind and fills its defaults.
  screen->edtGuestGubun->setText("30");
  // The picker is closed without a choice, yet the rules for the code already in the field still
  // run. This lets the test set a code and see its effects without searching the list.
  onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  QTest::mouseClick(screen->sbtGuestGubun, Qt::LeftButton);
  EXPECT_TRUE(screen->edtGuestGubun11->isEnabled());
  EXPECT_EQ(screen->edtGuestGubun11->text(), "92");
  EXPECT_EQ(screen->wlbGuestName11->text(), "회원무료");

  // Cancelling with member kind 20 still empties ticket and issue kind and closes the free kind.
  screen->edtGuestGubun->setText("20");
  onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  QTest::mouseClick(screen->sbtGuestGubun, Qt::LeftButton);
  EXPECT_EQ(screen->edtRateGubun->text(), "");
  EXPECT_EQ(screen->edtPrintGubun->text(), "");
  EXPECT_EQ(screen->edtGuestGubun11->text(), "");
  EXPECT_FALSE(screen->edtGuestGubun11->isEnabled());

  // Ticket kind 20 with issue kind 10 is questioned.
  screen->edtRateGubun->setText("20");
  screen->edtPrintGubun->setText("10");
  onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  // The message is a warning: the issue kind stays at 10 afterwards.
  QTest::mouseClick(screen->sbtPrintGubun, Qt::LeftButton);
  EXPECT_EQ(fx.messages.lastText(), "권종과 발권이 다릅니다.");
  EXPECT_EQ(screen->edtPrintGubun->text(), "10");

  // Ticket kind 50 opens the issue-kind picker right away.
  int pickers = 0;
  onModal([&](QDialog* d) {
    ++pickers;
    auto* picker = static_cast<TfrmKXH010*>(d);
    for (int r = 0; r < picker->cdsQuery.rowCount(); ++r)
      if (picker->cdsQuery.text(r, 0) == "50") picker->cdsQuery.setRecNo(r);
    // Registered from inside the first handler, before F10 closes the ticket picker, because the
    // issue picker follows at once and would otherwise wait with nobody to close it.
    onModal([&](QDialog* issue) {
      ++pickers;
      EXPECT_EQ(static_cast<TfrmKXH010*>(issue)->wlbHead->text(), "K0032");
      QTest::keyClick(issue, Qt::Key_Escape);
    });
    QTest::keyClick(d, Qt::Key_F10);
  });
  QTest::mouseClick(screen->sbtRateGubun, Qt::LeftButton);
  // Both pickers must have been opened by the one click.
  EXPECT_EQ(pickers, 2);
  EXPECT_EQ(screen->edtRateGubun->text(), "50");

  // F1 does nothing in the phase field and opens the member lookup from the member number.
  QTest::keyClick(screen->edtChasu, Qt::Key_F1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  bool memberLookup = false;
  // The form's type tells this lookup from an ordinary code picker. The result is kept in a flag
  // and checked after the dialog has closed.
  onModal([&](QDialog* d) {
    memberLookup = qobject_cast<TfrmKGH031*>(d) != nullptr;
    QTest::keyClick(d, Qt::Key_Escape);
  });
  QTest::keyClick(screen->edtMemberNo, Qt::Key_F1);
  EXPECT_TRUE(memberLookup);
  EXPECT_EQ(screen->focusWidget(), screen->medIDNo);  // a cancelled lookup
}

TEST_F(NewRegistration, MemberLookupFillsTheApplicantOrRefusesAHolder) {
  search("");
  // Queues the steps for the next lookup: type the name, search with Enter, and take the row with
  // a second Enter. It must be called before the click that opens the lookup.
  const auto pick = [](const QString& name) {
    onModal([name](QDialog* d) {
      auto* lookup = static_cast<TfrmKGH031*>(d);
      typeText(lookup->edtMemberNo, name);
      QTest::keyClick(lookup->edtMemberNo, Qt::Key_Return);
      QTest::keyClick(lookup->rgrGrid->view(), Qt::Key_Return);
    });
  };
  pick("김회원");
  QTest::mouseClick(screen->sbtMemberNo, Qt::LeftButton);
  EXPECT_EQ(screen->edtMemberNo->text(), "2000012345");
  EXPECT_EQ(screen->edtAcceptName->text(), "김회원");
  EXPECT_EQ(screen->wlbMemberName->text(), "김회원");
  EXPECT_EQ(screen->medIDNo->Text(), "7501011");
  EXPECT_EQ(screen->edtGuestGubun->text(), "30");
  EXPECT_EQ(screen->wlbGuestName->text(), "마스터");
  EXPECT_EQ(screen->edtTelNo->text(), "010-2345-6789");
  EXPECT_EQ(screen->medZipCode->Text(), "25440");
  EXPECT_EQ(screen->edtAddress2->text(), "101동 201호");
  // Filling the number from the lookup derives the age just as typing it does: 2026 - 1975 = 51.
  EXPECT_EQ(screen->lblAge->text(), "51");

  // A member holding this season's ticket: nothing of him is filled in.
  press(Qt::Key_F8);
  search("");
  // The last argument ties the reception to the member's number, which is what marks him as a
  // holder this season.
  addReception("2026", "00009", "박해약", "6802022", "1", "010-1", {}, "2000012346");
  pick("박해약");
  QTest::mouseClick(screen->sbtMemberNo, Qt::LeftButton);
  EXPECT_EQ(fx.messages.lastText(), "이미 시즌권으로 등록되어 있는 회원번호입니다.");
  EXPECT_EQ(screen->edtMemberNo->text(), "");
  EXPECT_EQ(screen->edtAcceptName->text(), "");
  EXPECT_EQ(screen->medIDNo->Text(), "");
  // The refusal comes first: although this membership is cancelled too, that notice is not shown.
  EXPECT_EQ(count("해약된 회원입니다."), 0);
}

TEST_F(NewRegistration, PhotoButtonAndCancel) {
  search("");
  const QString file = QDir(fx.testDb().folder()).filePath("holder.jpg");
  {
    // The inner block closes the file before the dialog opens, so the picture is completely
    // written when the screen loads it.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(jpegOf(Qt::darkRed));
  }
  onModal([file](QDialog* d) {
    auto* dialog = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    // The clerk types the file's path into the name field.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(file);
    // QFileDialog makes done() protected; calling it through QDialog is allowed and, as it is
    // virtual, still runs the file dialog's version.
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
  });
  QTest::mouseClick(screen->bbt_Photo_Reg, Qt::LeftButton);
  EXPECT_EQ(screen->image2->pixmap().size(), QSize(124, 138));
  // The screen holds the picture at twice the width and height of the one displayed: 248 × 276
  // against 124 × 138.
  EXPECT_EQ(screen->HeldPhoto().size(), QSize(248, 276));
  EXPECT_FALSE(screen->HeldPhotoJpeg().isEmpty());

  // F8 abandons the registration: the photo and default codes are cleared and the search name can
  // be edited again.
  press(Qt::Key_F8);
  EXPECT_FALSE(screen->edtAcceptName->isEnabled());  // back in search mode
  EXPECT_TRUE(screen->edt_AppName->isEnabled());
  EXPECT_FALSE(screen->medYear->isEnabled());
  EXPECT_TRUE(screen->image2->pixmap().isNull());
  EXPECT_EQ(screen->edtChasu->text(), "");
}

TEST(NewRegistrationScreen, RegisteredForTheMenuAndStartUp) {
  // The screen factory has to be filled first. The screen is then found both by its program code
  // and by its form class.
  RegisterRegistrationScreens();
  EXPECT_TRUE(ScreenFactory::hasProgram("KGI150"));
  EXPECT_TRUE(ScreenFactory::hasFormClass("TfrmKGI150"));
}

}  // namespace

namespace kgi150test {
// The entry panel shows a found reception whatever reception was shown before: rows of other
// change kinds, photos, clubs and member numbers, each reached from every other.
TEST_F(NewRegistration, AFoundReceptionShowsNothingOfTheRowBefore) {
  // The three rows differ on purpose: the first has a photo and member number, the second remarks
  // and equipment, the third no zip code or area. A field the screen forgot to clear would keep
  // the value of another row.
  addReception("2026", "00021", "변경행", "8803031", "3", "010-3333-0001", zelu::test::PictureBytes(Qt::darkGreen, "JPG"), "0012345678");
  addReception("2026", "00022", "변경행", "8803031", "1", "010-3333-0002");
  addReception("2026", "00023", "변경행", "8803031", "2", "010-3333-0003");
  fx.exec("UPDATE KG220MS SET APP_GUBUN = '20', REMARKS = '재발급 메모', EQUIPMENT = '2' WHERE ACCEPT_NO = '00022'");
  fx.exec("UPDATE KG220MS SET APP_GUBUN = '30', ZIP_CODE = NULL, AREA_NAME = NULL WHERE ACCEPT_NO = '00023'");
  search("변경행");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 3);
  // The helper moves through the rows with the given function and returns a text of what was left
  // over; an empty text means each row looked the same whichever row came before.
  EXPECT_EQ(zelu::test::PanelsLeftFromThePreviousRow(screen->panEntry, 3, [&](int r) { screen->rgrGrid->setCurrentCell(r, 0); }),
            "");
}
}  // namespace kgi150test
