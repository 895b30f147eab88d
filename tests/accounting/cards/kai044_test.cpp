// The card reconciliation against the network's transaction file on 1 December 2026: a POS row
// with and one without its network transaction on the leased line, one on a terminal, and two
// network-only transactions; on both backends.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "accounting/cards/kai044.h"
#include "platform/core/appclock.h"
#include "platform/grid/gridmodel.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"

// Seeds KA100MS with card rows whose sale side and network side can each be missing, then works
// the KAI044 screen through its widgets. A search fills the summary grid, selecting a summary line
// fills one of two detail grids, and a double-click on a detail row fills the matching panel,
// whose save writes to the table. The tests compare grid cells and footers as text and read the
// stored columns back by SQL. The clock and the rows must be in place before a test creates its
// screen and searches.
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class Kai044 : public ::testing::TestWithParam<TestBackend> {
 protected:
  Kai044() : fx(GetParam()) {}
  void SetUp() override {
    // Set before a screen is created: the period fields open on the day before this one, 20261201,
    // which is the day the rows below belong to.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    // Card numbers are personal data: the workstation's key, as the program sets it.
    fx.db().setPersonalDataKey(zelu::test::TestDatabase::testKey());
    // The key is set first and the connection reopened after it, so that every card row is written
    // and read on a connection opened with the key.
    fx.db().close();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a closed
    // connection.
    ASSERT_TRUE(fx.db().open());
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1001', '프런트', 'Y'), "
            "('3010', '렌탈', 'Y')");
    row("20261201", "1001", "000001", "20261201", "101000", "D", 10000, "30000001", "Y");
    // The sale has no transaction date or time and is flagged "N". It agrees with row 000009 in
    // amount and approval number, and the manual match later joins these two.
    row("20261201", "1001", "000002", nullptr, nullptr, "D", 20000, "30000002", "N");
    row("20261201", "1001", "000003", "20261201", "111000", "T", 5000, "30000003", "Y");
    row(nullptr, "1001", "000009", "20261201", "121500", "D", 20000, "30000002", nullptr, "S-NET-1", "D001");
    // The sale date is "0" here and null in the row above; the summary must treat both as a
    // transaction without a sale.
    row("0", "3010", "000010", "20261201", "131500", "T", 7000, "30000010", nullptr, "S-NET-2", "T009");
  }
  // The tester watches the model of the screen's grid, so it goes first and never outlives what it
  // observes.
  void TearDown() override {
    tester.reset();
    screen.reset();
  }
  // Null pointers stand for values a row does not have. POS_TR_EXS_YN is "Y" in every row written
  // here, network-only ones included, so the dates and the MYJ columns carry the difference.
  // Channel "D" appears on the screen as 전용선 and "T" as 단말기.
  void row(const char* sls, const char* place, const char* seq, const char* trDt, const char* trTm, const char* channel,
           qint64 amount, const char* aprvNo, const char* myj, const char* sno = nullptr, const char* tmn = nullptr) {
    auto text = [](const char* v) { return v ? QString::fromUtf8(v) : QString(); };
    // The POS's registration day is the sale day; a network row no sale matches has none.
    const QString posDay = text(sls).size() == 8 ? text(sls) : QString();
    fx.exec("INSERT INTO KA100MS (SLS_DT, BRS_CD, POS_NO, SEQ, CRD_NO, POS_ENR_DT, POS_ENR_TM, TR_DT, TR_TM, "
            "APRV_AMT, APRV_NO, TR_GUBUN, TMN_NO, POS_TR_EXS_YN, MYJ_TR_EXS_YN, MYJ_TR_SNO) "
            "VALUES (:S, :B, '01', :Q, '4444-12**-****-1234', :PD, '100000', :TD, :TT, :A, :N, :G, :TMN, 'Y', :M, :SNO)",
            {{"S", text(sls)}, {"PD", posDay}, {"B", text(place)}, {"Q", seq}, {"TD", text(trDt)}, {"TT", text(trTm)}, {"A", amount},
             {"N", aprvNo}, {"G", channel}, {"TMN", text(tmn)}, {"M", text(myj)}, {"SNO", text(sno)}});
  }
  // Sorted, so that the expected lists do not depend on the grid's order. The sort goes by
  // character code: "||KS" comes before "|||" because "K" is smaller than "|".
  QStringList summary() {
    QStringList out;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) {
      QStringList cells;
      // Four text columns, then three pairs of count and amount: own sales, network, difference.
      // The difference carries no sign, so a network-only line of 20,000 also shows 20000.
      for (int c = 0; c < 10; ++c) cells << screen->rgrGrid->cell(r, c);
      out << cells.join('|');
    }
    out.sort();
    return out;
  }
  // Returns the first line with this pair of texts in columns 2 and 3, or -1 if there is none. The
  // place is not compared; each pair the tests look up occurs once in their data.
  int summaryRow(const QString& gubun, const QString& channel) {
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r)
      if (screen->rgrGrid->cell(r, 2) == gubun && screen->rgrGrid->cell(r, 3) == channel) return r;
    return -1;
  }
  // Emits the view's signal directly instead of sending mouse events, so the result does not
  // depend on where the row is painted. The row is made current first, as a real click would do.
  void doubleClick(zelu::grid::Grid* grid, int row) {
    grid->setCurrentCell(row, 0);
    emit grid->view()->doubleClicked(grid->gridModel()->index(row, 0));
  }

  // Members are destroyed in reverse order, so the fixture with its database outlives the screen
  // and the tester.
  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKAI044> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_P(Kai044, TheSummaryCountsPerChannelAndAManualMatchClosesBothGaps) {
  // The cast is unchecked, so the program id and the class must belong together. The fixture owns
  // the screen from here on.
  screen.reset(static_cast<TfrmKAI044*>(ScreenFactory::createProgram("KAI044")));
  ASSERT_NE(screen, nullptr);
  screen->resize(1024, 700);
  screen->show();
  // Attached before the search, so it observes the model while rows arrive. In this mode an
  // inconsistent model is logged as a warning and does not fail the test.
  tester = std::make_unique<QAbstractItemModelTester>(screen->rgrGrid->gridModel(),
                                                      QAbstractItemModelTester::FailureReportingMode::Warning);
  EXPECT_EQ(screen->med_sale_date_from->Text(), "20261201");
  EXPECT_EQ(screen->med_sale_date_to->Text(), "20261201");
  screen->bbtSearch->click();
  // Rows 000001 and 000002 form one leased-line entry: 30,000 own against 10,000 from the network
  // leaves 1 and 20,000 open. Row 000009 is a line of its own until it is matched, although it is
  // the counterpart of 000002.
  EXPECT_EQ(summary(), (QStringList{"1001|프런트|KS_NET만 존재|전용선|0|0|1|20000|1|20000",
                                    "1001|프런트|프런트|단말기|1|5000|1|5000|0|0",
                                    // own 10,000 + 20,000 (POS only); the network holds 10,000
                                    "1001|프런트|프런트|전용선|2|30000|1|10000|1|20000",
                                    "3010|렌탈|KS_NET만 존재|단말기|0|0|1|7000|1|7000"}));
  EXPECT_EQ(screen->rgrGrid->footerText(1), "4");
  EXPECT_EQ(screen->rgrGrid->footerText(7), "42,000");  // 20,000 + 5,000 + 10,000 + 7,000

  // Colours: leased line money green, terminal teal, network-only on a terminal grey.
  const std::tuple<const char*, const char*, QColor> colours[] = {
      {"KS_NET만 존재", "전용선", QColor(0xC0, 0xDC, 0xC0)},
      {"프런트", "단말기", QColor(0x00, 0x80, 0x80)},
      {"KS_NET만 존재", "단말기", QColor(0x80, 0x80, 0x80)}};
  for (const auto& [gubun, channel, colour] : colours) {
    zelu::grid::CellStyle style;
    // The draw handler is called directly with a fresh style, so the colours are checked without
    // painting anything.
    screen->rgrGridDrawCell(summaryRow(gubun, channel), 5, style);
    EXPECT_EQ(style.background, colour) << gubun << channel;
  }

  // The detail follows the selected row, over the searched period whatever the dates hold now.
  screen->med_sale_date_from->setText("20261202");
  screen->med_sale_date_to->setText("20261202");
  const int posRow = summaryRow("프런트", "전용선");
  const int netRow = summaryRow("KS_NET만 존재", "전용선");
  // A network-only line fills the second grid and leaves the first empty; the own line selected
  // further down does the reverse.
  screen->rgrGrid->setCurrentCell(netRow, 0);
  EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
  ASSERT_EQ(screen->RealGrid2->rowCount(), 1);
  EXPECT_EQ(screen->RealGrid2->cell(0, 3), "전용선");
  EXPECT_EQ(screen->RealGrid2->cell(0, 9), "1");
  doubleClick(screen->RealGrid2, 0);
  // One panel serves both double-clicks. The network row brings date, approval number and amount;
  // the sale then adds its own date and bill number.
  CardMatchPanel& p = *screen->panEachMenu;
  EXPECT_EQ(p.grbDefault->title(), "[개별 카드 승인정보 매칭]");
  EXPECT_EQ(p.edt_AgreeDate->text(), "20261201");
  EXPECT_EQ(p.edt_AgreeNo->text(), "30000002");
  EXPECT_EQ(p.edt_AgreeAmt->text(), "20000");

  screen->rgrGrid->setCurrentCell(posRow, 0);
  EXPECT_EQ(screen->RealGrid2->rowCount(), 0);
  // Two sales make up this line, but the detail lists only 000002, because 000001 already has its
  // transaction.
  ASSERT_EQ(screen->RealGrid1->rowCount(), 1);
  EXPECT_EQ(screen->RealGrid1->cell(0, 3), "000002");
  EXPECT_EQ(screen->RealGrid1->footerText(10), "20,000");
  doubleClick(screen->RealGrid1, 0);
  EXPECT_EQ(p.grbDefault->title(), "[개별 카드 승인정보 매칭]");
  EXPECT_EQ(p.lbl_date->text(), "20261201");
  EXPECT_EQ(p.lbl_BillNo->text(), "000002");
  EXPECT_EQ(p.lbl_PaySeq->text(), "");
  p.bbt_Menu_Save->click();
  // A message box waits for the user, so none may open while a transaction is still holding its
  // locks.
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  // The matched sale leaves the detail at once, without a new search.
  EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
  // The sale has taken over the time 121500 and the number S-NET-1 from row 000009.
  EXPECT_EQ(fx.scalar("SELECT TR_DT || '|' || TR_TM || '|' || MYJ_TR_SNO || '|' || MYJ_TR_EXS_YN FROM KA100MS "
                      "WHERE SEQ = '000002'"),
            "20261201|121500|S-NET-1|Y");
  // Five rows were seeded and four remain: the match merges the pair, so the transaction is not
  // counted twice.
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA100MS"), "4");
  // The fields still hold 2 December from the check above and must go back before the next search.
  screen->med_sale_date_from->setText("20261201");
  screen->med_sale_date_to->setText("20261201");
  screen->bbtSearch->click();
  // The network side is now 10,000 + 20,000 = 30,000, equal to the own side. The network-only line
  // of 1001 is gone and the other two lines are unchanged.
  EXPECT_EQ(summary(), (QStringList{"1001|프런트|프런트|단말기|1|5000|1|5000|0|0",
                                    "1001|프런트|프런트|전용선|2|30000|2|30000|0|0",
                                    "3010|렌탈|KS_NET만 존재|단말기|0|0|1|7000|1|7000"}));
}

