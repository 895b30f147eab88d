// The card sales prints of KAS020 and KAS030 as printed to PDF, on both backends: the "합 계"
// line is the sum of the printed rows, payments of a card company outside the code list and
// of a place without a name row print on lines of their own, and rows and total come from the
// same read however the data changed since the search.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "accounting/cards/kas020.h"
#include "accounting/cards/kas050.h"
#include "platform/grid/twlabel.h"
#include "shell/zzs020.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/report/printerservice.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/cannotrun.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

// What a print shows: the amounts of its rows in print order, its "합 계" and its text.
struct Printed {
  QStringList amounts;
  QString total;
  QString text;
};

class CardSalesPrint : public ::testing::TestWithParam<TestBackend> {
 protected:
  CardSalesPrint() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterScreensUnderTest();
    pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) ZELU_CANNOT_RUN("pdftotext is not installed");
    for (const char* sql : {"INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '프런트')",
                            "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('3010', '렌탈')",
                            "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')",
                            "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '02', '국민카드')"})
      fx.exec(QString::fromUtf8(sql));
    add("1001", "0001", 120000, "01", "비씨카드");
    add("3010", "0002", -20000, "02", "국민카드");
    add("3010", "0003", 5000, "99", "해외카드");  // a card company outside the code list
    add("7777", "0004", 10000, "01", "비씨카드");  // a place without a name row
  }
  void add(const QString& place, const QString& bill, qint64 amount, const QString& company, const QString& companyName) {
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, CARD_NO, "
            "VALID_THRU, AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE, CARD_COMPANY_NAME, CARD_JOIN_NO, NORMAL_AGREE_YN) "
            "VALUES ('20261212', :P, '01', :B, 'Y', 1, 'Y', :A, FN_ZA010MS_03('4579721234567890'), '2812', :B, '20261212', "
            ":CC, :CN, '0011', 'Y')",
            {{"P", place}, {"B", bill}, {"A", QVariant::fromValue(amount)}, {"CC", company}, {"CN", companyName}});
  }
  TCardSalesList* search(const char* program, const QString& code) {
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    auto* s = static_cast<TCardSalesList*>(screen.get());
    s->medDateFrom->setText("20261212");
    s->medDateTo->setText("20261212");
    s->edtCode->setText(code);
    s->bbtSearch->click();
    return s;
  }
  // Clicks a screen's print button with the output to PDF and reads the pages back as text.
  QString printText(QPushButton* button, const char* name) {
    const QString pdf = fx.testDb().folder() + "/" + name + ".pdf";
    zelu::report::PrinterService::instance().setOutputFile(pdf);
    button->click();
    zelu::report::PrinterService::instance().setOutputFile(QString());
    if (qEnvironmentVariableIsSet("ZELU_SCREENSHOT")) QFile::copy(pdf, qEnvironmentVariable("ZELU_SCREENSHOT") + "/" + name + ".pdf");
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(10000));
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // Every amount ("#,##0" with a separator) of a row, and the amount on the "합 계" line.
  Printed print(TCardSalesList* s, const char* name) {
    Printed out;
    out.text = printText(s->bbtPrint, name);
    static const QRegularExpression amount(QStringLiteral("(?<![\\d,])-?\\d{1,3}(,\\d{3})+(?![\\d,])"));
    for (const QString& line : out.text.split('\n')) {
      QStringList found;
      for (auto m = amount.globalMatch(line); m.hasNext();) found << m.next().captured();
      if (QString(line).remove(QLatin1Char(' ')).contains(QStringLiteral("합계")))
        out.total = found.value(0);
      else
        out.amounts << found;
    }
    return out;
  }
  static QString sum(const QStringList& amounts) {
    qint64 total = 0;
    for (QString a : amounts) total += a.remove(',').toLongLong();
    return QLocale(QLocale::English).toString(total);
  }

  zelu::test::SeasonDataModule fx;
  std::unique_ptr<QWidget> screen;
  QString pdftotext;
};

