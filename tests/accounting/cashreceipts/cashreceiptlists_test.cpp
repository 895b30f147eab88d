// The cash-receipt lists on one fixture: cash lines of three days, receipts written by the
// deposit posting (numbers protected), a closed place, a bill printed twice. KAS055 per place
// with its detail on each row change, KAS056 per day with the difference, KAS057 in both
// modes, the server reports' option texts, and FN_GET_UPJANG_NAME. Both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include "accounting/cashreceipts/kas055.h"
#include "accounting/cashreceipts/kas057.h"
#include "platform/core/appclock.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/reportviewer/rdviewer40.h"
#include "seasonticket/posting/salesposting.h"
#include "shell/screenfactory.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/shell/datamodule_fixture.h"

// Builds one set of cash sales and cash receipts and reads it through three list screens and the
// SQL function that names a place. cash() inserts payment lines directly, while receipt() goes
// through the posting code, so protected numbers and issue times are stored as that code stores
// them. Tests open a screen, set a period, click search and compare cells and footers as joined
// text. Searches in KAS055 and KAS056 also request a report; the tests direct it to a local stub
// and wait for it with a signal spy created before the click.
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class CashReceiptLists : public ::testing::TestWithParam<TestBackend> {
 protected:
  CashReceiptLists() : fx(GetParam()) {}
  void SetUp() override {
    // Tests replace and destroy their only window, which by default would make Qt quit the
    // application.
    QApplication::setQuitOnLastWindowClosed(false);
    // The default periods of the screens are counted from this day: KAS055 opens on 20261220,
    // KAS057 on the week from 20261213 to 20261220.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    // Card numbers are personal data: the workstation's key, as the program sets it.
    fx.db().setPersonalDataKey(zelu::test::TestDatabase::testKey());
    // Reopened after the key is set, so that the receipts below are written on a connection that
    // has it.
    fx.db().close();
    ASSERT_TRUE(fx.db().open());
    RegisterScreensUnderTest();
    // Place 3020 is closed and has a receipt but no cash line, so the lists must show a place that
    // only the receipts know.
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1001', '리조트 프런트', 'Y'), "
            "('3010', '스키 렌탈', 'Y'), ('3020', '구 매점', 'N')");
    // Only place 1001 has terminals; the terminal column of 3010 therefore stays empty in the
    // detail.
    fx.exec("INSERT INTO JA010DT (UPJANG_CODE, POS_NO, CARD_TID) VALUES ('1001', '01', 'T100100001'), "
            "('1001', '02', 'T100100002')");
    cash("20261215", "1001", "0100", 7000);  // before the period
    cash("20261216", "1001", "0101", 55000);
    cash("20261216", "1001", "0102", 33000);
    cash("20261216", "3010", "0201", 40000);
    cash("20261217", "1001", "0103", 120000);
    cash("20261218", "3010", "0202", 25000);
    // Sits on the same bill as a cash line. If it were counted, place 1001 would show 307,999
    // instead of 208,000.
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
            "VALUES ('20261216', '1001', '01', '0101', 'Y', '120', 2, 99999)");  // a card line
    // The payer's number and the additional number are equal in some receipts and differ in others
    // ("7777", "5555"), so a search can hit the second one alone. The hours 10 to 13 give each
    // receipt its own issue time.
    receipt("20261216", "1001", "0101", 55000, "01012345678", "01012345678", "50160001", "20261216", 10);
    receipt("20261217", "1001", "0103", 120000, "01098765432", "7777", "50170001", "20261217", 11);
    // Sold on the 16th and approved on the 17th, which separates a search by sales date from one
    // by approval date.
    receipt("20261216", "3010", "0201", 40000, "1234567890", "1234567890", "50160002", "20261217", 12);
    receipt("20261217", "3020", "0001", 8000, "01055556666", "5555", "50170002", "20261218", 13);
    // Bill 0103 was printed twice; bills 0101 and 0201 once (their counters "0" and "00").
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_QTY, SALE_AMT, "
            "SET_MENU_BILL_SEQ) VALUES ('20261217', '1001', '01', '0103', 1, 'Y', 1, 120000, '2'), "
            "('20261216', '1001', '01', '0101', 1, 'Y', 1, 55000, '0'), "
            "('20261216', '3010', '01', '0201', 1, 'Y', 1, 40000, '00')");
  }
  // Runs pending deleteLater() calls while the fixture still exists, since no event loop does so
  // between tests.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Each line is the first payment of its bill at POS 01 with pay code 110, the code the lists
  // count as cash.
  void cash(const char* date, const char* place, const char* bill, qint64 amount) {
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
            "VALUES (:D, :U, '01', :B, 'Y', '110', 1, :A)",
            {{"D", date}, {"U", place}, {"B", bill}, {"A", amount}});
  }
  // A cash receipt as the deposit posting writes it, at hh:00 of the day.
  void receipt(const QString& date, const QString& place, const QString& bill, qint64 amount, const QString& id,
               const QString& track, const QString& agreeNo, const QString& agreeDate, int hour) {
    // The posting takes the issue time from the application clock, so the clock is moved to the
    // receipt's day and hour: hour 10 on the 16th later reads 2026-12-16 10:00:00.
    zelu::AppClock::set(QDateTime(QDate::fromString(date, "yyyyMMdd"), QTime(hour, 0)));
    TPaymentLine line;
    line.Amount = amount;
    line.CardNo = id;
    line.TrackData = track;
    line.ApprovalNo = agreeNo;
    line.ApprovalDate = agreeDate;
    seasonpos::PosBill posBill{date, place, bill};
    seasonpos::WriteCashReceiptApproval(fx.db(), posBill, 1, line);
    // Put back at once; otherwise the next screen would take its default period from the receipt's
    // day.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
  }
  // The cast is unchecked, so T must be the class behind the id or a base of it. The fixture owns
  // the new screen, and a screen opened earlier is destroyed only after the new one has been
  // created.
  template <class T>
  T* open(const char* id) {
    auto* s = static_cast<T*>(ScreenFactory::createProgram(QString::fromLatin1(id)));
    screen.reset(s);
    s->resize(1024, 768);
    s->show();
    QApplication::setActiveWindow(s);
    // Later checks ask which widget has the focus, and that needs an active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(s));
    fx.messages.clear();
    return s;
  }
  // Without a column list all columns are taken. The list is passed by value because it is filled
  // in here.
  static QStringList rows(const zelu::grid::Grid* grid, QList<int> cols = {}) {
    if (cols.isEmpty())
      for (int c = 0; c < grid->columnCount(); ++c) cols << c;
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c : cols) cells << grid->cell(r, c);
      out << cells.join('|');
    }
    return out;
  }
  // Gives one entry per column, an empty one where the footer has no text, so a total in the wrong
  // column is noticed too.
  static QStringList footers(zelu::grid::Grid* grid) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c) out << grid->footerText(c);
    return out;
  }
  // Points the report requests at a stub server.
  void useStub(const zelu::test::ReportStub& stub) {
    // CONNECT carries the address the stub reports for itself. Every test that uses it writes it
    // before opening a screen.
    fx.writeIni("[REPORT]\nHOST=rpt.zelu.local\nCONNECT=" + stub.address().toUtf8() + "\n");
  }

  // A line the list shows for 16 to 18 December, and its cash footer, with the report shown.
  struct ListLine {
    const char* program;
    // Written as rows() joins a whole grid row, with empty cells included.
    const char* line;
    const char* total;  // the cash column's footer
    int column;
  };
  void expectLine(const ListLine& c) {
    SCOPED_TRACE(c.program);
    // Opened through the base class, whose members are enough for the steps KAS055 and KAS056 have
    // in common.
    auto* s = open<TCashBillSummary>(c.program);
    s->medDateFrom->setText("20261216");
    s->medDateTo->setText("20261218");
    // Created before the click, so that the end of the report cannot be missed.
    QSignalSpy shown(s->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    s->bbtSearch->click();
    // Looks for one line only; on failure the whole list is printed.
    EXPECT_TRUE(rows(s->rgrGrid).contains(QString::fromUtf8(c.line))) << rows(s->rgrGrid).join('\n').toStdString();
    EXPECT_EQ(s->rgrGrid->footerText(c.column), c.total);
    // Waits up to ten seconds, so the request is finished before the next screen replaces this one
    // or the stub goes out of scope.
    EXPECT_TRUE(shown.wait(10000));
  }

  // Declared first and destroyed last, so the database outlives the screen.
  zelu::test::DataModuleFixture fx;
  std::unique_ptr<QWidget> screen;
};

