// The sales summary: day, month and business-year figures against last year and the targets,
// the division subtotals and the grand total, the ratio texts, the viewer strip's request.
#include <QSignalSpy>
#include <QTest>

#include "tests/platform/reportviewer/reportstub.h"
#include "tests/reports/closedreport_fixture.h"
#include "reports/closed/kfs010.h"
#include <QFile>

using zelu::test::ClosedReports;
using zelu::test::TestBackend;

namespace {

class SalesSummary : public ClosedReports {
 protected:
  void SetUp() override {
    ClosedReports::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Line 010101 sells at two places; 010199 has no targets; 020101 sold nothing on the day;
    // 020199 has a target but no sale on the day. Rows outside the periods: after the date,
    // before the business year, last year after the same day.
    const struct {
      const char* date;
      const char* place;
      const char* triple;
      qint64 net, tip;
    } sales[] = {
        {"20261213", "1001", "01 0101 010101", 100000, 5000}, {"20261213", "1011", "01 0101 010101", 20000, 0},
        {"20261213", "1002", "01 0199 010199", 50000, 0},     {"20261213", "2001", "02 0201 020101", 0, 0},
        {"20261214", "1001", "01 0101 010101", 999, 0},       {"20261201", "1001", "01 0101 010101", 40000, 0},
        {"20261201", "2002", "02 0201 020199", 7000, 0},      {"20260515", "1001", "01 0101 010101", 200000, 0},
        {"20260420", "1001", "01 0101 010101", 333, 0},       {"20251213", "1001", "01 0101 010101", 80000, 0},
        {"20251201", "1001", "01 0101 010101", 30000, 0},     {"20251214", "1001", "01 0101 010101", 11, 0},
        {"20250601", "1001", "01 0101 010101", 5000, 0},      {"20250420", "1001", "01 0101 010101", 7, 0},
        {"20240229", "1001", "01 0101 010101", 1000, 0},      {"20230228", "1001", "01 0101 010101", 500, 0},
        {"20250228", "1001", "01 0101 010101", 10, 0},
    };
    for (const auto& s : sales) addSale("KF060MS", s.date, s.place, s.triple, s.net, s.tip);
    for (const auto& [date, place, amount] : std::initializer_list<std::tuple<const char*, const char*, qint64>>{
             {"20261213", "1001", 100}, {"20261201", "1001", 50}, {"20260515", "1001", 100},
             {"20261213", "1002", 70},  {"20261213", "2001", 20}, {"20261213", "2002", 30}})
      addTarget("JH040MS", date, place, amount);
  }
};

TEST_P(SalesSummary, DayMonthAndYearAgainstLastYearAndTargets) {
  // A row written elsewhere without its tip part still counts its net amount.
  fx.exec("UPDATE KF060MS SET TIP_AMT = NULL WHERE UPJANG_CODE = '1011'");
  open("KFS010");
  EXPECT_EQ(screen->medSaleDate->Text(), "20261213");  // yesterday
  EXPECT_EQ(screen->Message(), "마감하지 않은 일자의 데이타는 마감작업이 끝난 후에 보여집니다.");
  search("20261213");
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  const QStringList expected = {
      "콘도사업부|객실팀|125,000|80,000|156.3%|165,000|110,000|150%|150,000|110%|365,000|115,000|317.4%|250,000|146%",
      "|기타팀|50,000|0|100%|50,000|0|100%|0|100%|50,000|0|100%|0|100%",
      "|소계|175,000|80,000|218.8%|215,000|110,000|195.5%|150,000|143.3%|415,000|115,000|360.9%|250,000|166%",
      "스키사업부|리프트팀|0|0|0%|7,000|0|100%|20,000|35%|7,000|0|100%|20,000|35%",
      "|소계|0|0|0%|7,000|0|100%|20,000|35%|7,000|0|100%|20,000|35%",
      "|총계|175,000|80,000|218.8%|222,000|110,000|201.8%|170,000|130.6%|422,000|115,000|367%|270,000|156.3%",
  };
  EXPECT_EQ(rows().join('\n').toStdString(), expected.join('\n').toStdString());
  // Subtotal and total rows shaded on the second column.
  const QColor shades[] = {Qt::white, Qt::white, QColor(0xD8, 0xD8, 0xD8), Qt::white, QColor(0xD8, 0xD8, 0xD8),
                           QColor(0xC0, 0xC0, 0xC0)};
  for (int r = 0; r < 6; ++r) {
    zelu::grid::CellStyle style;
    screen->rgrGrid->cellStyler()(r, 5, style);
    EXPECT_EQ(style.background, shades[r]) << "row " << r;
  }
  EXPECT_TRUE(screen->rgrGrid->hasFocus() || screen->rgrGrid->isAncestorOf(QApplication::focusWidget()));

  // The second naming set.
  open("KFS110");
  search("20261213");
  ASSERT_EQ(rows().size(), 6);
  EXPECT_TRUE(rows()[0].startsWith("숙박부문|객실|125,000|"));
  EXPECT_TRUE(rows()[3].startsWith("레저부문|리프트|0|"));
}

// Every line with a figure in any window is a row, also without a sale on the date: line
// 020199 sold only earlier in the month (7,000) and on last year's day (60,000), line 020102
// only last year (in last year's month and business year). Each division's subtotal and the
// grand total are the sums of the rows above them, column by column.
TEST_P(SalesSummary, LinesWithoutASaleOnTheDateKeepTheirFigures) {
  addSale("KF060MS", "20251213", "2002", "02 0201 020199", 60000);
  addSale("KF060MS", "20251210", "2003", "02 0202 020202", 9000);
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('J0012', '0202', '곤돌라팀')");
  open("KFS010");
  search("20261213");
  const QStringList expected = {
      "콘도사업부|객실팀|125,000|80,000|156.3%|165,000|110,000|150%|150,000|110%|365,000|115,000|317.4%|250,000|146%",
      "|기타팀|50,000|0|100%|50,000|0|100%|0|100%|50,000|0|100%|0|100%",
      "|소계|175,000|80,000|218.8%|215,000|110,000|195.5%|150,000|143.3%|415,000|115,000|360.9%|250,000|166%",
      "스키사업부|리프트팀|0|60,000|0%|7,000|60,000|11.7%|20,000|35%|7,000|60,000|11.7%|20,000|35%",
      "|곤돌라팀|0|0|0%|0|9,000|0%|0|0%|0|9,000|0%|0|0%",
      "|소계|0|60,000|0%|7,000|69,000|10.1%|20,000|35%|7,000|69,000|10.1%|20,000|35%",
      "|총계|175,000|140,000|125%|222,000|179,000|124%|170,000|130.6%|422,000|184,000|229.3%|270,000|156.3%",
  };
  EXPECT_EQ(rows().join('\n').toStdString(), expected.join('\n').toStdString());
  // A date without closed rows stays empty, though its month and year hold figures.
  search("20261212");
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  EXPECT_EQ(fx.messages.lastText(), "마감하지 않은 일자의 데이타는 마감작업이 끝난 후에 보여집니다.");
}

// A year earlier is twelve months back on the text: 29 Feb 2024 against 28 Feb 2023, and the
// last day of February 2025 against 29 Feb 2024.
TEST_P(SalesSummary, LeapDaysCompareWithTheMonthsLastDay) {
  open("KFS010");
  for (const auto& [date, before] : {std::pair{"20240229", "500"}, std::pair{"20250228", "1,000"}}) {
    search(date);
    ASSERT_EQ(rows().size(), 3) << date << fx.messages.lastText().toStdString();
    EXPECT_EQ(screen->rgrGrid->displayText(0, 3), before) << date;
  }
}

// The year figures of both years start at the business year's start or 1 January of their
// own day, whichever is later; a date outside every business year has none, while its day
// and month figures stay. With the business year 2024 (from 20240501): on 20260420 this year
// is 333 (from 1 Jan 2026) and last year 10 + 7 = 17 (20250228, 20250420; 20241001's 900 lies
// before 1 Jan 2025); on 20250420 this year is 17, last year (20240420) in no business year.
TEST_P(SalesSummary, YearFiguresFollowTheBusinessYear) {
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, ITEM1, ITEM2) VALUES ('K0002', '2024', '20240501', '20250430')");
  addSale("KF060MS", "20241001", "1001", "01 0101 010101", 900);
  open("KFS010");
  for (const auto& [date, figures] : {std::pair{"20260420", "333|7|333|7|333|17"},
                                      std::pair{"20250420", "7|0|7|0|17|0"}}) {
    search(date);
    ASSERT_EQ(rows().size(), 3) << date;
    QStringList shown;
    for (int column : {2, 3, 5, 6, 10, 11}) shown << screen->rgrGrid->displayText(0, column);
    EXPECT_EQ(shown.join('|').toStdString(), figures) << date;
  }
}