// Rows the file brought without a business place: a POS row without its transaction counts
// among the own ones, and each line has its detail; the totals are the stored amounts'.
TEST_P(Kai044, RowsWithoutABusinessPlaceAreLinesWithTheirDetail) {
  fx.exec("DELETE FROM KA100MS");
  row("20261201", nullptr, "000021", nullptr, nullptr, "T", 4000, "30000021", "N");
  row(nullptr, nullptr, "000022", "20261201", "141500", "T", 3000, "30000022", nullptr, "S-NET-3", "T010");
  screen.reset(static_cast<TfrmKAI044*>(ScreenFactory::createProgram("KAI044")));
  screen->resize(1024, 700);
  screen->show();
  screen->bbtSearch->click();
  EXPECT_EQ(summary(), (QStringList{"||KS_NET만 존재|단말기|0|0|1|3000|1|3000", "|||단말기|1|4000|0|0|1|4000"}));
  // The sale without a place has an empty text in column 2 and its detail in the first grid; the
  // transaction has its detail in the second.
  for (const auto& [gubun, grid, amount] : {std::tuple{"", 1, "4000"}, std::tuple{"KS_NET만 존재", 2, "3000"}}) {
    SCOPED_TRACE(gubun);
    screen->rgrGrid->setCurrentCell(summaryRow(QString::fromUtf8(gubun), QStringLiteral("단말기")), 0);
    zelu::grid::Grid* detail = grid == 1 ? screen->RealGrid1 : screen->RealGrid2;
    ASSERT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(detail->cell(0, 10), amount);
  }
}