TEST_P(CardSalesPrint, TheTotalIsTheSumOfThePrintedRows) {
  struct Case {
    const char* name;
    const char* program;
    const char* code;  // the card company (KAS020) or place (KAS030) of the search
    QStringList amounts;
    const char* total;
    const char* caption;  // the line of its own, if any
  };
  const Case cases[] = {
      // Per place: every place (the one without its name row last), every card company.
      {"per place", "KAS020", "", {"120,000", "-20,000", "5,000", "10,000"}, "115,000", "(미등록 영업장)"},
      {"per place, one card company", "KAS020", "02", {"-20,000"}, "-20,000", nullptr},
      {"per place, a card company outside the code list", "KAS020", "99", {"5,000"}, "5,000", "(미등록) 해외카드"},
      // Per card company: every place.
      {"per card company", "KAS030", "", {"120,000", "10,000", "-20,000", "5,000"}, "115,000", "(미등록 영업장)"},
      {"per card company, one place", "KAS030", "3010", {"-20,000", "5,000"}, "-15,000", "(미등록) 해외카드"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCardSalesList* s = search(c.program, c.code);
    const QString listTotal = s->kind == TCardSalesList::ByPlace
                                  ? s->rgrGrid->displayText(s->rgrGrid->rowCount() - 1, 2)
                                  : s->rgrGrid->footerText(s->rgrGrid->columnIndex("SALE_AMT"));
    const Printed printed = print(s, c.program);
    EXPECT_EQ(printed.amounts, c.amounts) << printed.text.toStdString();
    EXPECT_EQ(printed.total, c.total);
    EXPECT_EQ(sum(printed.amounts), printed.total);
    EXPECT_EQ(listTotal, printed.total);  // the list counts the same payments
    if (c.caption) {
      EXPECT_TRUE(printed.text.contains(QString::fromUtf8(c.caption))) << printed.text.toStdString();
    }
    EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  }
}

// A payment stored between the search and the print is printed and counted in the same total.
TEST_P(CardSalesPrint, RowsAndTotalComeFromOneRead) {
  for (const char* program : {"KAS020", "KAS030"}) {
    SCOPED_TRACE(program);
    fx.exec("DELETE FROM IA030MS WHERE BILL_NO = '0005'");
    TCardSalesList* s = search(program, "");
    add("1001", "0005", 7000, "02", "국민카드");
    const Printed printed = print(s, program);
    EXPECT_TRUE(printed.amounts.contains("7,000")) << printed.text.toStdString();
    EXPECT_EQ(sum(printed.amounts), printed.total) << printed.text.toStdString();
  }
}

// The same for the deposits and receivables by card company: its "합 계" line counts and sums
// the rows it prints, not the list's footers of an earlier read.
TEST_P(CardSalesPrint, DepositsPrintTotalsTheirOwnRows) {
  fx.exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES ('20261201', '01', 3, 100000)");
  screen.reset(ScreenFactory::createProgram("KAS050"));
  screen->show();
  auto* s = static_cast<TfrmZZS020*>(screen.get());
  screen->findChild<TwMaskEdit*>("med_sale_date_from")->setText("20261201");
  screen->findChild<TwMaskEdit*>("med_sale_date_to")->setText("20261214");
  s->bbtSearch->click();
  ASSERT_EQ(s->rgrGrid->rowCount(), 1);
  fx.exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES ('20261202', '02', 1, 50000)");
  const QString text = printText(s->bbtPrint, "KAP050").simplified();
  EXPECT_TRUE(text.contains("2026-12-02 02 국민카드 1 50,000")) << text.toStdString();
  // The count, the use count and the four sums of both rows.
  EXPECT_TRUE(QString(text).remove(' ').contains("합계:24150,00000150,000")) << text.toStdString();
}

// The printed condition names what was searched: a code searched with F3 from its own field
// while the name label still shows the code before, and the code an empty search cleared.
TEST_P(CardSalesPrint, ThePrintedConditionNamesTheCodeSearched) {
  const struct {
    const char* program;
    const char* code;
    const char* nameBefore;
  } cases[] = {{"KAS020", "02", "비씨카드"}, {"KAS030", "3010", "프런트"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    TCardSalesList* s = search(c.program, "");
    s->wlbCodeName->setText(QString::fromUtf8(c.nameBefore));
    s->edtCode->setFocus();
    s->edtCode->setText(c.code);
    QTest::keyClick(s->edtCode, Qt::Key_F3);
    ASSERT_GT(s->rgrGrid->rowCount(), 0);
    const QString text = printText(s->bbtPrint, c.program);
    EXPECT_FALSE(text.contains(QString::fromUtf8(c.nameBefore))) << text.toStdString();
  }

  fx.exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES ('20261201', '01', 3, 100000), "
          "('20261202', '02', 1, 50000)");
  screen.reset(ScreenFactory::createProgram("KAS050"));
  screen->show();
  QApplication::setActiveWindow(screen.get());
  auto* k = static_cast<TfrmKAS050*>(screen.get());
  const auto period = [k](const char* from, const char* to) {
    k->med_sale_date_from->setText(from);
    k->med_sale_date_to->setText(to);
  };
  period("20261201", "20261214");
  k->wlb_card_company_name->setText("비씨카드");
  k->edt_card_company_code->setFocus();
  k->edt_card_company_code->setText("02");
  QTest::keyClick(k->edt_card_company_code, Qt::Key_F3);
  ASSERT_EQ(k->rgrGrid->rowCount(), 1);
  EXPECT_FALSE(printText(k->bbtPrint, "KAP050").contains("비씨카드"));

  // An empty search clears the code with its name: the next one is of every company.
  k->edt_card_company_code->setText("01");
  k->wlb_card_company_name->setText("비씨카드");
  period("20261220", "20261231");
  k->bbtSearch->click();
  EXPECT_EQ(k->edt_card_company_code->text(), "");
  EXPECT_EQ(k->wlb_card_company_name->text(), "");
  period("20261201", "20261214");
  k->bbtSearch->click();
  ASSERT_EQ(k->rgrGrid->rowCount(), 2);
  const QString text = printText(k->bbtPrint, "KAP050");
  EXPECT_FALSE(QString(text).remove(QRegularExpression("\\s")).contains("카드사:비씨카드")) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, CardSalesPrint, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
