// The RF card use list (KGS311) driven as the office drives it, on both backends (today
// 14 December 2026, season 2026 selling from 1 November 2026).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cardissue/kgs311.h"
#include "platform/db/gate.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/office/handoff.h"
#include "platform/office/workbookreader.h"
#include "tests/cardissue/cardfixture.h"

using zelu::test::TestBackend;

namespace {

// Drives the KGS311 screen through its own fields and buttons, against a few rows seeded afresh
// for each test. SetUp writes a season, four days of gate use, two registry rows and three sales.
// The tests open the screen, and search() fills the panel and clicks the search button. The list
// row that becomes current then decides which detail grid is filled, and rows are compared as text
// joined with "|". Registry rows and same-day bills are seeded in reverse, so the expected order
// cannot come from insertion.
class RfCardUse : public zelu::test::CardScreenTest<TfrmKGS311> {
 protected:
  void SetUp() override {
    CardScreenTest::SetUp();
    // A fatal failure or a skip inside the base SetUp only returns from that function, so without
    // this check the inserts would still run on a fixture that is not ready.
    if (HasFatalFailure() || IsSkipped()) return;
    fx.exec("INSERT INTO KG280MS (SEASON_YEAR, ACCEPT_GUBUN, FROM_DATE, SALE_YN) VALUES ('2026', '10', '20261101', 'Y')");
    // RF0000000A: a season card on two days (one before the period used below); RF0000000B a
    // day ticket; RF0000000C of another kind.
    use("20261130", "시즌권", "RF0000000A", 9);
    // The same card has 9 uses on 30 November and 5 here; a search from 20261201 must show only
    // the 5.
    use("20261201", "시즌권", "RF0000000A", 5);
    use("20261202", "일반권", "RF0000000B", 3);
    use("20261203", "단체권", "RF0000000C", 2);
    card("RF0000000A", "6026000009", 2, "Y", "재발급");
    card("RF0000000A", "6026000001", 1, "N", "분실");
    sale("20261202", "B0002", 2, "RF0000000B", 45000);
    sale("20261202", "B0001", 1, "RF0000000B", 1234000);
    // Same card, next day: this bill must stay out of the 20261202 detail, which expects exactly
    // two lines.
    sale("20261203", "B0003", 1, "RF0000000B", 1000);
  }
  // The three counts add up to the total: 5 is stored as 1, 0 and 4. A total below 1 would make
  // the last one negative.
  void use(const char* date, const char* gubun, const char* rf, int total) {
    fx.exec(zelu::db::gate::gateSql(fx.db(), "INSERT INTO RFGATE.GATEUSE (USE_DATE, GUBUN, TICKET_KIND, RF_NUMBER, USE_TOTAL, "
                                             "USE_KARUN, USE_LUCHEN, USE_KUREN) VALUES (:D, :G, '대인', :R, :T, 1, 0, :T - 1)"),
            {{"D", date}, {"G", gubun}, {"R", rf}, {"T", total}});
  }
  void card(const char* rf, const char* member, int seq, const char* useYn, const char* reason) {
    fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON) VALUES (:R, :M, :S, '20261105', :U, :W)",
            {{"R", rf}, {"M", member}, {"S", seq}, {"U", useYn}, {"W", reason}});
  }
  void sale(const char* date, const char* bill, int seq, const char* rf, qint64 amount) {
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, ACCEPT_MEMBER_NO, RF_NUMBER, "
            "SALE_AMT) VALUES (:D, '3010', '01', :B, :S, 'Y', 'M01', :R, :A)",
            {{"D", date}, {"B", bill}, {"S", seq}, {"R", rf}, {"A", amount}});
  }
  // The default empty card number also clears one left by an earlier search, so a call without it
  // covers every card again.
  void search(const QString& from, const QString& to, const QString& rf = {}) {
    screen->panel.medFromDate->setText(from);
    screen->panel.medToDate->setText(to);
    screen->panel.edtRfNumber->setText(rf);
    screen->bbtSearch->click();
  }
  // Takes the column count from the grid, so a column added to the screen changes the expected
  // strings.
  static QStringList all(zelu::grid::Grid* g) {
    QList<int> cols;
    for (int c = 0; c < g->columnCount(); ++c) cols << c;
    return rows(g, cols);
  }
};

