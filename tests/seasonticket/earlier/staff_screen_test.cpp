// KGI360 driven as the clerk drives it on the demo's staff tickets of issue year 2016 (직원1
// paid in two lines with a cash receipt, card and photo; 직원2 internet; 직원3 suspended; 직원4
// in state "D"; 직원5 closed), beside a KG220MS reception 2016/00012 that nothing may touch.
// Both backends.
#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/report/printerservice.h"
#include "platform/reportviewer/rdviewer40.h"
#include "seasonticket/reception/changecode.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/seasonticket/earlier/entryfixture.h"

using earliertest::EntryScreen;
using zelu::test::TestBackend;
using Form = RegistrationFamilyForm;

namespace {

// Each test starts with KGI360 open on fresh demo data. Most open the form again between steps so
// that codes, locks and typed text of one step do not reach the next.
class StaffScreen : public ::testing::TestWithParam<TestBackend> {
 protected:
  StaffScreen() : e(GetParam()) {}
  void SetUp() override {
    e.start();
    ZELU_REQUIRE_DATA_MODULE(e.fx);
    // Same year, number and name as the staff ticket of 직원1, so a search or write that strays to
    // the other pair finds a row to hit. Inserted before the form opens.
    e.fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, REMARKS) "
              "VALUES ('2016', '00012', 'Y', '20160101', '직원1', '다른 표')");
    e.fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, ACCEPT_DATE) "
              "VALUES ('2016', '00012', 'Y', '110', 1, '20160101')");
    e.open("KGI360");
  }
  // The watched cells of the other pair as one text. The window count at the end is the number of
  // joined rows, so an added or removed row changes the text even when the first row stays the
  // same.
  QString otherPair() {
    return e.fx.scalar("SELECT A.USE_YN || A.ACCEPT_DATE || A.REMARKS || B.SALE_YN || B.ACCEPT_DATE || "
                       "COUNT(*) OVER () FROM KG220MS A JOIN KG210MS B ON A.SEASON_YEAR = B.SEASON_YEAR "
                       "AND A.ACCEPT_NO = B.ACCEPT_NO WHERE A.SEASON_YEAR = '2016'");
  }
  // Enters the code before the search, as the clerk does. The ASSERT leaves this helper alone; a
  // calling test runs on after a failure here.
  void showWithCode(const QString& code) {
    e.screen->edtSelect->setText(code);
    e.search(QStringLiteral("직원1"));
    ASSERT_EQ(e.p->edt_AcceptNo->text(), "00012");
  }
  // Clears the recorder first, so texts() afterwards holds the boxes of this click and no earlier
  // ones.
  void press() {
    e.fx.messages.clear();
    e.screen->bbtipgum->click();
    EXPECT_FALSE(e.fx.db().inTransaction());
  }
  // Looks a control up by object name and gives null for an unknown one. The callers use the
  // result unchecked, so the names in the lock table must match the form.
  QWidget* child(const char* name) { return e.screen->findChild<QWidget*>(QString::fromLatin1(name)); }

  EntryScreen e;
};

