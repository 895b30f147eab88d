// The entertainment discount summary: the day and the month to date per employee of the
// staff master, bills selected by the "170" payment at food-and-beverage outlets, each line under
// its menu row valid on its date (one without under "other"), and the printed "TOTAL" over every
// employee number.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/core/appclock.h"
#include "platform/report/printerservice.h"
#include "reports/receivables/kes060.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/cannotrun.h"

void RegisterScreensUnderTest();

namespace {

using zelu::test::TestBackend;

class EntertainmentSummary : public ::testing::TestWithParam<TestBackend> {
 protected:
  EntertainmentSummary() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2024, 3, 16), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q008', 'D1', 'Manager')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q008', 'D2', 'Staff')");
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE) VALUES ('3010', '레스토랑', '30')");
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE) VALUES ('3099', '프런트', '10')");
    fx.exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_E_NAME, EMP_DUTY_CODE) VALUES ('E001', '김직원', 'KIM', 'D2')");
    fx.exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_DUTY_CODE) VALUES ('E002', '박과장', 'D1')");
    // Food, beverage and another group; F99 expired before March (its line of March counts as
    // "other": money taken all the same).
    for (const auto& [menu, group, to] : {std::tuple{"F01", "31", "20241231"}, std::tuple{"B01", "33", "20241231"},
                                          std::tuple{"E01", "40", "20241231"}, std::tuple{"F99", "31", "20240131"}})
      fx.exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, MENU_GUBUN_CODE, DATE_FROM, DATE_TO) "
              "VALUES ('3010', :M, 'A', :G, '20240101', :T)",
              {{"M", menu}, {"G", group}, {"T", to}});
    fx.exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, MENU_GUBUN_CODE, DATE_FROM, DATE_TO) "
            "VALUES ('3099', 'F01', 'A', '31', '20240101', '20241231')");
    const char* account = "9099999820";
    // Bill 2 is paid only partly with "170"; bill 3's employee is not in the staff master (a line
    // all the same);
    // bills 4 to 8 do not count (other outlet type, other pay code, last month, other account,
    // after the date).
    bill("20240315", "3010", "0001", {"170"}, {{"E001", "F01", 10000, 1000, 500, account}, {"E001", "B01", 5000, 500, 0, account},
                                               {"E001", "F99", 444, 0, 0, account}});
    bill("20240301", "3010", "0002", {"170", "100"}, {{"E001", "F01", 20000, 2000, 0, account}, {"E002", "E01", 3000, 300, 0, account}});
    bill("20240315", "3010", "0003", {"170"}, {{"E003", "F01", 7000, 700, 0, account}});
    bill("20240315", "3099", "0004", {"170"}, {{"E001", "F01", 99999, 0, 0, account}});
    bill("20240315", "3010", "0005", {"100"}, {{"E001", "F01", 88888, 0, 0, account}});
    bill("20240229", "3010", "0006", {"170"}, {{"E001", "F01", 50000, 0, 0, account}});
    bill("20240315", "3010", "0007", {"170"}, {{"E001", "F01", 77777, 0, 0, "1111111111"}});
    bill("20240316", "3010", "0008", {"170"}, {{"E001", "F01", 66666, 0, 0, account}});
  }
  struct Line {
    const char* employee;
    const char* menu;
    qint64 net, vat, tip;
    const char* account;
  };
  void bill(const char* date, const char* place, const char* billNo, std::initializer_list<const char*> payCodes,
            std::initializer_list<Line> lines) {
    int seq = 0;
    for (const char* pay : payCodes)
      fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ) VALUES (:D, :P, '01', :B, 'Y', :C, :S)",
              {{"D", date}, {"P", place}, {"B", billNo}, {"C", pay}, {"S", ++seq}});
    seq = 0;
    for (const Line& l : lines)
      fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, MENU_ITEM1, "
              "NET_AMT, VAT_AMT, TIP_AMT, SALE_AMT, MEMBER_ADD_NO, ACCEPT_MEMBER_NO) "
              "VALUES (:D, :P, '01', :B, :S, 'Y', :M, 'A', :N, :V, :T, :A, :E, :C)",
              {{"D", date}, {"P", place}, {"B", billNo}, {"S", ++seq}, {"M", l.menu}, {"N", l.net}, {"V", l.vat},
               {"T", l.tip}, {"A", l.net + l.vat + l.tip}, {"E", l.employee}, {"C", l.account}});
  }
  QString rows() const {
    QStringList out;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < screen->rgrGrid->columnCount(); ++c) cells << screen->rgrGrid->displayText(r, c);
      out << cells.join('|');
    }
    return out.join('\n');
  }
  QString footers() const {
    QStringList cells;
    for (int c = 0; c < screen->rgrGrid->columnCount(); ++c) cells << screen->rgrGrid->footerText(c);
    return cells.join('|');
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKES060> screen;
};

