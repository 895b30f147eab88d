// The seven-grid daily business report: room credit in and out, sales, advance receipts,
// collections, transfers and deferred payments of one date, on both backends.
#include <QApplication>
#include <QTest>

#include "reports/daily/kzs010.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterScreensUnderTest();

namespace {

using zelu::test::TestBackend;
using zelu::AppClock;

class DailyBusinessReport : public ::testing::TestWithParam<TestBackend> {
 protected:
  DailyBusinessReport() : fx(GetParam()) {}
  void SetUp() override {
    AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    // 1003 has no name; 9999 is missing from JA010MS. Pay codes 002, 125 and 170 are missing
    // from Z0016. Each keeps its lines ("(미등록)"): every total is the sum of the rows shown.
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '콘도'), ('1002', '호텔'), ('1003', NULL)");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금'), ('Z0016', '120', '신용카드'), "
            "('Z0016', '320', '환불'), ('Z0016', '150', '단체후불')");
    const char* stays[][5] = {{"1001", "R1", "20261210", "20261213", "Y"},   // leaves on the date
                              {"1001", "R2", "20261212", "20261215", "N"},
                              {"1001", "R3", "20261210", "20261220", "C"},   // cancelled
                              {"9999", "R4", "20261210", "20261220", "N"}};  // unknown place
    for (const auto& s : stays)
      fx.exec("INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, CHECKIN_DATE, CHECKOUT_DATE, OUT_YN) "
              "VALUES (:P, :R, '001', :I, :O, :Y)",
              {{"P", s[0]}, {"R", s[1]}, {"I", s[2]}, {"O", s[3]}, {"Y", s[4]}});
    fx.exec("INSERT INTO DC020MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, AMT) VALUES ('1001', 'R1', '001', '20261211', 100000), "
            "('1001', 'R2', '001', '20261212', 50000), ('1001', 'R2', '001', '20261213', 20000), "
            "('1001', 'R3', '001', '20261211', 999), ('9999', 'R4', '001', '20261212', 7777)");
    fx.exec("INSERT INTO DC040MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, AMT) VALUES ('1001', 'R2', '001', '20261212', 30000)");
    fx.exec("INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, PAY_AMT, ITEM_STAT, RAISE_GUBUN) VALUES "
            "('1001', 'R2', '001', '20261212', 10000, 'N', '30'), ('1001', 'R2', '001', '20261213', 5000, 'D', '30'), "
            "('1001', 'R2', '001', '20261213', 40000, 'N', '21'), ('9999', 'R4', '001', '20261213', 1234, 'N', '21')");
    fx.exec("INSERT INTO KF060MS (SALE_DATE, UPJANG_CODE, NET_AMT, TIP_AMT, VAT_AMT, EXCISE_AMT, SALE_AMT) "
            "VALUES ('20261213', '1001', 1000, 100, 110, 5, 1215)");
    const struct {
      const char *place, *pay;
      qint64 amount;
    } lines[] = {{"1001", "320", 3000}, {"1002", "002", 2000}, {"9999", "320", 50}, {"1001", "110", 10000},
                 {"1002", "120", 20000}, {"1001", "125", 555}, {"1001", "410", 7000}, {"1001", "001", 800},
                 {"9999", "400", 100}, {"1003", "400", 600}, {"1001", "150", 900}, {"1001", "170", 300}};
    int seq = 0;
    for (const auto& l : lines)
      fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
              "VALUES ('20261213', :P, '01', '0001', 'Y', :C, :S, :A)",
              {{"P", l.place}, {"C", l.pay}, {"S", ++seq}, {"A", l.amount}});
    // The office's payment to the refund outlet: no collection.
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
            "VALUES ('20261213', '9005', '82', '0002', 'Y', '110', 1, 3000)");
    screen.reset(static_cast<TfrmKZS010*>(ScreenFactory::createProgram("KZS010")));
    screen->resize(1024, 768);
    screen->show();
  }
  void search(const QString& date) {
    fx.messages.clear();
    screen->medSaleDate->setText(date);
    QTest::keyClick(screen->medSaleDate, Qt::Key_Return);  // Enter searches
  }
  std::string grid(int panel) const {
    const zelu::grid::Grid* g = screen->RealGrid[static_cast<size_t>(panel - 1)];
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < g->columnCount(); ++c) cells << g->displayText(r, c);
      out << cells.join('|');
    }
    return out.join('\n').toStdString();
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKZS010> screen;
};

TEST_P(DailyBusinessReport, SevenPanelsOfTheDate) {
  EXPECT_EQ(screen->medSaleDate->Text(), "20261214");  // today
  EXPECT_EQ(screen->wlbYoil->text(), QStringLiteral("월요일"));
  search("20261213");
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  // R1 (leaving on the date) only carried in; R3 cancelled; R4's place without its name row.
  EXPECT_EQ(grid(1), "1001|콘도|170,000\n9999|(미등록)|7,777\n|총계|177,777");
  EXPECT_EQ(grid(2), "1,000|100|110|5|1,215");
  EXPECT_EQ(grid(3), "1001|콘도|40,000|3,000|0\n1002|호텔|0|0|2,000\n9999|(미등록)|1,234|50|0\n|총계|41,234|3,050|2,000");
  EXPECT_EQ(grid(4), "1001|콘도|90,000\n9999|(미등록)|7,777\n|총계|97,777");
  EXPECT_EQ(grid(5), "110|현금|10,000\n120|신용카드|20,000\n125|(미등록)|555\n|총계|30,555");
  // The nameless places keep rows of their own: the total is the sum of the rows shown.
  EXPECT_EQ(grid(6), "1001|콘도|7,000|800\n1003|(미등록)|600|0\n9999|(미등록)|100|0\n|총계|7,700|800");
  EXPECT_EQ(grid(7), "1001|콘도|단체후불|900\n1001|콘도|(미등록)|300");
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty()) screen->grab().save(dir + "/kzs010.png");

  // A day without data: empty grids and an empty sales row, no message.
  search("20261101");
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  for (int panel : {1, 3, 4, 5, 6, 7}) EXPECT_EQ(grid(panel), "") << panel;
  EXPECT_EQ(grid(2), "||||");
}

// An impossible date fails in the database's date conversion: the error box shows it and no
// grid keeps the previous date's rows.
TEST_P(DailyBusinessReport, ImpossibleDateEmptiesEveryGrid) {
  search("20261213");
  ASSERT_EQ(grid(5), "110|현금|10,000\n120|신용카드|20,000\n125|(미등록)|555\n|총계|30,555");
  screen->medSaleDate->setText("20261232");
  EXPECT_TRUE(screen->wlbYoil->text().isEmpty());
  fx.messages.clear();
  screen->bbtSearch->click();
  ASSERT_EQ(fx.messages.boxes().size(), 1);
  EXPECT_TRUE(fx.messages.lastText().contains("20261232")) << fx.messages.lastText().toStdString();
  for (int panel = 1; panel <= 7; ++panel) EXPECT_EQ(grid(panel), "") << panel;
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, DailyBusinessReport, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