TEST_P(StaffScreen, FixedYearSearchOfThePairAndTheShownTicket) {
  Form* s = e.screen.get();
  EXPECT_EQ(s->medYear->Text(), "2016");
  EXPECT_FALSE(s->medYear->isEnabled());
  EXPECT_TRUE(s->btnMinus->isHidden());
  EXPECT_TRUE(s->btnPlus->isHidden());
  for (QPushButton* b : {s->bbtAdd, s->bbtipgum, s->bbtPrint, s->bbtCancel, s->bbtClose}) EXPECT_FALSE(b->isHidden());
  for (QPushButton* b : {s->bbtSave, s->bbtDelete, s->bbtNewReg, s->bbtPreview, s->bbtipgum1})
    EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();

  e.search(QStringLiteral("직원"));
  QStringList rows;
  // Joins number, state and pay code of a row: "00012", "Y" and "110" give "00012Y110". 직원1 takes
  // two rows for two payment lines, the closed 직원5 shows its "C" and "N" rows, and 00015, the
  // ticket in state "D", is not listed.
  for (int r = 0; r < s->rgrGrid->rowCount(); ++r)
    rows << s->rgrGrid->cell(r, Form::colAcceptNo) + s->rgrGrid->cell(r, Form::colUseYn) +
                s->rgrGrid->cell(r, Form::colPayCode);
  EXPECT_EQ(rows, (QStringList{"00012Y110", "00012Y120", "00013Y110", "00014L110", "00016C110", "00016N110"}));
  ASSERT_EQ(s->rgrGrid->columnCount(), 44);
  // Column 43 is the last of the 44, counted from 0.
  EXPECT_EQ(s->rgrGrid->column(43).fieldName().toUpper(), "ROWID");
  // The grid keeps the whole number, while the panel below shows its first seven digits.
  EXPECT_EQ(s->rgrGrid->cell(0, Form::colIdNo), "8203031234567");
  EXPECT_EQ((QStringList{s->rgrGrid->cell(0, Form::colTaxGubun), s->rgrGrid->cell(0, Form::colTaxPhone),
                         s->rgrGrid->cell(0, Form::colTaxComGubun), s->rgrGrid->cell(0, Form::colTaxPrintYn)}),
            (QStringList{"1", "010-3600-0012", "1", "Y"}));
  // The first row shown: seven digits, locked; the cash receipt with its code names; the photo of KG320MS.
  RegistrationPanel* p = e.p;
  EXPECT_EQ(p->medIDNo->Text(), "8203031");
  EXPECT_FALSE(p->medIDNo->isEnabled());
  EXPECT_EQ((QStringList{p->edtTaxGubun->text(), p->wlbTaxGubunName->text(), p->edtTaxComGubun->text(),
                         p->wlbTaxComGubunName->text(), p->edtTaxPhone->toPlainText(), p->edtTaxPrintYN->text()}),
            (QStringList{"1", "휴대폰", "1", "개인", "010-3600-0012", "Y"}));
  EXPECT_FALSE(p->GroupBox4->isHidden());
  EXPECT_FALSE(p->HeldPhoto().isNull());
  // Saves a picture of the form when the variable names a directory. Both backends write the same
  // file, so the later run replaces the earlier.
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    s->grab().save(dir + "/kgi360.png");

  // Cancelled, then a short text starts a new registration: nothing of the row shown stays, its
  // cash receipt neither.
  e.press(Qt::Key_F8);
  e.search(QStringLiteral("직"));
  EXPECT_EQ(s->rgrGrid->rowCount(), 0);
  EXPECT_EQ(p->edt_AcceptNo->text(), "");
  // QStringList(6) is six empty strings, one for each box of the cash receipt.
  EXPECT_EQ((QStringList{p->edtTaxGubun->text(), p->wlbTaxGubunName->text(), p->edtTaxComGubun->text(),
                         p->wlbTaxComGubunName->text(), p->edtTaxPhone->toPlainText(), p->edtTaxPrintYN->text()}),
            QStringList(6));

  // The year follows its setting, never the clock.
  zelu::AppClock::set(QDateTime(QDate(2031, 3, 1), QTime(9, 0)));
  // Opened again so that the year is worked out anew under the moved clock; a year taken from the
  // clock would read 2031.
  e.open("KGI360");
  EXPECT_EQ(e.screen->medYear->Text(), "2016");
  // WriteOnly truncates, so the file holds this one setting afterwards. AppPath is joined without
  // a separator and must end in one.
  QFile ini(AppPath + "ZELU_K.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[CONFIG]\nSTAFF_SEASON_YEAR=2017\n");
  // Closed before the form opens, so that the text is on disk when the setting is read.
  ini.close();
  e.open("KGI360");
  EXPECT_EQ(e.screen->medYear->Text(), "2017");
  EXPECT_FALSE(e.screen->medYear->isEnabled());
}

