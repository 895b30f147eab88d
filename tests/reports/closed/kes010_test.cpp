// The audit daily report: the day, month and year blocks of KES010 with the subtotal targets
// the largest of their lines, KES011 over a period, and both print forms.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/report/printerservice.h"
#include "platform/report/renderer.h"
#include "tests/reports/closedreport_fixture.h"
#include "tests/support/cannotrun.h"

using zelu::test::ClosedReports;
using zelu::test::TestBackend;

namespace {

class AuditReport : public ClosedReports {
 protected:
  void SetUp() override {
    ClosedReports::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Department 0101 has two lines with targets; 020199 has a target but no sale on the day.
    const struct {
      const char* date;
      const char* place;
      const char* triple;
      qint64 net, tip, guests, vat;
    } sales[] = {
        {"20261213", "1001", "01 0101 010101", 10000, 0, 10, 1000},
        {"20261213", "1012", "01 0101 010102", 20000, 1000, 5, 500},
        {"20261213", "2001", "02 0201 020101", 3000, 0, 3, 300},
        {"20261207", "1001", "01 0101 010101", 1000, 0, 0, 0},
        {"20251213", "1001", "01 0101 010101", 5000, 0, 0, 0},
        {"20251207", "1001", "01 0101 010101", 700, 0, 0, 0},
        {"20251206", "1001", "01 0101 010101", 99999, 0, 0, 0},
        {"20251214", "1001", "01 0101 010101", 88888, 0, 0, 0},
    };
    for (const auto& s : sales) addSale("KF061MS", s.date, s.place, s.triple, s.net, s.tip, s.guests, s.vat);
    addTarget("JH010MS", "20261213", "1001", 300000);
    addTarget("JH010MS", "20261213", "1012", 500000);
    addTarget("JH010MS", "20261213", "2001", 1000);
    addTarget("JH010MS", "20261213", "2002", 9999);
  }
};

TEST_P(AuditReport, DayMonthAndYearBlocksWithTheLargestTargetOnSubtotals) {
  open("KES010");
  search("20261213");
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  // Month and year also hold the 7th (1,000) and last year's 6th and 7th (99,999 and 700).
  const QStringList expected = {
      "콘도사업부|객실팀|객실A|10|1,000|10,000|5,000|200%|10|1,000|11,000|105,699|10.4%|300,000|3.7%|10|1,000|11,000|105,699|10.4%|300,000|3.7%",
      "||객실B|5|500|21,000|0|100%|5|500|21,000|0|100%|500,000|4.2%|5|500|21,000|0|100%|500,000|4.2%",
      "||소계|15|1,500|31,000|5,000|620%|15|1,500|32,000|105,699|30.3%|500,000|6.4%|15|1,500|32,000|105,699|30.3%|500,000|6.4%",
      "||소계|15|1,500|31,000|5,000|620%|15|1,500|32,000|105,699|30.3%|500,000|6.4%|15|1,500|32,000|105,699|30.3%|500,000|6.4%",
      "스키사업부|리프트팀|리프트|3|300|3,000|0|100%|3|300|3,000|0|100%|1,000|300%|3|300|3,000|0|100%|1,000|300%",
      "||소계|3|300|3,000|0|100%|3|300|3,000|0|100%|1,000|300%|3|300|3,000|0|100%|1,000|300%",
      "||소계|3|300|3,000|0|100%|3|300|3,000|0|100%|1,000|300%|3|300|3,000|0|100%|1,000|300%",
      "||총계|18|1,800|34,000|5,000|680%|18|1,800|35,000|105,699|33.1%|500,000|7%|18|1,800|35,000|105,699|33.1%|500,000|7%",
  };

  EXPECT_EQ(rows().join('\n').toStdString(), expected.join('\n').toStdString());
}

// Every line with a row in any window is listed, also without a sale on the date (or in the
// period): 020199 sold on the 10th of this month, 020202 on the 10th of last year's month.
// The totals add them.
TEST_P(AuditReport, LinesWithoutASaleOnTheDateKeepTheirFigures) {
  for (const auto& [head, detail, name] : {std::tuple{"J0014", "020199", "리프트B"}, {"J0012", "0202", "곤돌라팀"},
                                           {"J0014", "020202", "곤돌라"}})
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :D, :N)",
            {{"H", head}, {"D", detail}, {"N", QString::fromUtf8(name)}});
  addSale("KF061MS", "20261210", "2002", "02 0201 020199", 4000, 0, 2, 400);
  addSale("KF061MS", "20251210", "2003", "02 0202 020202", 6000);
  open("KES010");
  search("20261213");
  const QStringList shown = rows();
  ASSERT_EQ(shown.size(), 11) << shown.join('\n').toStdString();
  EXPECT_EQ(shown[5].toStdString(), "||리프트B|0|0|0|0|0%|2|400|4,000|0|100%|0|100%|2|400|4,000|0|100%|0|100%");
  EXPECT_EQ(shown[7].toStdString(), "|곤돌라팀|곤돌라|0|0|0|0|0%|0|0|0|6,000|0%|0|0%|0|0|0|6,000|0%|0|0%");
  EXPECT_EQ(shown[10].toStdString(),
            "||총계|18|1,800|34,000|5,000|680%|20|2,200|39,000|111,699|34.9%|500,000|7.8%|20|2,200|39,000|111,699|34.9%|500,000|7.8%");
  // A date without closed rows stays empty, though its month holds figures.
  search("20261211");
  EXPECT_EQ(rows().size(), 0);

  open("KES011");
  search("20261207", "20261213");
  const QStringList period = rows();
  ASSERT_EQ(period.size(), 11) << period.join('\n').toStdString();
  EXPECT_EQ(period[7].toStdString(), "|곤돌라팀|곤돌라|0|0|0|6,000|0%|0|0%");
  EXPECT_EQ(period[10].toStdString(), "||총계|20|2,200|39,000|11,700|333.3%|801,000|4.9%");
}

