/*
 * Prints forms derived from TfrmZZP010 and TfrmZZP020 to PDF files and reads them back with
 * command line tools, so the checks run on the finished output. The fixture fills ZX010MS with 120
 * rows and sets the clock; printToPdf opens the query, fills the labels, counts the pages and
 * prints, and checkPages then goes through the text page by page. PrinterService is one shared
 * instance, so a test that sets its output file or preview handler resets it before it ends.
 * Further tests cover an empty result, A3 paper and an exception thrown while printing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/report/printerservice.h"
#include "platform/report/renderer.h"
#include "shell/handlerguard.h"
#include "shell/zzp010.h"
#include "shell/zzp020.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/cannotrun.h"

using namespace zelu::report;

namespace {

// A print form as the later reports are built: the base's bands plus a column header, a
// detail band on cdsQuery and a summary whose label the screen fills.
template <class T, class... Args>
std::unique_ptr<T> makeForm(Args&&... args) {
  // Construction has to finish before RunFormCreate: TestPrintForm sets the object name and adds
  // its bands in the constructor.
  auto form = std::make_unique<T>(std::forward<Args>(args)...);
  form->RunFormCreate();
  return form;
}

template <class Base>
class TestPrintForm : public Base {
 public:
  explicit TestPrintForm(const QString& name) {
    // The base is a template parameter, so inherited members are found only through this->. The
    // tests expect the program ID to follow this name: frmKXP010 shows KXP010.
    this->setObjectName(name);
    Report& r = this->qrpReport;
    // Read while constructing, before the constructor body of A3PrintForm changes the paper.
    const double w = r.pageWidth();
    Band& head = r.addBand(BandKind::ColumnHeader, "qrbColumn", 22);
    head.addShape("qrsHead", {0, 0, w, 22}, QColor(230, 230, 230));
    head.addLabel("qrlHeadCode", {0, 0, 80, 22}, "코드").setAlignment(Qt::AlignCenter);
    head.addLabel("qrlHeadName", {80, 0, 300, 22}, "코드명").setAlignment(Qt::AlignCenter);
    head.addLabel("qrlHeadSeq", {380, 0, 100, 22}, "순서").setAlignment(Qt::AlignCenter);
    Band& detail = r.addBand(BandKind::Detail, "qrbDetail", 18);
    detail.addField("qrdCode", {0, 0, 80, 18}, "DETAIL");
    detail.addField("qrdName", {80, 0, 300, 18}, "DETAIL_NAME");
    detail.addField("qrdSeq", {380, 0, 100, 18}, "SORT_SEQ").setFormat("#,##0").setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Band& summary = r.addBand(BandKind::Summary, "qrbSummary", 24);
    // The summary lines up with the columns above it: the label spans code and name (0 to 380) and
    // the aggregate sits under the numbers (380 to 480).
    summary.addLabel("qrlTotal", {0, 4, 380, 18}, "");
    summary.addAggregate("qrxSeq", {380, 4, 100, 18}, "SORT_SEQ").setFormat("#,##0");
  }
};

// A form on A3 landscape, as the audit daily report prints: the base's bands laid out again
// across the wider paper.
class A3PrintForm : public TestPrintForm<TfrmZZP020> {
 public:
  A3PrintForm() : TestPrintForm<TfrmZZP020>("frmKXP030") {
    // The paper size is set first so that SetOrientation already sees A3.
    qrpReport.paperSize = QPageSize::A3;
    SetOrientation(QPageLayout::Landscape);
  }
};

class PrintForms : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a database.
    ASSERT_TRUE(dm.available()) << "data module did not connect: " << dm.messages.lastText().toStdString();
    // The code is padded to three digits so that ORDER BY DETAIL, a text sort, gives numeric
    // order: 002 comes before 010, while unpadded 10 would come before 2.
    for (int i = 1; i <= 120; ++i)
      dm.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, SORT_SEQ) VALUES ('K0009', :D, :N, :S)",
              {{"D", QString("%1").arg(i, 3, 10, QChar('0'))}, {"N", QString("시즌권 종류 %1").arg(i)}, {"S", i * 10}});
    // The clock is set to the moment that checkPages looks for in the printed date.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0)));
  }

  // The print pattern of a screen: parameters, open, title and condition, summary labels,
  // page total, print.
  template <class Form>
  QStringList printToPdf(Form& form, const QString& path) {
    form.qryQuery.prepare("SELECT DETAIL, DETAIL_NAME, SORT_SEQ FROM ZX010MS WHERE HEAD = :HEAD ORDER BY DETAIL");
    form.qryQuery.bind("HEAD", "K0009");
    form.cdsQuery.open(form.qryQuery);
    form.qrlTitle->text = "시즌권 종류 목록";
    form.qrlCondition->text = "조회기간 : 2026-12-01 ~ 2026-12-14";
    form.qrpReport.setText("qrlTotal", QString("합계 %1건").arg(form.cdsQuery.rowCount()));
    // Counted before printing, with the data and labels already in place, and compared below with
    // the pages found in the PDF.
    const int pages = form.PreparePageTotal();
    PrinterService::instance().setOutputFile(path);
    QString error;
    // Not an ASSERT: the function returns a value, and the reset of the output file below must run
    // even when printing fails.
    EXPECT_TRUE(form.Print(&error)) << error.toStdString();
    PrinterService::instance().setOutputFile({});
    // pdftotext ends each page with a form feed, so the empty piece after the last one is skipped.
    // A page without any text would be skipped too and show up as a wrong count.
    QStringList text = pdfText(path, false).split('\f', Qt::SkipEmptyParts);
    EXPECT_EQ(text.size(), pages);
    return text;
  }

  // With layout set, the columns of a row stay on one line, which hasDetailLine needs. If the tool
  // yields nothing the result is empty, and the callers' text checks fail.
  static QString pdfText(const QString& path, bool layout) {
    QProcess p;
    p.start("pdftotext", layout ? QStringList{"-layout", path, "-"} : QStringList{path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // A detail line of the layout text: the code, the name and the number on one line.
  static bool hasDetailLine(const QString& path, const QString& code, const QString& name, const QString& seq) {
    // The arguments go into the pattern unescaped, so they must not hold regular expression
    // characters. The name loses its spaces here: "시즌권 종류 1" is looked for as "시즌권종류1".
    const QRegularExpression line(QString("^\\s*%1\\s+%2\\s+%3\\s*$").arg(code, QString(name).remove(' '), seq));
    for (QString l : pdfText(path, true).split('\n')) {
      // The layout text may drop the spaces inside a name; compare the name without them.
      static const QRegularExpression inner("(?<=\\S) (?=\\S)");
      // Only a single space between two visible characters is removed; the wider gaps between
      // columns remain for \s+ to match. The loop takes each line by value because remove changes
      // it.
      if (line.match(l.remove(inner)).hasMatch()) return true;
    }
    return false;
  }

  void checkPages(const QStringList& pages, const QString& id) {
    // With fewer than two pages the first would also be the last, and the checks for bands that
    // appear only once would prove nothing.
    ASSERT_GE(pages.size(), 2);
    const int n = pages.size();
    for (int i = 0; i < n; ++i) {
      const QString page = pages[i].simplified();
      // Without spaces the page number matches however it is spaced: "1 / 3" and "1/3" both count.
      const QString flat = QString(page).remove(' ');
      EXPECT_EQ(page.contains("시즌권 종류 목록"), i == 0) << i;  // the title band once
      EXPECT_EQ(page.contains("조회기간 : 2026-12-01 ~ 2026-12-14"), i == 0) << i;
      EXPECT_TRUE(page.contains("코드명")) << i;  // the column header on every page
      EXPECT_TRUE(flat.contains(QString("%1/%2").arg(i + 1).arg(n))) << i;
      EXPECT_TRUE(page.contains("Date : 2026-12-14 10:30:00")) << i;
      EXPECT_TRUE(page.contains(id)) << i;
      EXPECT_TRUE(page.contains("젤루펼마산리조트")) << i;
      EXPECT_TRUE(page.contains("ZELU PYEOLMASAN RESORT")) << i;
      // Comparing with the page position checks both ways: the summary must be on the last page
      // and must be absent from the others.
      EXPECT_EQ(page.contains("합계 120건"), i == n - 1) << i;
    }
    EXPECT_TRUE(pages.last().simplified().contains("72,600"));  // 10 + 20 + ... + 1200
  }

  zelu::test::DataModuleFixture dm;
  // Deleted with its files after each test; ZELU_KEEP_PDF names a folder to copy the PDFs to for a
  // look.
  QTemporaryDir dir;
};

}  // namespace

TEST_F(PrintForms, PortraitAndLandscapeToPdf) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  auto portrait = makeForm<TestPrintForm<TfrmZZP010>>("frmKXP010");
  EXPECT_EQ(portrait->qrlProgramID->text, "KXP010");
  EXPECT_EQ(portrait->qrpReport.orientation, QPageLayout::Portrait);
  checkPages(printToPdf(*portrait, dir.filePath("portrait.pdf")), "KXP010");
  // The first and last rows show that neither end of the data is lost, and 1,200 that the number
  // format is applied.
  EXPECT_TRUE(hasDetailLine(dir.filePath("portrait.pdf"), "001", "시즌권 종류 1", "10"));
  EXPECT_TRUE(hasDetailLine(dir.filePath("portrait.pdf"), "120", "시즌권 종류 120", "1,200"));

  auto landscape = makeForm<TestPrintForm<TfrmZZP020>>("frmKXP020");
  EXPECT_EQ(landscape->qrpReport.orientation, QPageLayout::Landscape);
  // The title box stays in the middle of the wider page; the company names at its right.
  const double w = landscape->qrpReport.pageWidth();
  EXPECT_NEAR(landscape->qrsTitle->rect.center().x(), w / 2, 1);
  EXPECT_NEAR(landscape->qrlCompany->rect.right(), w, 1);
  EXPECT_EQ(landscape->qrsTitleShadow->rect, landscape->qrsTitle->rect.translated(4, 4));
  const QStringList pages = printToPdf(*landscape, dir.filePath("landscape.pdf"));
  checkPages(pages, "KXP020");
  EXPECT_GT(pages.size(), 2);  // fewer rows fit a landscape page
  // QFile::copy does not overwrite, so PDFs from an earlier run must be removed from that folder
  // to get new ones.
  if (!qEnvironmentVariableIsEmpty("ZELU_KEEP_PDF")) {
    QFile::copy(dir.filePath("portrait.pdf"), qEnvironmentVariable("ZELU_KEEP_PDF") + "/portrait.pdf");
    QFile::copy(dir.filePath("landscape.pdf"), qEnvironmentVariable("ZELU_KEEP_PDF") + "/landscape.pdf");
  }
}

// No row has the head NONE, yet the page total must be 1. The form is used without TestPrintForm,
// so program ID and title are the base's own.
TEST_F(PrintForms, EmptyReportStillPrintsOnePage) {
  auto form = makeForm<TfrmZZP010>();
  form->qryQuery.prepare("SELECT DETAIL FROM ZX010MS WHERE HEAD = :HEAD");
  form->qryQuery.bind("HEAD", "NONE");
  form->cdsQuery.open(form->qryQuery);
  EXPECT_EQ(form->PreparePageTotal(), 1);
  EXPECT_EQ(form->qrlPageTotal->text, "1");
  EXPECT_EQ(form->qrlProgramID->text, "ZZP010");
  EXPECT_EQ(form->qrlTitle->text, "제목");
}

TEST_F(PrintForms, A3LandscapeToPdfAndPreview) {
  for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      // On the CI server a missing tool is a failure, so the test can't drop out unnoticed;
      // elsewhere it is skipped.
      if (qEnvironmentVariable("CI") == "true") FAIL() << tool << " not installed";
      GTEST_SKIP() << tool << " not installed";
    }
  auto a4 = makeForm<TestPrintForm<TfrmZZP020>>("frmKXP020");
  EXPECT_EQ(a4->qrpReport.paperSize, QPageSize::A4);  // the print bases stay A4
  const int a4Pages = printToPdf(*a4, dir.filePath("a4.pdf")).size();

  auto form = makeForm<A3PrintForm>();
  const double w = form->qrpReport.pageWidth();
  // 420 mm is the long side of A3; 25 mm of it is not printable width, which leaves 395 mm.
  EXPECT_NEAR(w, (420 - 25) * kPixelsPerMm, 1e-6);
  EXPECT_NEAR(form->qrsTitle->rect.center().x(), w / 2, 1);
  EXPECT_NEAR(form->qrlCompany->rect.right(), w, 1);
  const QString path = dir.filePath("a3.pdf");
  const QStringList pages = printToPdf(*form, path);
  checkPages(pages, "KXP030");
  EXPECT_LT(pages.size(), a4Pages);  // more lines fit the taller page

  QProcess info;
  info.start("pdfinfo", {path});
  info.waitForFinished(30000);
  const auto size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(QString::fromUtf8(info.readAllStandardOutput()));
  ASSERT_TRUE(size.hasMatch());
  // PDF sizes are in points, 72 to the inch: 420 mm is about 1190.6 points.
  EXPECT_NEAR(size.captured(1).toDouble() / 72 * 25.4, 420, 0.5);
  EXPECT_NEAR(size.captured(2).toDouble() / 72 * 25.4, 297, 0.5);
  // At 40 dpi the page is about 661 by 468 pixels, enough to check its proportions. With
  // -singlefile the name gets no page number, so the file is a3.png.
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-f", "1", "-l", "1", "-r", "40", "-png", "-singlefile", path, dir.filePath("a3")}), 0);
  const QImage page(dir.filePath("a3.png"));
  EXPECT_NEAR(double(page.width()) / page.height(), 420.0 / 297, 0.01);
  if (!qEnvironmentVariableIsEmpty("ZELU_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("ZELU_KEEP_PDF") + "/a3.pdf");

  QSizeF previewed;
  // The handler holds references to locals of this test, so it is removed right after the preview.
  PrinterService::instance().setPreviewHandler([&](const Report& r, QPrinter& printer) {
    EXPECT_EQ(&r, &form->qrpReport);
    previewed = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
  });
  form->Preview();
  PrinterService::instance().setPreviewHandler(nullptr);
  EXPECT_EQ(previewed, QSizeF(420, 297));
}

TEST_F(PrintForms, AFailingPrintLeavesNoFileAndTheGuardShowsTheError) {
  auto form = makeForm<TestPrintForm<TfrmZZP010>>("frmKXP010");
  form->qryQuery.prepare("SELECT DETAIL, DETAIL_NAME, SORT_SEQ FROM ZX010MS WHERE HEAD = :HEAD ORDER BY DETAIL");
  form->qryQuery.bind("HEAD", "K0009");
  form->cdsQuery.open(form->qryQuery);
  form->PreparePageTotal();
  int calls = 0;  // fails when row 70 is drawn, after it was laid out: the first page is out
  // Set after PreparePageTotal so that its pass is not counted. Only row 70 advances the counter
  // and every second call throws: call 2 ends Print, and the even count lets Preview fail at call
  // 4 in the same way.
  form->qrpReport.band("qrbDetail")->beforePrint = [&](DetailRow& row) {
    if (row.row() == 70 && ++calls % 2 == 0) throw std::runtime_error("70번째 줄을 출력할 수 없습니다.");
  };
  const QString path = dir.filePath("failed.pdf");
  PrinterService::instance().setOutputFile(path);
  QString error;
  EXPECT_FALSE(form->Print(&error));
  PrinterService::instance().setOutputFile({});
  EXPECT_EQ(error, "70번째 줄을 출력할 수 없습니다.");
  EXPECT_FALSE(QFile::exists(path));
  // Hidden files are listed too, so a temporary file left beside the target would be noticed.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

  // The preview window closes on the failure and the handler's guard shows it.
  QTimer::singleShot(10000, [] {  // in case the window stayed open
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  // Print has already produced the same text, so older messages are cleared to make sure the one
  // checked below comes from the preview.
  dm.messages.clear();
  EXPECT_FALSE(RunHandler([&] { form->Preview(); }));
  EXPECT_EQ(dm.messages.lastText(), "70번째 줄을 출력할 수 없습니다.");
}