TEST_P(CashReceiptLists, UpjangNameFunctionNamesPlacesInUseAndClosedAndNothingElse) {
  EXPECT_EQ(fx.scalar("SELECT FN_GET_UPJANG_NAME('1001')"), "리조트 프런트");
  EXPECT_EQ(fx.scalar("SELECT FN_GET_UPJANG_NAME('3020')"), "구 매점");
  // COALESCE turns an SQL NULL into the text "NULL", which keeps it apart from an empty name. An
  // unknown code and a NULL code must both end there.
  EXPECT_EQ(fx.scalar("SELECT COALESCE(FN_GET_UPJANG_NAME('9999'), 'NULL')"), "NULL");
  EXPECT_EQ(fx.scalar("SELECT COALESCE(FN_GET_UPJANG_NAME(NULL), 'NULL')"), "NULL");
}

TEST_P(CashReceiptLists, PerPlaceWithItsReceiptsBelowAndTheReport) {
  zelu::test::ReportStub stub;
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  useStub(stub);
  auto* s = open<TfrmKAS055>("KAS055");
  EXPECT_EQ(s->medDateFrom->Text(), "20261220");
  EXPECT_FALSE(s->bbtPrint->isVisible());
  EXPECT_FALSE(s->bbtExcel->isVisible());
  s->medDateFrom->setText("20261216");
  s->medDateTo->setText("20261218");
  QSignalSpy shown(s->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
  s->bbtSearch->click();
  // Place 1001 has 55,000 + 33,000 + 120,000 = 208,000 in cash and 55,000 + 120,000 = 175,000 in
  // receipts. The line of 15 December is outside the period. Place 3020 has a receipt only, so its
  // cash cells are empty and not zero.
  EXPECT_EQ(rows(s->rgrGrid), (QStringList{"리조트 프런트|3|208000|175000|1001", "스키 렌탈|2|65000|40000|3010",
                                           "구 매점|||8000|3020"}));
  // Three places and five cash lines; 208,000 + 65,000 = 273,000 in cash and 175,000 + 40,000 +
  // 8,000 = 223,000 in receipts.
  EXPECT_EQ(footers(s->rgrGrid), (QStringList{"3", "5", "273,000", "223,000", ""}));
  // The receipts of the current place, the payer's number as stored.
  const QStringList detail = rows(s->RealGrid1, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(detail, (QStringList{"20261216|01|0101|T100100002|50160001|55000", "20261217|01|0103|T100100002|50170001|120000"}));
  // The cell must hold something, but not the payer's number in plain form.
  EXPECT_NE(s->RealGrid1->cell(0, 6), "01012345678");
  EXPECT_FALSE(s->RealGrid1->cell(0, 6).isEmpty());
  EXPECT_EQ(s->RealGrid1->footerText(0), "2");
  EXPECT_EQ(s->RealGrid1->footerText(5), "175,000");
  // Changing the row is enough to reload the detail; no second search is needed.
  s->rgrGrid->setCurrentCell(1, 0);
  EXPECT_EQ(rows(s->RealGrid1, {0, 2, 3, 5}), (QStringList{"20261216|0201||40000"}));
  s->rgrGrid->setCurrentCell(2, 0);
  EXPECT_EQ(rows(s->RealGrid1, {0, 2, 5}), (QStringList{"20261217|0001|8000"}));

  // The report runs while the grids are being checked, so the stub's requests are read only after
  // it has finished.
  ASSERT_TRUE(shown.wait(10000));
  // Exactly one request: the row changes above refill the detail without asking for the report
  // again.
  ASSERT_EQ(stub.requests().size(), 1);
  EXPECT_EQ(stub.requests()[0].path, "/report/영업회계관리/CashBill_Sale.mrd");
  EXPECT_EQ(stub.requests()[0].options, "/rp [20261216] [20261218]");
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty()) s->grab().save(dir + "/kas055.png");

  // A period without rows: the message, the detail emptied; the report is still asked for.
  s->medDateFrom->setText("20261201");
  s->medDateTo->setText("20261202");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(s->RealGrid1->rowCount(), 0);
  EXPECT_EQ(QApplication::focusWidget(), s->medDateFrom);
  // Checks of the period.
  s->medDateTo->setText("20261130");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "발생일자 범위를을(를) 정확히 입력하십시오.");
  // November has 30 days, so this is not a date at all. It gets its own message, and the focus
  // goes to the field that is wrong.
  s->medDateTo->setText("20261131");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "* 발생일자을(를) 정확히 입력하십시오.");
  EXPECT_EQ(QApplication::focusWidget(), s->medDateTo);
}