// A business year starting within the month: the month's sales and targets count from its
// first day, the year's from the business year's start (20261205: the 1 December rows fall in
// the month only).
TEST_P(SalesSummary, BusinessYearStartingWithinTheMonth) {
  fx.exec("UPDATE ZX010MS SET ITEM2 = '20261204' WHERE HEAD = 'K0002' AND DETAIL = '2025'");
  fx.exec("UPDATE ZX010MS SET ITEM1 = '20261205' WHERE HEAD = 'K0002' AND DETAIL = '2026'");
  open("KFS010");
  search("20261213");
  ASSERT_EQ(rows().size(), 6);
  QStringList shown;
  for (int column : {2, 5, 8, 10, 11, 13}) shown << screen->rgrGrid->displayText(0, column);
  EXPECT_EQ(shown.join('|').toStdString(), "125,000|165,000|150,000|125,000|115,000|100,000");
}

// The strip gets the date's report also for a day without rows; KFS010 in the backslash form
// on the second host, KFS110 in the standard form.
TEST_P(SalesSummary, ViewerStripGetsTheDatesReport) {
  zelu::test::ReportStub stub;
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  ASSERT_TRUE(stub.writeSettings(AppPath));
  for (const auto& [program, path] : {std::pair{"KFS010", "\\report\\영업회계관리\\SaleTOT.mrd"},
                                      std::pair{"KFS110", "/report/영업회계관리/SaleTOT1.mrd"}}) {
    SCOPED_TRACE(program);
    open(program);
    EXPECT_TRUE(screen->bbtPrint->isHidden());
    EXPECT_TRUE(screen->bbtPreview->isHidden());
    EXPECT_EQ(screen->Rdviewer401->placement(), zelu::report::TRdviewer40::Placement::Strip);
    QSignalSpy shown(screen->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    search("20261120");  // not closed
    EXPECT_EQ(fx.messages.lastText(), "마감하지 않은 일자의 데이타는 마감작업이 끝난 후에 보여집니다.");
    EXPECT_TRUE(screen->medSaleDate->hasFocus());
    EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
    ASSERT_TRUE(shown.wait(10000));
    const auto requests = stub.requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.last().options, "/rp [20261120]");
    EXPECT_TRUE(requests.last().path.endsWith(QString::fromUtf8(path))) << requests.last().path.toStdString();
    // No print pair: F11 and Shift+F11 do nothing.
    fx.messages.clear();
    screen->popHotkeyPrint->trigger();
    screen->popHotkeyPreview->trigger();
    EXPECT_TRUE(fx.messages.boxes().isEmpty());
  }
}