// A correction of a POS row whose approval number another desk changed since the double-click
// would put back the number the panel shows: it is refused and the row keeps the other desk's.
TEST_P(Kai044, ACorrectionKeepsWhatAnotherDeskChangedSinceItWasShown) {
  screen.reset(static_cast<TfrmKAI044*>(ScreenFactory::createProgram("KAI044")));
  ASSERT_NE(screen, nullptr);
  screen->show();
  screen->bbtSearch->click();
  screen->rgrGrid->setCurrentCell(summaryRow("프런트", "전용선"), 0);
  ASSERT_EQ(screen->RealGrid1->rowCount(), 1);
  doubleClick(screen->RealGrid1, 0);
  CardMatchPanel& p = *screen->panEachMenu;
  // Only a sale was double-clicked and no network row before it, which makes this a correction and
  // not a match.
  ASSERT_EQ(p.mode(), CardMatchPanel::Mode::Correction);
  ASSERT_EQ(p.edt_AgreeNo->text(), "30000002");
  // Plays the other desk: the row changes in the table after the panel has copied it.
  fx.exec("UPDATE KA100MS SET APRV_NO = '39999999' WHERE SEQ = '000002'");
  // Gives the save a change of its own, so that the check below can tell whether any part of it
  // was written.
  p.edt_CardNo->setText("4444-12**-****-9999");
  p.bbt_Menu_Save->click();
  EXPECT_EQ(fx.messages.lastText(), "다른 곳에서 먼저 변경된 자료입니다. 다시 조회한 후 처리하세요.");
  // Both columns are read because the refusal must cover the whole row: the other desk's approval
  // number stays and the new card number is not stored.
  EXPECT_EQ(fx.scalar("SELECT APRV_NO || '|' || CRD_NO FROM KA100MS WHERE SEQ = '000002'"),
            "39999999|4444-12**-****-1234");
}

// Runs every test once per backend and names each run after its backend instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Backends, Kai044, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