TEST_P(StaffScreen, LocksOfTheStaffCodes) {
  // Whether a control is enabled under code 15 and under code 75. The reception date, for
  // instance, is open under 15 and locked under 75, and the print flag is the reverse.
  struct Lock {
    const char* control;
    bool open15, open75;
  };
  const Lock locks[] = {
      {"medAcceptDate", true, false}, {"meoRemarks", true, true},     {"meoRemarks1", true, true},
      {"edtMemberNo", false, false},  {"edtAcceptName", false, false}, {"medIDNo", false, false},
      {"edtTelNo", false, false},     {"medZipCode", false, false},    {"edtAddress2", false, false},
      {"edtRateGubun", false, false}, {"edtPrintGubun", false, false}, {"edtAcceptGubun", false, false},
      {"edtAcceptGubun1", false, false}, {"bbtRate", false, false},    {"edt_Print_YN", false, true},
  };
  for (const char* code : {"15", "75"}) {
    SCOPED_TRACE(code);
    // A new form for each code, so no lock set by the one before can linger.
    e.open("KGI360");
    showWithCode(code);
    for (const Lock& l : locks)
      EXPECT_EQ(child(l.control)->isEnabled(), QString(code) == "15" ? l.open15 : l.open75) << l.control;
    for (const char* hidden : {"bbtipgum1"}) EXPECT_TRUE(child(hidden)->isHidden());
    EXPECT_TRUE(e.p->Label31->isHidden());
  }
  // Code 70 offers no ticket cancellation here.
  e.open("KGI360");
  showWithCode("70");
  EXPECT_TRUE(e.screen->bbtipgum1->isHidden());
}

TEST_P(StaffScreen, ModificationWritesOnlyTheStaffPair) {
  // Taken before the first press and compared at the end, after all the codes have run.
  const QString other = otherPair();
  // Codes 15 and 75 with no reception shown: the error, nothing written.
  for (const char* code : {"15", "75"}) {
    e.openEmpty("KGI360");
    e.screen->edtSelect->setText(code);
    press();
    EXPECT_EQ(e.texts(), QStringList{changecode::kMsgNoReception}) << code;
    // Counts rows with an update stamp, and the next check counts cards without any stamp. Both
    // need untouched demo data, so this loop has to run before the modifications below.
    EXPECT_EQ(e.fx.scalar("SELECT COUNT(*) FROM KG320MS WHERE U_DATE IS NOT NULL"), "0");
    EXPECT_EQ(e.fx.scalar("SELECT COUNT(*) FROM BB020MS WHERE RF_NUMBER LIKE 'RF360%' AND U_DATE IS NULL "
                          "AND I_DATE IS NULL"), "2");
  }
  // Code 15: the date and notes of the shown row, the date of its lines.
  e.open("KGI360");
  showWithCode("15");
  // Typed after the search, because showing a row fills these fields.
  e.p->medAcceptDate->setText("20161224");
  e.p->meoRemarks->setPlainText("날짜 고침");
  press();
  EXPECT_EQ(e.texts(), QStringList{"정상적으로 처리 하였습니다."});
  EXPECT_EQ(e.fx.scalar("SELECT ACCEPT_DATE || REMARKS FROM KG320MS WHERE ACCEPT_NO = '00012'"), "20161224날짜 고침");
  EXPECT_EQ(e.fx.scalar("SELECT COUNT(*) FROM KG310MS WHERE ACCEPT_NO = '00012' AND ACCEPT_DATE = '20161224'"), "2");
  // Code 75: the card alone.
  e.open("KGI360");
  showWithCode("75");
  // The text of this label ends up as the card's REASON, as the "N양도취소" below shows.
  e.screen->wlbSelectName->setText("양도취소");
  press();
  EXPECT_EQ(e.fx.scalar("SELECT USE_YN || REASON FROM BB020MS WHERE RF_NUMBER = 'RF36000012'"), "N양도취소");
  // The ticket itself stays in use and printed, so code 70 can still close it afterwards.
  EXPECT_EQ(e.fx.scalar("SELECT USE_YN || PRINT_YN FROM KG320MS WHERE ACCEPT_NO = '00012'"), "YY");
  // Code 70: the reversal lines keep their pay codes; the fee, 20000, is charged once.
  e.open("KGI360");
  showWithCode("70");
  press();
  // Two reversing lines whose fees add up to 20000. On KGI180 the reversing lines of this code
  // show pay code 115; here they keep 110 and 120, and the filter on the pay codes checks that.
  EXPECT_EQ(e.fx.scalar("SELECT COUNT(*) || '/' || SUM(CHANGE_FEE) FROM KG310MS WHERE ACCEPT_NO = '00012' "
                        "AND SALE_YN = 'N' AND PAY_CODE IN ('110', '120')"),
            "2/20000");
  EXPECT_EQ(e.fx.scalar("SELECT COUNT(*) FROM KG320MS WHERE ACCEPT_NO = '00012' AND USE_YN IN ('C', 'N')"), "2");
  EXPECT_EQ(otherPair(), other);
}

