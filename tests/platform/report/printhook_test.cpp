/*
 * Checks paper sizes and the hook that runs before a detail row is printed, on one small report
 * with subtotal and total rows. A test changes the report's paper or hook, then compares what
 * layout, page images, PDF output or the preview make of it. The hook runs in the layout pass and
 * again when a row is drawn, and the tests count on both. An exception from it must end in an
 * error text and leave no new or changed file. The printer service is a single shared object, so
 * handlers and output paths are cleared after use.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <set>

#include "platform/grid/dataset.h"
#include "platform/report/printerservice.h"
#include "platform/report/renderer.h"

using namespace zelu::report;
using zelu::grid::DataType;
using zelu::grid::Dataset;

namespace {

// Fails under CI, where every tool is installed, and skips elsewhere.
#define REQUIRE_TOOL(name)                                                                  \
  do {                                                                                      \
    if (QStandardPaths::findExecutable(name).isEmpty()) {                                  \
      if (qEnvironmentVariable("CI") == "true") FAIL() << name << " not installed";         \
      GTEST_SKIP() << name << " not installed";                                             \
    }                                                                                       \
  } while (0)

// A closed-day report's lines: per division three lines, the division's "소계", and the
// "총계" at the end; detail bands of 20 report pixels.
struct TotalsForm {
  Dataset rows;
  Report report;

  // Gives divisions * 4 + 1 rows, so 2 divisions make 9 and 50 make 201. Lines of 1000, 2000 and
  // 3000 add up to the fixed 6000 of each subtotal.
  explicit TotalsForm(int divisions) {
    rows.addField("GUBUN_NAME3");
    rows.addField("NET_AMT", DataType::Long);
    auto add = [&](const QString& name, qint64 amount) {
      const int r = rows.appendRow();
      rows.setValue(r, "GUBUN_NAME3", name);
      rows.setValue(r, "NET_AMT", amount);
    };
    for (int d = 0; d < divisions; ++d) {
      for (int line = 1; line <= 3; ++line) add(QString("라인 %1-%2").arg(d + 1).arg(line), 1000 * line);
      add("소계", 6000);
    }
    add("총계", 6000 * divisions);
    rows.mergeChanges();
    report.name = "TOTALS";
    report.dataset = &rows;
    report.addBand(BandKind::Title, "title", 70).addLabel("lblTitle", {0, 20, 600, 30}, "심사일보");
    Band& detail = report.addBand(BandKind::Detail, "qrbDetail", 20);
    detail.addField("qrdName", {0, 0, 200, 20}, "GUBUN_NAME3");
    detail.addField("qrdAmt", {200, 0, 120, 20}, "NET_AMT").setFormat("#,##0").setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Band& footer = report.addBand(BandKind::PageFooter, "footer", 50);
    footer.addSystemData("page", {300, 10, 40, 14}, SystemData::PageNumber);
    footer.addSystemData("pages", {350, 10, 40, 14}, SystemData::PageCount).setText("/ ");
  }
  Band& detail() { return *report.band("qrbDetail"); }
};

// The dash sends the text to standard output. If the tool cannot start, the result is empty, so a
// test needs at least one check that some text is there.
QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {path, "-"});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(PaperSize, A3BesidesA4InEitherOrientation) {
  struct Case {
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    QSizeF mm;
  };
  const Case cases[] = {{QPageSize::A4, QPageLayout::Portrait, {210, 297}},
                        {QPageSize::A4, QPageLayout::Landscape, {297, 210}},
                        {QPageSize::A3, QPageLayout::Portrait, {297, 420}},
                        {QPageSize::A3, QPageLayout::Landscape, {420, 297}}};
  for (const Case& c : cases) {
    // 161 rows, more than the first page of any case holds, so the count below is set by the page
    // and not by the data.
    TotalsForm form(40);
    form.report.paperSize = c.paper;
    form.report.orientation = c.orientation;
    const QString what = QString("%1 x %2").arg(c.mm.width()).arg(c.mm.height());
    EXPECT_EQ(form.report.paperSizeMm(), c.mm) << what.toStdString();
    EXPECT_EQ(form.report.pageLayout().fullRect(QPageLayout::Millimeter).size(), c.mm) << what.toStdString();
    EXPECT_NEAR(form.report.pageWidth(), (c.mm.width() - 25) * kPixelsPerMm, 1e-6);
    // The layout fills the taller page: the page holds (height - title - footer) / 20 rows.
    const int firstPageRows = int((form.report.pageHeight() - 70 - 50) / 20);
    const auto pages = paginate(form.report);
    int onFirst = 0;
    // A comparison counts as 0 or 1. On A4 portrait 272 mm are 1028 pixels; less 70 and 50 that
    // leaves 908, so 45 whole rows.
    for (const PlacedBand& b : pages[0].bands) onFirst += b.band->kind == BandKind::Detail;
    EXPECT_EQ(onFirst, firstPageRows) << what.toStdString();
    const QImage image = renderPageImage(form.report, 0, 96);
    // Image pixels are paper millimetres over 25.4 times the 96 dpi: 210 mm give 793.7, hence the
    // tolerance of one. Margins are part of the image.
    EXPECT_NEAR(image.width(), c.mm.width() / 25.4 * 96, 1) << what.toStdString();
    EXPECT_NEAR(image.height(), c.mm.height() / 25.4 * 96, 1) << what.toStdString();
  }
}

TEST(PaperSize, PreviewHookGetsThePrinterOnTheReportsPaper) {
  TotalsForm form(2);
  form.report.paperSize = QPageSize::A3;
  form.report.orientation = QPageLayout::Landscape;
  PrinterService& service = PrinterService::instance();
  QSizeF paper;
  // Starts as another size, so a handler that never runs fails the test.
  QPageSize::PageSizeId id = QPageSize::A4;
  service.setPreviewHandler([&](const Report&, QPrinter& printer) {
    id = printer.pageLayout().pageSize().id();
    paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
  });
  service.preview(form.report);
  service.setPreviewHandler(nullptr);
  EXPECT_EQ(id, QPageSize::A3);
  EXPECT_EQ(paper, QSizeF(420, 297));
}

TEST(DetailHook, ShadesSubtotalAndTotalRowsWithoutChangingThePages) {
  TotalsForm form(50);  // 201 rows over several pages
  // Counted before the hook is set, as the value the shading must not change.
  const int pagesWithout = pageCount(form.report);
  std::multiset<int> seen;
  const BeforePrint shade = shadeTotals("GUBUN_NAME3", "소계", "총계");
  form.detail().beforePrint = [&](DetailRow& row) {
    seen.insert(row.row());
    shade(row);
  };
  const auto pages = paginate(form.report);
  EXPECT_EQ(static_cast<int>(pages.size()), pagesWithout);
  EXPECT_EQ(seen.size(), form.rows.rowCount());  // once for every row laid out

  // Every page: the colour in the band's right part, clear of the text.
  const double margin = form.report.margins.left() * kPixelsPerMm;
  const double top = form.report.margins.top() * kPixelsPerMm;
  // At 96 dpi one report pixel is one image pixel. The amounts end at 200 + 120 = 320, and this
  // column lies 10 pixels inside the band's right edge, well beyond them.
  const int x = int(margin + form.report.pageWidth() - 10);
  int checked = 0;
  for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
    // Starts anew for each page, because every renderPageImage() call lays out the whole report
    // again.
    seen.clear();
    const QImage image = renderPageImage(form.report, p, 96);  // lays out all rows, draws one page
    std::multiset<int> drawn;
    for (const PlacedBand& b : pages[p].bands) {
      if (b.band->kind != BandKind::Detail) continue;
      drawn.insert(b.row);
      const QString name = form.rows.text(b.row, "GUBUN_NAME3");
      const QColor want = name == "소계" ? QColor(0xD8, 0xD8, 0xD8) : name == "총계" ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white);
      EXPECT_EQ(image.pixelColor(x, int(top + b.y + 10)), want) << "row " << b.row;
      ++checked;
    }
    for (int r : drawn) EXPECT_EQ(seen.count(r), 2u) << "row " << r;  // laid out and drawn
    // 201 layout calls plus one for each row drawn: a page with 45 details gives 246.
    EXPECT_EQ(seen.size(), form.rows.rowCount() + drawn.size());
  }
  EXPECT_EQ(checked, form.rows.rowCount());
}

TEST(DetailHook, ChangesTextAndVisibilityForItsRowOnly) {
  REQUIRE_TOOL("pdftotext");
  QTemporaryDir dir;
  TotalsForm form(2);
  // Changes made for one row must not reach the next: nothing here sets the text or the visibility
  // back.
  form.detail().beforePrint = [](DetailRow& row) {
    if (row.fieldText("GUBUN_NAME3") == "총계") row.setText("qrdName", "합   계");
    if (row.fieldText("GUBUN_NAME3") == "소계") row.setVisible("qrdAmt", false);
  };
  const QString path = dir.filePath("hook.pdf");
  QString error;
  ASSERT_TRUE(renderToPdf(form.report, path, &error)) << error.toStdString();
  // simplified() turns runs of blanks into one, so the gap between columns and the three blanks in
  // the new total text both read as a single space.
  const QString text = pdfText(path).simplified();
  EXPECT_TRUE(text.contains("라인 1-3 3,000")) << text.toStdString();
  EXPECT_TRUE(text.contains("합 계 12,000")) << text.toStdString();
  // With two divisions the total is 12,000; with one it would be 6,000 and this check could not
  // tell it from a subtotal.
  EXPECT_FALSE(text.contains("6,000"));  // the subtotals' amounts are hidden
  EXPECT_EQ(text.count("소계"), 2);

  form.detail().beforePrint = [](DetailRow& row) { row.setText("qrdNone", "x"); };
  EXPECT_FALSE(renderToPdf(form.report, path, &error));
  EXPECT_TRUE(error.contains("qrdNone"));
}

TEST(DetailHook, AFailedPrintLeavesNoFileBehind) {
  QTemporaryDir dir;
  TotalsForm form(50);
  const QString path = dir.filePath("totals.pdf");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier");
  old.close();
  // Counts the calls for row 120 only, since && skips the increment for other rows: the first call
  // comes from the layout, the second from drawing.
  int drawn = 0;
  form.detail().beforePrint = [&](DetailRow& row) {
    // Fails on the second page, while drawing: the first page is already out.
    if (row.row() == 120 && ++drawn == 2) throw std::runtime_error("라인 121을 읽을 수 없습니다.");
  };
  QString error;
  EXPECT_FALSE(renderToPdf(form.report, path, &error));
  EXPECT_EQ(error, "라인 121을 읽을 수 없습니다.");
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "earlier");  // the earlier file is left as it was
  old.close();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"totals.pdf"});

  // Through the printer service, failing while the pages are counted.
  PrinterService& service = PrinterService::instance();
  const QString fresh = dir.filePath("fresh.pdf");
  service.setOutputFile(fresh);
  form.detail().beforePrint = [](DetailRow& row) {
    if (row.row() == 3) throw std::runtime_error("no amount");
  };
  EXPECT_FALSE(service.print(form.report, &error));
  service.setOutputFile({});
  EXPECT_EQ(error, "no amount");
  EXPECT_FALSE(QFile::exists(fresh));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"totals.pdf"});

  // A folder that cannot be written to.
  EXPECT_FALSE(renderToPdf(form.report, dir.filePath("missing/x.pdf"), &error));
  // The hook still throws on row 3, yet the error has to name the path: the target file is tried
  // before any row is laid out.
  EXPECT_TRUE(error.contains("missing/x.pdf"));
}