TEST_P(RfCardUse, ThePeriodIsCheckedBeforeAnySearch) {
  open("KGS311");
  EXPECT_EQ(screen->windowTitle(), "RF카드 사용현황 조회");
  EXPECT_EQ(screen->panel.medFromDate->Text(), "20261101");
  EXPECT_EQ(screen->panel.medToDate->Text(), "20261214");
  const QString dates = "* 발생일자을(를) 정확히 입력하십시오.";
  struct Case {
    const char* from;
    const char* to;
    QString message;
    bool focusFrom;
  };
  // Month 13 and 29 February 2026 (not a leap year) are complete but impossible dates. The last
  // case has two valid dates reversed by one day and gets its own message.
  const Case cases[] = {
      {"", "20261214", dates, true},         {"20261332", "20261214", dates, true},
      {"20261201", "", dates, false},        {"20261201", "20260229", dates, false},
      {"20261202", "20261201", "발생일자 범위를을(를) 정확히 입력하십시오.", true},
  };
  for (const Case& c : cases) {
    // The first four cases expect the same text, so a message left from the case before would hide
    // a missing one.
    fx.messages.clear();
    search(c.from, c.to);
    EXPECT_EQ(fx.messages.lastText(), c.message) << c.from << "~" << c.to;
    EXPECT_EQ(QApplication::focusWidget(), c.focusFrom ? static_cast<QWidget*>(screen->panel.medFromDate)
                                                       : static_cast<QWidget*>(screen->panel.medToDate)) << c.from;
    EXPECT_FALSE(screen->cdsQuery.isOpen());
  }
}

TEST_P(RfCardUse, EnterWalksThePanelAndEmptyDatesAreFilled) {
  open("KGS311");
  auto& p = screen->panel;
  p.medFromDate->setText("");
  p.medToDate->setText("");
  // Focus must leave the from-date first: setFocus on a field that already has it sends no focus
  // event, and the filling would not be exercised.
  p.edtRfNumber->setFocus();
  p.medFromDate->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(p.medFromDate->Text(), "20261214");
  p.medFromDate->setText("20261201");
  QTest::keyClick(p.medFromDate, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), p.medToDate);
  // An empty to-date takes the from-date just entered, not today.
  EXPECT_EQ(p.medToDate->Text(), "20261201");
  p.medToDate->setText("20261203");
  QTest::keyClick(p.medToDate, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), p.edtRfNumber);
  QTest::keyClick(p.edtRfNumber, Qt::Key_Return);
  // Enter in the last field runs the search: 1 to 3 December holds three use rows, and 30 November
  // falls outside.
  EXPECT_EQ(screen->rgrGrid->rowCount(), 3);
}