TEST_P(CashReceiptLists, PerDayWithTheDifferenceAndTheReport) {
  zelu::test::ReportStub stub;
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  useStub(stub);
  auto* s = open<TfrmKAS056>("KAS056");
  struct Case {
    const char* place;
    QStringList rows;
    QStringList footers;
    const char* options;
  };
  // On the 16th place 1001 took 55,000 + 33,000 = 88,000 and has a receipt of 55,000, which leaves
  // 33,000. A receipt without cash gives a negative difference, -8000 for 3020. Receipts count on
  // the day of the sale: the one of 3010 approved on the 17th stands on the 16th. In total 273,000
  // - 223,000 = 50,000. An empty place selects all places and reaches the report as "[]".
  const Case cases[] = {
      {"",
       {"20261216|1001|리조트 프런트|2|88000||1|55000|33000|", "20261216|3010|스키 렌탈|1|40000||1|40000|0|",
        "20261217|1001|리조트 프런트|1|120000||1|120000|0|", "20261217|3020|구 매점||||1|8000|-8000|",
        "20261218|3010|스키 렌탈|1|25000||||25000|"},
       {"5", "", "", "", "273,000", "", "", "223,000", "50,000", ""},
       "/rp [20261216] [20261218] []"},
      {"3010",
       {"20261216|3010|스키 렌탈|1|40000||1|40000|0|", "20261218|3010|스키 렌탈|1|25000||||25000|"},
       {"2", "", "", "", "65,000", "", "", "40,000", "25,000", ""},
       "/rp [20261216] [20261218] [3010]"},
  };
  for (const Case& c : cases) {
    s->medDateFrom->setText("20261216");
    s->medDateTo->setText("20261218");
    s->edt_upjang_code->setText(QString::fromLatin1(c.place));
    // A new spy for each round, so the wait below is for this search's report and not the previous
    // one.
    QSignalSpy shown(s->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    s->bbtSearch->click();
    EXPECT_EQ(rows(s->rgrGrid), c.rows) << c.place << rows(s->rgrGrid).join("\n").toStdString();
    EXPECT_EQ(footers(s->rgrGrid), c.footers) << c.place;
    ASSERT_TRUE(shown.wait(10000));
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty()) s->grab().save(dir + "/kas056.png");
    // The stub collects the requests of both rounds, so the latest one belongs to this search. The
    // fatal wait above ensures that the report has finished.
    EXPECT_EQ(stub.requests().last().path, "/report/영업회계관리/CashBill_Sale_Daily.mrd");
    EXPECT_EQ(stub.requests().last().options, QString::fromUtf8(c.options));
  }
  // Nothing found: the end date is cleared and the start focused.
  s->medDateFrom->setText("20261201");
  s->medDateTo->setText("20261202");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  // Because the end date is now empty, a second click on search stops at the check of the period
  // and does not repeat the query.
  EXPECT_EQ(s->medDateTo->Text(), "");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "* 기     간을(를) 정확히 입력하십시오.");
  EXPECT_EQ(QApplication::focusWidget(), s->medDateTo);
}