// Business years from 1 May: both years' sums start at 1 January of their own day, so the
// ratio compares the same six weeks. This year 20260105 + 20260215 = 1,000 + 2,000 = 3,000;
// last year 20250105 + 20250215 = 3,000 (20241105's 5,000 lies before 1 January 2025).
TEST_P(AuditReport, LastYearsWindowIsCutAsThisYears) {
  fx.exec("DELETE FROM ZX010MS WHERE HEAD = 'K0001'");
  for (const auto& [year, from, to] : {std::tuple{"2024", "20240501", "20250430"}, {"2025", "20250501", "20260430"},
                                       {"2026", "20260501", "20270430"}})
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, ITEM1, ITEM2) VALUES ('K0001', :D, :F, :T)",
            {{"D", year}, {"F", from}, {"T", to}});
  for (const auto& [date, net] : {std::pair{"20260215", 2000}, {"20260105", 1000}, {"20250215", 2000},
                                  {"20250105", 1000}, {"20241105", 5000}})
    addSale("KF061MS", date, "1001", "01 0101 010101", net);
  open("KES010");
  search("20260215");
  ASSERT_FALSE(rows().isEmpty());
  const QStringList first = rows().first().split('|');
  // year block: net, last year's net, ratio
  EXPECT_EQ(QStringList({first.value(17), first.value(18), first.value(19)}).join('|').toStdString(), "3,000|3,000|100%");
}

// Seven days against last year's same seven days, each line's previous year counted once;
// the to date is checked too, and Enter walks from the from date to the to date.
TEST_P(AuditReport, PeriodAgainstTheSameDaysAYearEarlier) {
  open("KES011");
  EXPECT_EQ(screen->medSaleDate->objectName(), "medSaleDateFrom");
  EXPECT_EQ(screen->medSaleDate->Text(), "20261214");  // today
  EXPECT_TRUE(screen->medSaleDateTo->Text().isEmpty());
  search("20261207", "20261213");
  ASSERT_EQ(rows().size(), 8);
  EXPECT_EQ(rows()[0].toStdString(), "콘도사업부|객실팀|객실A|10|1,000|11,000|5,700|193%|300,000|3.7%");
  EXPECT_EQ(rows()[7].toStdString(), "||총계|18|1,800|35,000|5,700|614%|801,000|4.4%");

  search("20261207", "");
  EXPECT_EQ(fx.messages.lastText(), "날짜 형식과 맞지 않습니다.\r마감일자를 확인하시고 다시 입력하시기 바랍니다.");
  EXPECT_TRUE(screen->medSaleDateTo->hasFocus());
  EXPECT_EQ(rows().size(), 8);

  search("20261101", "20261102");  // nothing closed: the notice, the from date focused
  EXPECT_EQ(fx.messages.lastText(), "마감하지 않은 일자의 데이타는 마감작업이 끝난 후에 보여집니다.");
  EXPECT_TRUE(screen->medSaleDate->hasFocus());
  EXPECT_EQ(rows().size(), 0);

  screen->medSaleDate->setText("20261207");
  screen->medSaleDateTo->setText("");
  screen->medSaleDate->setFocus();
  QTest::keyClick(screen->medSaleDate, Qt::Key_Return);
  EXPECT_TRUE(screen->medSaleDateTo->hasFocus());
  screen->medSaleDateTo->setText("20261213");
  EXPECT_EQ(screen->wlbYoilTo->text(), "일요일");
  QTest::keyClick(screen->medSaleDateTo, Qt::Key_Return);
  EXPECT_EQ(rows().size(), 8);
}

QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// F11 and the preview button preview, Shift+F11 does nothing, the print button prints: KEP010
// on A3 landscape with its condition line, "n / N" and the subtotal lines shaded.
TEST_P(AuditReport, PrintPairPreviewsOnF11AndPrintsFromThePrintButton) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  auto& printer = zelu::report::PrinterService::instance();
  QStringList previews;
  QList<QColor> shades;
  printer.setPreviewHandler([&](const zelu::report::Report& report) {
    previews << report.name;
    EXPECT_EQ(report.paperSize, QPageSize::A3);
    EXPECT_EQ(report.orientation, QPageLayout::Landscape);
    const zelu::report::Band* detail = nullptr;
    for (const auto& b : report.bands)
      if (b.kind == zelu::report::BandKind::Detail) detail = &b;
    ASSERT_NE(detail, nullptr);
    shades.clear();
    for (int r = 0; r < report.dataset->rowCount(); ++r) {
      zelu::report::DetailRow row(report.dataset, *detail, r);
      detail->beforePrint(row);
      shades << row.color();
    }
  });
  QTemporaryDir dir;
  printer.setOutputFile(dir.filePath("KEP010.pdf"));
  open("KES010");
  search("20261213");
  screen->popHotkeyPrint->trigger();  // F11
  ASSERT_EQ(previews.size(), 1);
  const QColor white(Qt::white), sub(0xD8, 0xD8, 0xD8), total(0xC0, 0xC0, 0xC0);
  EXPECT_EQ(shades, (QList<QColor>{white, white, sub, sub, white, sub, sub, total}));
  screen->popHotkeyPreview->trigger();  // Shift+F11
  EXPECT_EQ(previews.size(), 1);
  screen->bbtPreview->click();
  EXPECT_EQ(previews.size(), 2);
  EXPECT_FALSE(QFile::exists(dir.filePath("KEP010.pdf")));
  screen->bbtPrint->click();
  EXPECT_EQ(previews.size(), 2);
  printer.setPreviewHandler(nullptr);
  printer.setOutputFile({});
  const QString text = pdfText(dir.filePath("KEP010.pdf")).simplified();
  EXPECT_EQ(screen->ConditionText(), "영업일자   : 2026-12-13             일요일");
  for (const char* line : {"심사일보", "영업일자 : 2026-12-13 일요일", "KEP010", "1/1", "(주)젤루펼마산리조트",
                           "총계 18 1,800 34,000 5,000 680% 18 1,800 35,000 105,699 33.1% 500,000 7%"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
  if (qEnvironmentVariableIsSet("ZELU_SCREENSHOT")) {
    QFile::copy(dir.filePath("KEP010.pdf"), qEnvironmentVariable("ZELU_SCREENSHOT") + "/KEP010.pdf");
    screen->grab().save(qEnvironmentVariable("ZELU_SCREENSHOT") + "/KES010.png");
  }

  // KEP011: the period's condition line.
  printer.setOutputFile(dir.filePath("KEP011.pdf"));
  open("KES011");
  search("20261207", "20261213");
  screen->bbtPrint->click();
  printer.setOutputFile({});
  const QString period = pdfText(dir.filePath("KEP011.pdf"));
  EXPECT_EQ(screen->ConditionText(), "영업일자   : 2026-12-07  월요일  ~  2026-12-13  일요일");
  EXPECT_TRUE(period.simplified().contains("영업일자 : 2026-12-07 월요일 ~ 2026-12-13 일요일")) << period.toStdString();
  EXPECT_TRUE(period.contains("KEP011"));
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, AuditReport, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