TEST_P(RfCardUse, TheRowsKindChoosesTheDetailAndOtherKindsShowNone) {
  open("KGS311");
  search("20261201", "20261214");
  EXPECT_EQ(all(screen->rgrGrid), (QStringList{"20261201|시즌권|대인|RF0000000A|5|1|0|4",
                                               "20261202|일반권|대인|RF0000000B|3|1|0|2",
                                               "20261203|단체권|대인|RF0000000C|2|1|0|1"}));
  // A successful search moves focus to the list, and the first row's detail shows without a click.
  EXPECT_EQ(QApplication::focusWidget(), screen->rgrGrid->view());
  // A season card: its registry rows by sequence number.
  EXPECT_TRUE(screen->rgrRegistry->isVisible());
  EXPECT_FALSE(screen->rgrSales->isVisible());
  const QStringList registry{"RF0000000A|6026000001|1|20261105|N|분실|", "RF0000000A|6026000009|2|20261105|Y|재발급|"};
  EXPECT_EQ(all(screen->rgrRegistry), registry);
  EXPECT_EQ(screen->rgrRegistry->footerText(0), "2");
  // A day ticket: its sale lines of that day by bill.
  ASSERT_TRUE(screen->rgrGrid->setCurrentCell(1, 0));
  EXPECT_FALSE(screen->rgrRegistry->isVisible());
  EXPECT_TRUE(screen->rgrSales->isVisible());
  const QStringList sales{"RF0000000B|3010|01|B0001|M01|1234000|", "RF0000000B|3010|01|B0002|M01|45000|"};
  EXPECT_EQ(all(screen->rgrSales), sales);
  // The cell keeps the plain 1234000; only the displayed text has separators.
  EXPECT_EQ(screen->rgrSales->displayText(0, 5), "1,234,000");
  EXPECT_EQ(screen->rgrSales->footerText(0), "2");
  // Another kind has no detail: neither grid keeps the rows of the card before it.
  ASSERT_TRUE(screen->rgrGrid->setCurrentCell(2, 0));
  EXPECT_EQ(screen->rgrSales->rowCount(), 0);
  EXPECT_EQ(screen->rgrRegistry->rowCount(), 0);

  // One card: only its days within the period.
  search("20261201", "20261214", "RF0000000A");
  EXPECT_EQ(rows(screen->rgrGrid, {0, 3}), (QStringList{"20261201|RF0000000A"}));
  EXPECT_TRUE(screen->rgrRegistry->isVisible());

  // Nothing found: the message, the RF field and both detail grids emptied (a day ticket's
  // sales shown before), the from-date focused.
  search("20261202", "20261202");
  // Two sales must be showing first, or the zero count after the failed search would prove
  // nothing.
  ASSERT_EQ(screen->rgrSales->rowCount(), 2);
  fx.messages.clear();
  search("20261201", "20261214", "RF9");
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  EXPECT_EQ(screen->rgrRegistry->rowCount(), 0);
  EXPECT_EQ(screen->rgrSales->rowCount(), 0);
  EXPECT_TRUE(screen->panel.edtRfNumber->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), screen->panel.medFromDate);
}

TEST_P(RfCardUse, ExcelSavesTheListThenHandsTheRegistryOverWithYellowTitles) {
  QTemporaryDir dir;
  // This folder setting outlives the test, so it is reset at the end; the temporary folder is
  // deleted with dir.
  zelu::office::setHandOffFolder(dir.path() + "/workbooks");
  hookExport();
  saveAs = dir.path() + "/list.xls";
  open("KGS311");
  search("20261201", "20261214");
  // The answer is queued before the click because the question comes up while the click is being
  // handled.
  fx.messages.answerNext(false);  // the list file is not opened
  screen->bbtExcel->click();
  EXPECT_TRUE(QFile::exists(dir.path() + "/list.xls"));
  // Only the registry workbook is opened, as the list was declined; stopping here also keeps
  // opened[0] within range.
  ASSERT_EQ(opened.size(), 1);
  QString error;
  zelu::office::Sheet sheet;
  auto reader = zelu::office::WorkbookReader::open(opened[0], &error);
  ASSERT_TRUE(reader && reader->readSheet(0, &sheet, &error)) << error.toStdString();
  // One title row plus the two registry rows of RF0000000A, whose season-ticket row is current
  // after the search.
  ASSERT_EQ(sheet.usedRange.rowCount(), 3);
  const QStringList titles{"RF_NUMBER", "MEMBER_NO", "순번", "발급일자", "사용여부", "사유", "참고사항"};
  for (int c = 0; c < titles.size(); ++c) {
    EXPECT_EQ(sheet.text(0, c), titles[c]);
    EXPECT_EQ(sheet.fill(0, c), QColor(0xFF, 0xFF, 0x00)) << c;
    EXPECT_FALSE(sheet.fill(1, c).isValid());
  }
  EXPECT_EQ(sheet.text(1, 1), "6026000001");
  EXPECT_EQ(sheet.text(2, 5), "재발급");
  EXPECT_GT(sheet.columnWidth(0), 0);

  // The desktop cannot open the workbook.
  zelu::office::setOpenDocumentHandler([](const QString&) { return false; });
  fx.messages.clear();
  // The second export asks about the list file again, so it needs its own answer.
  fx.messages.answerNext(false);
  screen->bbtExcel->click();
  EXPECT_EQ(fx.messages.lastText(), "Excel이 설치되어 있지 않습니다.");
  zelu::office::setHandOffFolder({});
}

// Each test above runs once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, RfCardUse, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
