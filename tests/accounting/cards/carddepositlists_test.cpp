// The card deposit lists driven as the office drives them, on one small fixture, on both
// backends: the comparison of own approvals with the network's deposits (KAS041), the BC
// deposit inquiry (KAS043) and the deposits and receivables by card company (KAS050).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "accounting/cards/kas041.h"
#include "accounting/cards/kas043.h"
#include "accounting/cards/kas050.h"
#include "platform/db/storedproc.h"
#include "platform/report/printerservice.h"
#include "shell/screenfactory.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/cannotrun.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class CardDepositLists : public ::testing::TestWithParam<TestBackend> {
 protected:
  CardDepositLists() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    for (const char* sql : {
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', 'BC카드'), ('Z0021', '02', '국민카드')",
             // A usage row paid in two parts with a commission, one without any deposit, one
             // outside the period.
             "INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES "
             "('20261201', '01', 3, 100000), ('20261202', '02', 1, 50000), ('20261215', '01', 1, 9000)",
             "INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT, COMMISSION) VALUES "
             "('20261201', '01', '1', '20261204', 60000, 1000), ('20261201', '01', '2', '20261205', 39000, 0)",
             // Network rows: A held by both tables alike, B by both with different amounts. The
             // approval sheet keeps the card number as the network masks it (with or without its
             // dashes), the BC file in full.
             "INSERT INTO KA040MS (SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT, AGREE_DATE, AGREE_AMT, CANCEL_YN) VALUES "
             "('20261210', '9410-00**-****-2222', '11111111', 10000, '20261210', 10000, 'Y'), "
             "('20261210', '451800******4444', '22222222', 20000, '20261210', 20000, 'Y')",
             "INSERT INTO KA041MS (SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT, HALBU_MONTH, AGREE_DATE) VALUES "
             "('20261210', FN_ZA010MS_03('9410000011112222'), '11111111', 10000, '00', '20261210'), "
             "('20261210', FN_ZA010MS_03('4518000033334444'), '22222222', 25000, '00', '20261210'), "
             "('20261211', FN_ZA010MS_03('5107000055556666'), '99345000', 7000, '03', '20261211'), "
             "('20261213', FN_ZA010MS_03('5107000077778888'), '12345678', 3000, '00', '20261213')",
         })
      fx.exec(QString::fromUtf8(sql));
    // Own approvals (card numbers protected): A, B, C without a network row, D of company 02.
    const char* own[][5] = {{"0001", "9410000011112222", "11111111", "10000", "01"},
                            {"0002", "4518000033334444", "22222222", "20000", "01"},
                            {"0003", "4518000099990000", "33333333", "30000", "01"},
                            {"0004", "9410000011112222", "44444444", "40000", "02"}};
    for (const auto& o : own)
      fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, CARD_NO, "
              "AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE) VALUES ('20261210', '1001', '01', :BILL, 'Y', 1, :AMT, "
              "FN_ZA010MS_03(:CARD), :AGREE, '20261210', :COMPANY)",
              {{"BILL", o[0]}, {"CARD", o[1]}, {"AGREE", o[2]}, {"AMT", QString(o[3]).toLongLong()}, {"COMPANY", o[4]}});
  }

  template <class T>
  T* open(const char* program) {
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    QApplication::processEvents();
    return static_cast<T*>(screen.get());
  }
  static QStringList rows(zelu::grid::Grid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells << grid->displayText(r, c);
      out << cells.join('|');
    }
    return out;
  }
  static QString footers(zelu::grid::Grid* grid) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) cells << grid->footerText(c);
    return cells.join('|');
  }

  zelu::test::SeasonDataModule fx;  // the card numbers are protected
  std::unique_ptr<QWidget> screen;
};

