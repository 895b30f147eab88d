/*
 * Checks a simple list report: how rows, headers, totals and footers fall on pages, what text an
 * element prints, which fonts stand in for Windows ones, and what ends up in a real PDF. The
 * layout tests call paginate() and look at the placed bands directly; texts come from
 * elementText() for one placed band, page index and page count. The PDF test goes through the
 * shared printer service and reads the file back with pdftotext. The clock and the service are
 * global, so their settings are reset after use.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/core/appclock.h"
#include "platform/grid/dataset.h"
#include "platform/report/printerservice.h"
#include "platform/report/renderer.h"
#include "tests/support/cannotrun.h"

using namespace zelu::report;
using zelu::grid::DataType;
using zelu::grid::Dataset;

namespace {

// A list form: title 70, column header 20, detail rows of 20, summary 30, page footer 50.
// The portrait page is 272 mm = 1028 report pixels high: 978 without the footer, so the
// first page holds (978 - 90) / 20 = 44 rows and every further page (978 - 20) / 20 = 47.
struct ListForm {
  Dataset rows;
  Report report;

  explicit ListForm(int count, int groups = 1) {
    rows.addField("KIND");
    rows.addField("NAME");
    rows.addField("AMT", DataType::Long);
    for (int i = 0; i < count; ++i) {
      const int r = rows.appendRow();
      // Integer division cuts the rows into equal runs: with 6 rows and 3 groups, i * 3 / 6 gives
      // 0, 0, 1, 1, 2, 2.
      rows.setValue(r, "KIND", QString("K%1").arg(i * groups / std::max(count, 1)));
      rows.setValue(r, "NAME", QString::fromUtf8("항목 %1").arg(i + 1));
      // Row i holds i + 1 thousand, so 100 rows add up to 5,050,000.
      rows.setValue(r, "AMT", qint64(1000) * (i + 1));
    }
    rows.mergeChanges();
    report.name = "TEST";
    report.dataset = &rows;
    report.addBand(BandKind::Title, "title", 70).addLabel("lblTitle", {0, 20, 600, 30}, QString::fromUtf8("시험 목록"));
    report.addBand(BandKind::ColumnHeader, "head", 20).addLabel("lblHead", {0, 0, 200, 20}, QString::fromUtf8("이름"));
    Band& detail = report.addBand(BandKind::Detail, "detail", 20);
    detail.addField("fldName", {0, 0, 200, 20}, "NAME");
    detail.addField("fldAmt", {200, 0, 100, 20}, "AMT").setFormat("#,##0").setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    report.addBand(BandKind::Summary, "summary", 30)
        .addAggregate("sumAmt", {200, 0, 100, 20}, "AMT")
        .setFormat("#,##0");
    Band& footer = report.addBand(BandKind::PageFooter, "footer", 50);
    footer.addSystemData("page", {300, 10, 40, 14}, SystemData::PageNumber);
    footer.addSystemData("pages", {350, 10, 40, 14}, SystemData::PageCount).setText("/ ");
  }
};

int countKind(const PageLayout& page, BandKind kind) {
  int n = 0;
  for (const PlacedBand& b : page.bands) n += b.band->kind == kind;
  return n;
}

}  // namespace

TEST(Pagination, BandsOnEveryPageAndTheTitleOnce) {
  struct Case {
    int rows;
    int pages;
  };
  // The summary (30) fits after 42 rows (90 + 840 + 30 = 960) but not after 43 (980): it
  // then goes alone to the next page.
  const Case cases[] = {{0, 1}, {1, 1}, {42, 1}, {43, 2}, {44, 2}, {45, 2}, {44 + 46, 2}, {44 + 47, 3}};
  for (const Case& c : cases) {
    ListForm form(c.rows);
    const auto pages = paginate(form.report);
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages) << c.rows << " rows";
    int details = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(countKind(pages[p], BandKind::Title), p == 0 ? 1 : 0);
      EXPECT_EQ(countKind(pages[p], BandKind::ColumnHeader), 1);
      EXPECT_EQ(countKind(pages[p], BandKind::PageFooter), 1);
      // The footer is placed last and at a fixed height, even on a page the rows do not fill.
      EXPECT_EQ(pages[p].bands.back().y, form.report.pageHeight() - 50);  // at the foot
      EXPECT_EQ(countKind(pages[p], BandKind::Summary), p + 1 == pages.size() ? 1 : 0);
      details += countKind(pages[p], BandKind::Detail);
      for (const PlacedBand& b : pages[p].bands) {
        if (b.band->kind == BandKind::PageFooter) continue;
        EXPECT_LE(b.y + b.band->height, form.report.pageHeight() - 50);
      }
    }
    EXPECT_EQ(details, c.rows);
  }
  ListForm none(0);
  // By default a report without rows still prints one page, as the first case shows; this switch
  // gives none.
  none.report.printIfEmpty = false;
  EXPECT_EQ(pageCount(none.report), 0);
}

TEST(Pagination, TextsOfFieldsTotalsPagesAndDate) {
  ListForm form(100);
  const auto pages = paginate(form.report);
  ASSERT_EQ(pages.size(), 3u);
  const PlacedBand& last = pages[2].bands.back();
  // The page index counts from zero and the printed number from one; the text set on the page
  // count goes in front of it.
  EXPECT_EQ(elementText(form.report, *form.report.element("page"), last, 2, 3), "3");
  EXPECT_EQ(elementText(form.report, *form.report.element("pages"), last, 2, 3), "/ 3");
  for (const PlacedBand& b : pages[2].bands) {
    if (b.band->kind == BandKind::Summary) {
      EXPECT_EQ(elementText(form.report, *form.report.element("sumAmt"), b, 2, 3), "5,050,000");
    }
    // Rows count from zero: row 99 is the hundredth, with 100 * 1000.
    if (b.band->kind == BandKind::Detail && b.row == 99) {
      EXPECT_EQ(elementText(form.report, *form.report.element("fldAmt"), b, 2, 3), "100,000");
    }
  }
  // No ASSERT may stand between here and the reset: it would leave the test and keep the clock
  // fixed for later ones.
  zelu::AppClock::set(QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9)));
  Element date;
  date.kind = ElementKind::SystemData;
  date.system = SystemData::DateTime;
  EXPECT_EQ(elementText(form.report, date, last, 0, 1), "2026-01-05 14:03:09");
  date.system = SystemData::Date;
  date.format = "yyyy.MM.dd";
  EXPECT_EQ(elementText(form.report, date, last, 0, 1), "2026.01.05");
  zelu::AppClock::reset();
}

TEST(Pagination, GroupHeadersAndFootersWithTheirSums) {
  ListForm form(6, 3);  // kinds K0, K0, K1, K1, K2, K2
  // Added after the summary, yet the group bands must still print around their rows: the kind
  // decides the place, not the order of adding.
  form.report.addBand(BandKind::GroupHeader, "gh", 20).groupField = "KIND";
  Band& gf = form.report.addBand(BandKind::GroupFooter, "gf", 20);
  gf.groupField = "KIND";
  gf.addAggregate("grpSum", {200, 0, 100, 20}, "AMT");
  gf.addAggregate("grpCount", {300, 0, 50, 20}, "AMT", AggregateKind::Count);
  const auto pages = paginate(form.report);
  ASSERT_EQ(pages.size(), 1u);
  QStringList order;
  QStringList sums;
  for (const PlacedBand& b : pages[0].bands) {
    switch (b.band->kind) {
      case BandKind::GroupHeader: order << "H"; break;
      case BandKind::Detail: order << "D"; break;
      case BandKind::GroupFooter:
        order << "F";
        sums << elementText(form.report, *form.report.element("grpSum"), b, 0, 1) + "/" +
                    elementText(form.report, *form.report.element("grpCount"), b, 0, 1);
        break;
      case BandKind::Summary: order << "S"; break;
      default: break;
    }
  }
  EXPECT_EQ(order.join(""), "HDDFHDDFHDDFS");
  // Amounts run from 1000 to 6000, so the pairs add up to 3000, 7000 and 11000; without a format
  // no thousands separator appears.
  EXPECT_EQ(sums, QStringList({"3000/2", "7000/2", "11000/2"}));
}

TEST(ReportFonts, WindowsKoreanNamesMapToNanum) {
  // The fonts are installed: QFontInfo names the family really used.
  EXPECT_EQ(QFontInfo(reportFont(QString::fromUtf8("굴림"), 10)).family(), "NanumBarunGothic");
  EXPECT_EQ(QFontInfo(reportFont(QString::fromUtf8("돋움"), 10)).family(), "NanumBarunGothic");
  // This name maps to several families: the one really used here is DejaVu Sans Mono, while
  // value(1) pins the second choice and gives an empty string if the list is shorter.
  EXPECT_EQ(QFontInfo(reportFont(QString::fromUtf8("굴림체"), 10)).family(), "DejaVu Sans Mono");
  EXPECT_EQ(mappedFamilies(QString::fromUtf8("굴림체")).value(1), "NanumGothicCoding");
  EXPECT_EQ(QFontInfo(reportFont(QString::fromUtf8("바탕"), 10)).family(), "NanumMyeongjo");
  // A name without a mapping comes back unchanged.
  EXPECT_EQ(mappedFamily("Arial"), "Arial");
}

TEST(ReportPdf, PrintServiceWritesPdfWithoutDialog) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  QTemporaryDir dir;
  ListForm form(100);
  const QString path = dir.filePath("list.pdf");
  PrinterService& service = PrinterService::instance();
  service.setOutputFile(path);
  QString error;
  ASSERT_TRUE(service.print(form.report, &error)) << error.toStdString();
  service.setOutputFile({});
  QProcess p;
  p.start("pdftotext", {path, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  // Blanks between the columns depend on the layout: compare with runs of them as one space.
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
  for (QString& page : pages) page = page.simplified();
  // pdftotext ends every page with a form feed, so the empty piece after the last one is skipped
  // and three remain.
  ASSERT_EQ(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains(QString::fromUtf8("시험 목록")));
  EXPECT_FALSE(pages[1].contains(QString::fromUtf8("시험 목록")));
  // Page three holds rows 92 to 100, since 44 + 47 = 91 fit before it; name and amount are next to
  // each other once blanks are merged.
  EXPECT_TRUE(pages[2].contains(QString::fromUtf8("항목 100 100,000")));
  EXPECT_TRUE(pages[2].contains("5,050,000"));
  // "n / total" on every page (the extractor may glue the slash to the total).
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(QString(pages[i]).remove(' ').contains(QString("%1/3").arg(i + 1))) << i;

  bool previewed = false;
  service.setPreviewHandler([&](const Report& r) { previewed = r.name == "TEST"; });
  service.preview(form.report);
  service.setPreviewHandler({});
  EXPECT_TRUE(previewed);
}