// Cash taken at a place without its name row is a line of both lists ("(미등록)") and counts
// in their footers.
TEST_P(CashReceiptLists, APlaceWithoutItsNameRowIsALineOfBothLists) {
  zelu::test::ReportStub stub;
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  useStub(stub);
  // No JA010MS row exists for 7777, so a plain join on the name table would drop this cash.
  cash("20261218", "7777", "0301", 9000);
  // The fixture's 273,000 and these 9,000 make 282,000, in column 2 of KAS055 and column 4 of
  // KAS056. The receipt cells stay empty.
  const ListLine cases[] = {
      {"KAS055", "(미등록)|1|9000||7777", "282,000", 2},
      {"KAS056", "20261218|7777|(미등록)|1|9000||||9000|", "282,000", 4},
  };
  for (const auto& c : cases) expectLine(c);
}

// The office's cash paid to the deposit-refund outlet is no cash sale: the outlet's cash is
// its sales alone, in both lists.
TEST_P(CashReceiptLists, TheOfficesPaymentToTheOutletIsNoCashSale) {
  zelu::test::ReportStub stub;
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  useStub(stub);
  cash("20261218", "9005", "0401", 10000);
  // A cash line with a negative amount at the same place, on POS 82. Counting it would give two
  // lines and 7,000 for the outlet.
  fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
          "VALUES ('20261218', '9005', '82', '0001', 'Y', '110', 1, -3000)");
  // The outlet keeps one line of 10,000, so the footer is 273,000 + 10,000 = 283,000 and not
  // 280,000.
  const ListLine cases[] = {
      {"KAS055", "(미등록)|1|10000||9005", "283,000", 2},
      {"KAS056", "20261218|9005|(미등록)|1|10000||||10000|", "283,000", 4},
  };
  for (const auto& c : cases) expectLine(c);
}