TEST_P(CardDepositLists, Kas041ComparesOwnApprovalsWithTheNetworkRows) {
  zelu::test::ReportStub stub;
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  ASSERT_TRUE(stub.writeSettings(AppPath));
  auto* s = open<TfrmKAS041>("KAS041");
  EXPECT_EQ(s->med_sale_date_from->Text(), "20261214");
  EXPECT_FALSE(s->bbtPrint->isVisible());
  EXPECT_EQ(s->Rdviewer401->placement(), zelu::report::TRdviewer40::Placement::Strip);  // its print button whole
  const QColor aqua(0x00, 0xFF, 0xFF), green(0xC0, 0xDC, 0xC0);
  struct Case {
    const char* code;
    int mode;
    QStringList rows;
    QList<QColor> colours;
    const char* footers;
  } cases[] = {
      // A once (both tables alike), B twice (different amounts) with its own 20,000 on its
      // first line only, C without a partner. Every card number, read in full or kept masked
      // by the network, shows its first six and last four digits alike. Own 20,000 + 10,000 + 30,000 = 60,000; network
      // 20,000 + 25,000 + 10,000 = 55,000.
      {"01", 0,
       {"2026-12-10|4518-00XX-XXXX-4444|22222222|20,000|20261210||2026-12-10|4518-00XX-XXXX-4444|22222222|20,000|2026-12-10",
        "2026-12-10|4518-00XX-XXXX-4444|22222222||20261210||2026-12-10|4518-00XX-XXXX-4444|22222222|25,000|2026-12-10",
        "2026-12-10|9410-00XX-XXXX-2222|11111111|10,000|20261210||2026-12-10|9410-00XX-XXXX-2222|11111111|10,000|2026-12-10",
        "2026-12-10|4518-00XX-XXXX-0000|33333333|30,000|20261210||||||"},
       {green, aqua, green, aqua},
       "|||60,000||||||55,000|"},
      // Only partners with another amount and approvals without one: A, held alike, is no
      // difference. Own 20,000 + 30,000 = 50,000; network 25,000.
      {"01", 1,
       {"2026-12-10|4518-00XX-XXXX-4444|22222222|20,000|2026-12-10||2026-12-10|4518-00XX-XXXX-4444|22222222|25,000|2026-12-10",
        "2026-12-10|4518-00XX-XXXX-0000|33333333|30,000|2026-12-10||||||"},
       {aqua, aqua},
       "|||50,000||||||25,000|"},
      // Every company: D's card ending matches A's rows, but not its approval number.
      // Own 60,000 + 40,000 = 100,000.
      {"", 0, {}, {}, "|||100,000||||||55,000|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.mode));
    s->med_sale_date_from->setText("20261201");
    s->med_sale_date_to->setText("20261231");
    s->edt_card_comp_code->setText(c.code);
    s->combgu->setCurrentIndex(c.mode);
    QSignalSpy shown(s->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    s->bbtSearch->click();
    if (!c.rows.isEmpty()) { EXPECT_EQ(rows(s->rgrGrid).join('\n').toStdString(), c.rows.join('\n').toStdString()); }
    for (int r = 0; r < c.colours.size(); ++r) {
      zelu::grid::CellStyle style;
      s->rgrGrid->cellStyler()(r, 0, style);
      EXPECT_EQ(style.background, c.colours[r]) << "row " << r;
    }
    EXPECT_EQ(footers(s->rgrGrid).toStdString(), c.footers);
    EXPECT_TRUE(fx.messages.boxes().isEmpty());
    // The report of the same period and company, its option text as the server decodes it.
    ASSERT_TRUE(shown.wait(10000));
    const auto requests = stub.requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.last().options, QStringLiteral("/rp [20261201] [20261231] [%1]").arg(c.code));
    EXPECT_TRUE(requests.last().path.endsWith("/report/영업회계관리/Card_Kicc.mrd")) << requests.last().path.toStdString();
  }
  EXPECT_EQ(s->rgrGrid->rowCount(), 5);
  // A bracket would shift the report's values: refused with a message, nothing sent.
  const auto before = stub.requests().size();
  s->edt_card_comp_code->setText("0]1");
  s->bbtSearch->click();
  EXPECT_FALSE(fx.messages.lastText().isEmpty());
  QTest::qWait(200);
  EXPECT_EQ(stub.requests().size(), before);
  // Period checks.
  s->med_sale_date_from->setText("20261301");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "* 발생일자을(를) 정확히 입력하십시오.");
  s->med_sale_date_from->setText("20261231");
  s->med_sale_date_to->setText("20261201");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "발생일자 범위를을(를) 정확히 입력하십시오.");
  if (qEnvironmentVariableIsSet("ZELU_SCREENSHOT")) s->grab().save(qEnvironmentVariable("ZELU_SCREENSHOT") + "/KAS041.png");
}