TEST_P(EntertainmentSummary, DayAndMonthToDatePerEmployee) {
  screen.reset(dynamic_cast<TfrmKES060*>(ScreenFactory::createProgram("KES060")));
  ASSERT_NE(screen, nullptr);
  screen->show();
  EXPECT_EQ(screen->medSaleDate->Text(), "20240315");
  EXPECT_EQ(screen->edtAcceptMemberNo->text(), "9099999820");
  screen->bbtSearch->click();
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  // By duty code: E002 (D1) before E001 (D2); E003, not in the staff master, last as "(미등록)":
  // its lines count in the totals like every other.
  EXPECT_EQ(rows().toStdString(),
            "E002|박과장|D1|Manager|0|0|0|0|0|0|0|0|3,000|300|0|3,300\n"
            "E001|KIM|D2|Staff|10,000|5,000|444|1,500|500|17,444|30,000|5,000|444|3,500|500|39,444\n"
            "E003|(미등록)|||7,000|0|0|700|0|7,700|7,000|0|0|700|0|7,700");
  EXPECT_EQ(footers().toStdString(), "3||||17,000|5,000|444|2,200|500|25,144|37,000|5,000|3,444|4,500|500|50,444");

  fx.messages.clear();
  screen->medSaleDate->setText("20240230");
  screen->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "영업일자을(를) 정확히 입력하십시오.");
  screen->medSaleDate->setText("20240215");
  screen->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "조회할 내용이 없습니다.");
  EXPECT_EQ(screen->rgrGrid->footerText(0), "0");
}

// The print: the detail and the "TOTAL" line of the last search, counting the employee number
// missing from the staff master; fields changed since do not change the page.
TEST_P(EntertainmentSummary, PrintedTotalCountsEveryEmployeeNumber) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  screen.reset(dynamic_cast<TfrmKES060*>(ScreenFactory::createProgram("KES060")));
  screen->show();
  screen->bbtSearch->click();
  QTemporaryDir dir;
  auto& printer = zelu::report::PrinterService::instance();
  const auto print = [&](const char* name) {
    printer.setOutputFile(dir.filePath(name));
    screen->bbtPrint->click();
    printer.setOutputFile({});
    QProcess p;
    p.start("pdftotext", {"-layout", dir.filePath(name), "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
  };
  QString text = print("kep060.pdf");
  for (const char* expected : {"Daily Entertainment REPORT", "Date : 2024-03-15 [FRIDAY]", "Employee No. Name Position",
                               "FOOD BEV. OTHERS VAT SVC TOTAL FOOD BEV. OTHERS VAT SVC TOTAL",
                               "E001 KIM Staff 10,000 5,000 444 1,500 500 17,444 30,000 5,000 444 3,500 500 39,444",
                               "E003 (미등록) 7,000 0 0 700 0 7,700 7,000 0 0 700 0 7,700",  // a line under the total
                               "TOTAL 17,000 5,000 444 2,200 500 25,144 37,000 5,000 3,444 4,500 500 50,444", "KEP060"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  // Changed fields: the same detail under the same total and date.
  screen->medSaleDate->setText("20240301");
  text = print("kep060b.pdf");
  EXPECT_TRUE(text.contains("Date : 2024-03-15 [FRIDAY]")) << text.toStdString();
  EXPECT_TRUE(text.contains("E001 KIM Staff 10,000 5,000 444 1,500 500 17,444")) << text.toStdString();
  EXPECT_TRUE(text.contains("TOTAL 17,000 5,000 444 2,200 500 25,144 37,000 5,000 3,444 4,500 500 50,444")) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, EntertainmentSummary, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