// Weekday labels follow eight-digit texts only; an impossible date clears them and is refused.
TEST_P(SalesSummary, DateEditsWeekdayAndCheck) {
  open("KFS010");
  search("20261213");
  ASSERT_EQ(rows().size(), 6);
  EXPECT_EQ(screen->wlbYoil->text(), QStringLiteral("일요일"));  // a Sunday
  screen->medSaleDate->setText("2026121");
  EXPECT_EQ(screen->wlbYoil->text(), QStringLiteral("일요일"));
  screen->medSaleDate->setText("20260230");
  EXPECT_TRUE(screen->wlbYoil->text().isEmpty());
  fx.messages.clear();
  screen->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "날짜 형식과 맞지 않습니다.\r마감일자를 확인하시고 다시 입력하시기 바랍니다.");
  EXPECT_TRUE(screen->medSaleDate->hasFocus());
  EXPECT_EQ(rows().size(), 6);  // the previous rows stay
  // Enter in the date searches.
  screen->medSaleDate->setText("20261213");
  EXPECT_EQ(screen->wlbYoil->text(), QStringLiteral("일요일"));
  screen->rgrGrid->clearRows();
  QTest::keyClick(screen->medSaleDate, Qt::Key_Return);
  EXPECT_EQ(rows().size(), 6);
}

INSTANTIATE_TEST_SUITE_P(Backends, SalesSummary, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