// One network approval of 50,000 against its sale after a void (the sale and its reversal)
// and after a void with its replacement (the sale, the reversal and the replacement), the
// rows written by the void's own procedures: the network's amount shows once, on the sale of
// its amount, so its footer is 50,000.
TEST_P(CardDepositLists, Kas041CountsANetworkRowOnceAfterAVoid) {
  zelu::test::ReportStub stub;
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  ASSERT_TRUE(stub.writeSettings(AppPath));
  struct Case {
    const char* procedure;
    QStringList amounts;  // own and network "발생금액" of each line
    const char* footers;
  } cases[] = {
      {"PR_KAS010_01", {"-50,000|", "50,000|50,000"}, "|||0||||||50,000|"},
      {"PR_KAS010_02", {"-50,000|", "50,000|50,000", "50,000|"}, "|||50,000||||||50,000|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    fx.exec("DELETE FROM IA030MS WHERE SALE_DATE = '20261220'");
    fx.exec("DELETE FROM KA040MS WHERE SALE_DATE = '20261220'");
    fx.exec("INSERT INTO KA040MS (SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT, AGREE_DATE, AGREE_AMT, CANCEL_YN) VALUES "
            "('20261220', '4000111122223333', '55555555', 50000, '20261220', 50000, 'Y')");
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, CARD_NO, AGREE_NO, "
            "AGREE_DATE, CARD_COMPANY_CODE) VALUES ('20261220', '1001', '01', '0009', 'Y', 1, 50000, "
            "FN_ZA010MS_03('4000111122223333'), '55555555', '20261220', '01')");
    zelu::db::StoredProc proc(fx.db(), c.procedure);
    for (const auto& [name, value] : {std::pair{"ASALE_DATE_FROM", "20261220"}, {"ASALE_DATE_TO", "20261220"},
                                      {"ACARD_NO", "55555555"}, {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
      proc.setParam(name, value);
    {
      zelu::db::DbTransaction tx(fx.db());
      proc.exec();
      tx.commit();
    }
    auto* s = open<TfrmKAS041>("KAS041");
    s->med_sale_date_from->setText("20261220");
    s->med_sale_date_to->setText("20261220");
    s->edt_card_comp_code->setText("01");
    QSignalSpy shown(s->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    s->bbtSearch->click();
    QStringList amounts;
    for (int r = 0; r < s->rgrGrid->rowCount(); ++r) amounts << s->rgrGrid->displayText(r, 3) + '|' + s->rgrGrid->displayText(r, 9);
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(footers(s->rgrGrid).toStdString(), c.footers);
    EXPECT_TRUE(fx.messages.boxes().isEmpty());
    ASSERT_TRUE(shown.wait(10000));
  }
}

TEST_P(CardDepositLists, Kas043ListsBcDepositsByPartOfTheApprovalNumber) {
  auto* s = open<TfrmKAS043>("KAS043");
  EXPECT_EQ(s->medIpgumDateFrom->Text(), "20261214");
  EXPECT_EQ(s->rgrGrid->footerColor(), QColor(0xA6, 0xCA, 0xF0));
  struct Case {
    const char* no;
    QStringList rows;
    const char* footers;
  } cases[] = {
      {"", {"20261210|11111111|9410-00XX-XXXX-2222|10,000|20261210", "20261210|22222222|4518-00XX-XXXX-4444|25,000|20261210",
            "20261211|99345000|5107-00XX-XXXX-6666|7,000|20261211", "20261213|12345678|5107-00XX-XXXX-8888|3,000|20261213"},
       "4|||45,000|"},
      {"345", {"20261211|99345000|5107-00XX-XXXX-6666|7,000|20261211", "20261213|12345678|5107-00XX-XXXX-8888|3,000|20261213"},
       "2|||10,000|"},
  };
  for (const Case& c : cases) {
    s->medIpgumDateFrom->setText("20261201");
    s->medIpgumDateTo->setText("20261231");
    s->edtNo->setText(c.no);
    s->bbtSearch->click();
    EXPECT_EQ(rows(s->rgrGrid).join('\n').toStdString(), c.rows.join('\n').toStdString());
    EXPECT_EQ(footers(s->rgrGrid).toStdString(), c.footers);
  }
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  s->edtNo->setText("000000");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(s->medIpgumDateTo->Text(), "");
  s->medIpgumDateTo->setText("20261130");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "기간범위를을(를) 정확히 입력하십시오.");
}

QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// A deposit booked on a sales day and company without a usage row is listed and counted: the
// total owed is the sum of the rows shown.
TEST_P(CardDepositLists, Kas050ListsADepositWithoutAUsageRow) {
  fx.exec("INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT, COMMISSION) VALUES "
          "('20261203', '02', '1', '20261206', 5000, 0)");
  auto* s = open<TfrmKAS050>("KAS050");
  s->med_sale_date_from->setText("20261201");
  s->med_sale_date_to->setText("20261214");
  s->bbtSearch->click();
  EXPECT_EQ(rows(s->rgrGrid).join('\n').toStdString(),
            "2026-12-01|01|BC카드|3|100,000|99,000|1,000|0\n2026-12-02|02|국민카드|1|50,000|0|0|50,000\n"
            "2026-12-03|02|국민카드|||5,000|0|-5,000");
  EXPECT_EQ(footers(s->rgrGrid).toStdString(), "3|||4|150,000|104,000|1,000|45,000");
}

TEST_P(CardDepositLists, Kas050ListsEachUsageRowWithItsDepositsAndPrintsThem) {
  auto* s = open<TfrmKAS050>("KAS050");
  // Before a search there is nothing to print.
  s->bbtPrint->click();
  EXPECT_EQ(fx.messages.lastText(), "조회 결과가 없습니다. 조회를 먼저 하십시오.");
  fx.messages.clear();
  struct Case {
    const char* code;
    QStringList rows;
    const char* footers;
  } cases[] = {
      // 100,000 paid 60,000 + 1,000 and 39,000: nothing left; the row without deposits owes all.
      {"", {"2026-12-01|01|BC카드|3|100,000|99,000|1,000|0", "2026-12-02|02|국민카드|1|50,000|0|0|50,000"},
       "2|||4|150,000|99,000|1,000|50,000"},
      {"02", {"2026-12-02|02|국민카드|1|50,000|0|0|50,000"}, "1|||1|50,000|0|0|50,000"},
  };
  for (const Case& c : cases) {
    s->med_sale_date_from->setText("20261201");
    s->med_sale_date_to->setText("20261214");
    s->edt_card_company_code->setText(c.code);
    s->bbtSearch->click();
    EXPECT_EQ(rows(s->rgrGrid).join('\n').toStdString(), c.rows.join('\n').toStdString());
    EXPECT_EQ(footers(s->rgrGrid).toStdString(), c.footers);
  }
  EXPECT_TRUE(fx.messages.boxes().isEmpty());

  // Enter in the code shows its name and searches.
  s->edt_card_company_code->setText("01");
  s->edt_card_company_code->setFocus();
  QTest::keyClick(s->edt_card_company_code, Qt::Key_Return);
  EXPECT_EQ(s->wlb_card_company_name->text(), "BC카드");
  EXPECT_EQ(s->rgrGrid->rowCount(), 1);

  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  QTemporaryDir dir;
  const QString path = dir.filePath("KAP050.pdf");
  s->edt_card_company_code->setText("");
  s->wlb_card_company_name->setText("");
  s->bbtSearch->click();
  // Conditions typed after the search change neither the printed rows nor the printed
  // conditions: the print is the last search's.
  s->med_sale_date_from->setText("20261202");
  s->med_sale_date_to->setText("20261231");
  s->edt_card_company_code->setText("01");
  s->wlb_card_company_name->setText("BC카드");
  zelu::report::PrinterService::instance().setOutputFile(path);
  s->bbtPrint->click();
  zelu::report::PrinterService::instance().setOutputFile({});
  const QString text = pdfText(path);
  for (const char* expected : {"카드사별 입금및미수금 현황", "발생일자 : 2026-12-01 ~ 2026-12-14", "카드사 :", "미수금액",
                               "2026-12-01 01 BC카드 3 100,000 99,000 1,000 0", "2026-12-02 02 국민카드 1 50,000 0 0 50,000",
                               "합 계 :2 4 150,000 99,000 1,000 50,000", "KAP050", "1/1"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected).simplified())) << expected << "\n" << text.toStdString();
  for (const char* absent : {"2026-12-31", "2026-12-15", "카드사 : BC카드"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << "\n" << text.toStdString();
  if (qEnvironmentVariableIsSet("ZELU_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("ZELU_KEEP_PDF") + "/KAP050.pdf");

  s->med_sale_date_from->setText("20261220");
  s->med_sale_date_to->setText("20261231");
  s->edt_card_company_code->setText("01");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(s->edt_card_company_code->text(), "");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, CardDepositLists, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