TEST_P(CashReceiptLists, ReceiptsAndReprintsStayLockedUntilCancel) {
  auto* s = open<TfrmKAS057>("KAS057");
  EXPECT_EQ(s->medSaleDateFrom->Text(), "20261213");
  EXPECT_EQ(s->medSaleDateTo->Text(), "20261220");
  // Limits the comparison to the first thirteen columns, up to the issue time.
  const QList<int> cols{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  struct Case {
    const char* from;
    const char* to;
    // An index into the date-type box: 0 searches by sales date, 1 by approval date.
    int dateKind;
    const char* text;
    QStringList rows;
  };
  // In the first case the rows go by place before date: both receipts of 1001 precede the one of
  // 3010 from the 16th. In the last case the 17th as approval date finds the sale of the 16th at
  // 3010 and leaves out the receipt of 3020, sold that day but approved on the 18th. Unlike the
  // detail of KAS055, this list shows the payers' numbers readable.
  const Case cases[] = {
      {"20261216", "20261218", 0, "",
       {"20261216|리조트 프런트|01|0101|승인|Y|01012345678|01012345678|55000|50160001|20261216||2026-12-16 10:00:00",
        "20261217|리조트 프런트|01|0103|승인|Y|01098765432|7777|120000|50170001|20261217||2026-12-17 11:00:00",
        "20261216|스키 렌탈|01|0201|승인|Y|1234567890|1234567890|40000|50160002|20261217||2026-12-16 12:00:00",
        "20261217|구 매점|01|0001|승인|Y|01055556666|5555|8000|50170002|20261218||2026-12-17 13:00:00"}},
      // The additional number, stored protected, finds its row; so does an amount.
      {"20261216", "20261218", 0, "7777",
       {"20261217|리조트 프런트|01|0103|승인|Y|01098765432|7777|120000|50170001|20261217||2026-12-17 11:00:00"}},
      {"20261216", "20261218", 0, "40000",
       {"20261216|스키 렌탈|01|0201|승인|Y|1234567890|1234567890|40000|50160002|20261217||2026-12-16 12:00:00"}},
      // By approval date, ordered by place, POS, bill and time.
      {"20261217", "20261217", 1, "",
       {"20261217|리조트 프런트|01|0103|승인|Y|01098765432|7777|120000|50170001|20261217||2026-12-17 11:00:00",
        "20261216|스키 렌탈|01|0201|승인|Y|1234567890|1234567890|40000|50160002|20261217||2026-12-16 12:00:00"}},
  };
  for (const Case& c : cases) {
    s->medSaleDateFrom->setText(QString::fromLatin1(c.from));
    s->medSaleDateTo->setText(QString::fromLatin1(c.to));
    s->cb_DateType->setCurrentIndex(c.dateKind);
    s->edtCardNo->setText(QString::fromLatin1(c.text));
    s->bbtSearch->click();
    EXPECT_EQ(rows(s->rgrGrid, cols), c.rows) << c.text;
    // Only the first case has four rows, so the picture shows the full list and later rounds do
    // not overwrite it.
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty() && c.rows.size() == 4)
      s->grab().save(dir + "/kas057.png");
    // Locked until cancel.
    EXPECT_FALSE(s->bbtSearch->isEnabled());
    EXPECT_FALSE(s->medSaleDateFrom->isEnabled());
    EXPECT_FALSE(s->edtCardNo->isEnabled());
    // Every round has to end with cancel, because the next one needs the period and search text
    // unlocked. Cancel also empties the text and the grid.
    s->bbtCancel->click();
    EXPECT_TRUE(s->bbtSearch->isEnabled());
    EXPECT_TRUE(s->edtCardNo->text().isEmpty());
    EXPECT_EQ(s->rgrGrid->rowCount(), 0);
  }
  // Cells return the stored text, such as 20261216; the dashes are added only on display. In the
  // reprint mode checked below the column has no such format.
  EXPECT_EQ(s->rgrGrid->column(0).displayFormat(), "yyyy-mm-dd");

  // Reprints: the search text goes away, the date kind returns to the sales date.
  s->cb_DateType->setCurrentIndex(1);
  s->chkRePrint->click();
  EXPECT_FALSE(s->edtCardNo->isVisible());
  EXPECT_EQ(s->cb_DateType->currentText(), "판매일자");
  s->medSaleDateFrom->setText("20261216");
  s->medSaleDateTo->setText("20261218");
  s->bbtSearch->click();
  // Only bill 0103 has a print counter of 2 and is shown as "2회"; the counters "0" and "00" are no
  // reprints.
  EXPECT_EQ(rows(s->rgrGrid, cols),
            (QStringList{"20261217|리조트 프런트|01|0103|승인|Y|01098765432|7777|120000|50170001|20261217|2회|2026-12-17 11:00:00"}));
  EXPECT_TRUE(s->rgrGrid->column(0).displayFormat().isEmpty());
  EXPECT_EQ(s->rgrGrid->footerText(0), "1");
  // The search has locked the screen again, so cancel comes before the mode is switched back.
  s->bbtCancel->click();
  s->chkRePrint->click();
  EXPECT_TRUE(s->edtCardNo->isVisible());

  // A search without rows unlocks at once.
  s->medSaleDateFrom->setText("20261201");
  s->medSaleDateTo->setText("20261202");
  // The text must be gone after the empty search too, just as after a cancel.
  s->edtCardNo->setText("1");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_TRUE(s->bbtSearch->isEnabled());
  EXPECT_TRUE(s->edtCardNo->text().isEmpty());
  // There is no 99th of December, so the search stops at the format check and puts the focus on
  // the end date.
  s->medSaleDateTo->setText("20261299");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "날짜 형식과 맞지 않습니다.");
  EXPECT_EQ(QApplication::focusWidget(), s->medSaleDateTo);
}

// Each test runs once on SQLite and once on Postgres, with the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, CashReceiptLists, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