TEST_P(StaffScreen, EntryExitCheckMemberAndConsecutivePurchases) {
  // Leaving seven digits asks; Yes switches to the business layout.
  e.openEmpty("KGI360");
  // The answer is queued beforehand, because the question comes up while the focus is moving and
  // the test cannot answer it then.
  e.fx.messages.answerNext(true);
  e.p->medIDNo->setFocus();
  // Puts the caret at the start of the mask, so that the typed digits fill it from the first
  // place.
  QTest::keyClick(e.p->medIDNo, Qt::Key_Home);
  zelu::test::typeText(e.p->medIDNo, "8203031");
  // Moving the focus away sets off the exit check of the field.
  e.p->edtTelNo->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(e.texts(), QStringList{"주민/사업자번호가 틀립니다. 계속 하시겠습니까?"});
  EXPECT_EQ(e.p->medIDNo->EditMask(), "999-99-99999;0; ");

  // A member with a 13-digit identification fills seven digits, which derive.
  e.fx.exec("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, ID_NO) VALUES ('M3601', '박직원', "
            "FN_ZA010MS_03('1401014234567'))");
  // The staff tickets of the previous season (2025) count the consecutive purchase.
  e.fx.exec("INSERT INTO KG320MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, YEAR_CHASU) "
            "VALUES ('2025', '00001', 'Y', '박직원', FN_ZA010MS_03('1401014'), '3')");
  // A new form, since the one above is left in the business layout.
  e.openEmpty("KGI360");
  // Setting the text is enough to fetch the member. The seventh digit of 1401014 is 4, which
  // stands for a woman, hence 여자 below.
  e.p->edtMemberNo->setText("M3601");
  EXPECT_EQ(e.p->medIDNo->Text(), "1401014");
  EXPECT_EQ(e.p->edt_daeso->text(), "2");
  EXPECT_EQ(e.p->lblSex->text(), "여자");
  // Last season's ticket holds YEAR_CHASU 3, so this one is the fourth: 3 + 1 = 4. It is found by
  // the seven digits, which is how that row stores its number.
  EXPECT_EQ(e.p->edt_YearCnt1->text(), "4");
  EXPECT_EQ(e.p->edt_Use_YN->text(), "Y");
}

TEST_P(StaffScreen, PrintSendsTheSheetOfTheShownTicket) {
  using zelu::report::TRdviewer40;
  zelu::test::ReportStub stub;
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  // The settings point the form at the stub, so they are written before the form is opened again
  // below.
  ASSERT_TRUE(stub.writeSettings(AppPath));
  QTemporaryDir out;
  zelu::report::PrinterService::instance().setOutputFile(out.filePath("kgs161.pdf"));
  // The printer service is shared by the whole process. The guard resets its output file even when
  // an ASSERT leaves the test early, and does so before the temporary directory is removed.
  const auto resetPrinter = qScopeGuard([] { zelu::report::PrinterService::instance().setOutputFile({}); });

  const auto print = [&] {
    // The spy exists before the click so that it is connected in time. wait() looks for a signal
    // arriving after the click has returned, and gives up after ten seconds.
    QSignalSpy printed(e.screen->Rdviewer401, &TRdviewer40::printFinished);
    e.screen->bbtPrint->click();
    ASSERT_TRUE(printed.wait(10000));
  };
  // The first print has no ticket shown: the sheet is still requested, with the year filled in and
  // the other arguments empty.
  e.openEmpty("KGI360");
  print();
  e.press(Qt::Key_F8);
  e.search(QStringLiteral("직원1"));
  print();
  const auto requests = stub.requests();
  ASSERT_EQ(requests.size(), 2);
  EXPECT_EQ(requests[0].path, "/report/영업회계관리/KGS161.mrd");
  // The arguments are year, reception number, name and state, each in square brackets.
  EXPECT_EQ(requests[0].options, "/rp [2016] [] [][] /rwait");
  EXPECT_EQ(requests[1].options, "/rp [2016] [00012] [직원1][Y] /rwait");

  // Brackets delimit the arguments, so a name containing them cannot be passed on. The message
  // quotes the name, and the count of requests stays at 2.
  e.p->edtAcceptName->setText("직원[1]");
  e.fx.messages.clear();
  e.screen->bbtPrint->click();
  EXPECT_TRUE(e.fx.messages.lastText().contains("직원[1]"));
  EXPECT_EQ(stub.requests().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, StaffScreen, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
