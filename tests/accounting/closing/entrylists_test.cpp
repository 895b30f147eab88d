/*
 * Runs the two closing list screens TfrmKES040 and TfrmKES050 against a small set of rows on
 * Sqlite and Postgres. SetUp writes the same rows to KE030MS and KE040MS, so one table of search
 * cases can be checked on both forms through their common base TEntryList. The helpers type the
 * conditions, press the search button and flatten the grid and its footers into strings that are
 * compared whole. Further tests print KES050 to a PDF and read it back with command line tools,
 * and walk KES040 by keyboard. The fixture must outlive each form, because the searches and the
 * message checks go through it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "accounting/closing/entrylists.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/report/printerservice.h"
#include "shell/createform.h"
#include "shell/zzc000.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/cannotrun.h"

using zelu::test::TestBackend;

namespace {

// Search conditions and what the list shows: rows as "date place amount", then the footers of
// the count, 판매금액 and 특소세.
struct ListCase {
  // Shown by SCOPED_TRACE when a case fails; "NoRows" is also compared by name in RunCases to
  // switch on extra checks.
  const char* name;
  const char *from, *to, *upjang;
  // "@range" and "@date" stand for texts that differ between the two forms; RunCases replaces them
  // with the form's own wording.
  const char* message;  // the box shown; empty: none
  const char* rows;     // "" with a message but no search: the previous list stays
  const char* footers;
};

// The amounts fit a signed 32-bit integer one by one but their sum does not: 2,000,000,000 +
// 1,500,000,000 + 99 = 3,500,000,099, above 2,147,483,647. The whole of March adds the 7 of 03-04
// and gives 3,500,000,106. The excise footer is 300 because a single row carries any.
const ListCase kCases[] = {
    {"RangeReversed", "20240305", "20240304", "", "@range", "@previous", "@previous"},
    {"BadDate", "20241340", "20241341", "", "@date", "@previous", "@previous"},
    {"OneDay", "20240305", "20240305", "", "", "20240305 1001 2000000000,20240305 2001 1500000000,20240305 3001 99",
     "3|3,500,000,099|300"},
    {"AllPlaces", "20240301", "20240331", "", "",
     "20240304 1001 7,20240305 1001 2000000000,20240305 2001 1500000000,20240305 3001 99", "4|3,500,000,106|300"},
    {"OnePlace", "20240301", "20240331", "2001", "", "20240305 2001 1500000000", "1|1,500,000,000|0"},
    {"NoRows", "20230101", "20230131", "1001", "조회할 내용이 없습니다.", "", "0|0|0"},
};

class EntryLists : public ::testing::TestWithParam<TestBackend> {
 protected:
  // The fixture is built here and not in a constructor, so that TearDown can decide when it goes.
  void SetUp() override {
    fx = std::make_unique<zelu::test::DataModuleFixture>(GetParam());
    ZELU_REQUIRE_DB(fx->testDb());
    ASSERT_TRUE(fx->available());
    fx->exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1001', '리조트 프런트', '10', 'Y')");
    fx->exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('2001', '스키하우스', '10', 'Y')");
    // Place 3001 has no name row: its rows are listed all the same ("(미등록)") and counted.
    for (const char* table : {"KE030MS", "KE040MS"}) {
      // Both tables get identical rows, which lets the two forms share the expected lists and
      // footers.
      Add(table, "20240304", "1001", 1, 7, 0);
      Add(table, "20240305", "1001", 1, 2000000000, 300);
      Add(table, "20240305", "2001", 1, 1500000000, 0);
      Add(table, "20240305", "3001", 1, 99, 0);
    }
  }
  void TearDown() override {
    // Objects waiting in deleteLater are destroyed now, while the fixture still exists; after the
    // reset they would go down without it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx.reset();
  }
  // Only KE030MS gets a PAY_CODE, so the column and its value are spliced in together or left out
  // together. The table name cannot be a bound value and is placed in the text as well. NET_AMT
  // takes the same :A as SALE_AMT.
  void Add(const QString& table, const QString& date, const QString& place, int seq, qint64 amount, qint64 excise) {
    const QString pay = table == "KE030MS" ? QStringLiteral("PAY_CODE, ") : QString();
    const QString payValue = table == "KE030MS" ? QStringLiteral("'110', ") : QString();
    fx->exec(QStringLiteral("INSERT INTO %1 (SALE_DATE, UPJANG_CODE, %2SEQ_NO, SALE_AMT, NET_AMT, EXCISE_AMT, REMARKS) "
                            "VALUES (:D, :U, %3:S, :A, :A, :E, '비고')").arg(table, pay, payValue),
             {{"D", date}, {"U", place}, {"S", seq}, {"A", amount}, {"E", excise}});
  }
  // Sets the place's name by hand along with its code, since no focus change happens here. Any
  // code other than 2001 or empty gets the name of 1001.
  static void Search(TEntryList& f, const QString& from, const QString& to, const QString& upjang) {
    f.medSaleDateFrom->setText(from);
    f.medSaleDateTo->setText(to);
    f.edtUpjangCode->setText(upjang);
    f.wlbUpjangName->setText(upjang == "2001" ? QStringLiteral("스키하우스") : upjang.isEmpty() ? QString() : QStringLiteral("리조트 프런트"));
    f.bbtSearch->click();
  }
  // Takes date, place and amount from columns 0, 1 and 3. An empty grid gives "", which is what
  // the NoRows case expects.
  static QString Rows(TEntryList& f) {
    QStringList rows;
    for (int r = 0; r < f.rgrGrid->rowCount(); ++r)
      rows << f.rgrGrid->cell(r, 0) + " " + f.rgrGrid->cell(r, 1) + " " + f.rgrGrid->cell(r, 3);
    return rows.join(',');
  }
  // Footers carry thousands separators, unlike the cells read by Rows, so the expected strings do
  // too.
  static QString Footers(TEntryList& f) {
    return QStringList{f.rgrGrid->footerText(0), f.rgrGrid->footerText(3), f.rgrGrid->footerText(12)}.join('|');
  }
  // The "-" sends the text to standard output, with a form feed after each page. If the tool fails
  // the result is empty, and the caller's page count check catches it.
  static QString PdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // T must derive from TEntryList and have a CreateForm. One form serves all cases, so what a
  // refused search leaves on the screen can be observed.
  template <class T>
  void RunCases(const QString& rangeMessage, const QString& dateLabel) {
    std::unique_ptr<T> form(CreateForm<T>());
    form->show();
    Search(*form, "20240301", "20240331", "");  // the previous list of the refused searches
    const QString previousRows = Rows(*form), previousFooters = Footers(*form);
    ASSERT_EQ(previousFooters, "4|3,500,000,106|300");
    // Row 3 is the last of the four, place 3001, which has no row in JA010MS.
    EXPECT_EQ(form->rgrGrid->cell(3, 2), "(미등록)");
    for (const ListCase& c : kCases) {
      SCOPED_TRACE(c.name);
      // Without this, a box from an earlier case would satisfy or spoil the check of the last
      // message.
      fx->messages.clear();
      Search(*form, c.from, c.to, c.upjang);
      QString message = QString::fromUtf8(c.message);
      if (message == "@range") message = rangeMessage;
      if (message == "@date") message = dateLabel + "을(를) 정확히 입력하십시오.";
      EXPECT_EQ(fx->messages.lastText(), message);
      const QString rows = QString::fromUtf8(c.rows), footers = QString::fromUtf8(c.footers);
      EXPECT_EQ(Rows(*form), rows == "@previous" ? previousRows : rows);
      EXPECT_EQ(Footers(*form), footers == "@previous" ? previousFooters : footers);
      if (QString::fromUtf8(c.name) == "NoRows") {  // the place and the date to are cleared
        EXPECT_EQ(form->edtUpjangCode->text(), "");
        EXPECT_EQ(form->wlbUpjangName->text(), "");
        EXPECT_EQ(form->medSaleDateTo->Text().trimmed(), "");
        // Only the end of the period is emptied; the date from stays for the next attempt.
        EXPECT_EQ(form->medSaleDateFrom->Text(), "20230101");
      }
      // Brings the full March list back, so that "@previous" means the same four rows whichever
      // case ran before.
      Search(*form, "20240301", "20240331", "");
    }
  }
  std::unique_ptr<zelu::test::DataModuleFixture> fx;
};

TEST_P(EntryLists, SearchesOfBothListsWithFootersBeyond32Bits) {
  RunCases<TfrmKES040>(QStringLiteral("영업일자 범위를을(를) 정확히 입력하십시오."), QStringLiteral("* 영업일자"));
  RunCases<TfrmKES050>(QStringLiteral("조정일자 범위를을(를) 정확히 입력하십시오."), QStringLiteral("* 조정일자"));
}

// The print shows the conditions and the totals of the last search on a landscape page, even
// when rows were added since; before any search it prints nothing.
TEST_P(EntryLists, LandscapePrintWithConditionLinesAndThePrintedTotals) {
  for (const char* tool : {"pdftotext", "pdftoppm"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) ZELU_CANNOT_RUN(std::string(tool) + " not installed (poppler-utils)");
  QTemporaryDir dir;
  const QString pdf = dir.filePath("kep050.pdf");
  auto& printer = zelu::report::PrinterService::instance();
  std::unique_ptr<TfrmKES050> form(CreateForm<TfrmKES050>());
  form->show();
  printer.setOutputFile(pdf);
  fx->messages.clear();
  form->bbtPrint->click();
  EXPECT_EQ(fx->messages.lastText(), "조회 결과가 없습니다. 조회를 먼저 하십시오.");
  EXPECT_FALSE(QFile::exists(pdf));

  // Sixty more rows push the list past one page, which the checks on later pages need.
  for (int i = 0; i < 60; ++i) Add("KE040MS", "20240306", "1001", i + 1, 1000, 0);
  // Searched with F3 from the place's own field, its label still naming the place before.
  QApplication::setActiveWindow(form.get());
  form->medSaleDateFrom->setText("20240301");
  form->medSaleDateTo->setText("20240331");
  form->wlbUpjangName->setText("스키하우스");
  form->edtUpjangCode->setFocus();
  form->edtUpjangCode->setText("1001");
  QTest::keyClick(form->edtUpjangCode, Qt::Key_F3);
  // Place 1001 has 2 + 60 rows: 7 + 2,000,000,000 + 60 x 1,000 = 2,000,060,007.
  ASSERT_EQ(Footers(*form), "62|2,000,060,007|300");
  Add("KE040MS", "20240307", "1001", 1, 5555, 0);  // after the search: printed and counted
  fx->messages.clear();
  form->bbtPrint->click();
  printer.setOutputFile({});
  EXPECT_EQ(fx->messages.boxes().size(), 0u) << fx->messages.lastText().toStdString();
  // The last page ends with a form feed too, so empty parts are dropped to keep the page count
  // right.
  const QStringList pages = PdfText(pdf).split('\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  const int n = pages.size();
  for (int i = 0; i < n; ++i) {
    const QString page = pages[i].simplified();
    // Comparing with i == 0 demands the heading on the first page and its absence from the others.
    EXPECT_EQ(page.contains("매출조정 현황"), i == 0) << i;
    EXPECT_EQ(page.contains("영업일자 : 2024-03-01 ~ 2024-03-31"), i == 0) << i;
    EXPECT_EQ(page.contains("영 업 장 : 리조트 프런트"), i == 0) << i;
    EXPECT_TRUE(page.contains("기타세금2")) << i;
    // Blanks are removed first, so the page number matches however the layout spaces it.
    EXPECT_TRUE(QString(page).remove(' ').contains(QString("%1/%2").arg(i + 1).arg(n))) << i;
    EXPECT_TRUE(page.contains("KEP050")) << i;
    EXPECT_TRUE(page.contains("(주)젤루펼마산리조트")) << i;
    EXPECT_TRUE(page.contains("ZELU PYEOLMASAN RESORT")) << i;
    // The stale label must have been replaced by the name of 1001 before printing.
    EXPECT_FALSE(page.contains("스키하우스")) << i;
  }
  const QString last = pages.last().simplified();
  EXPECT_TRUE(last.contains("5,555"));  // the row added after the search is printed
  // The totals of the printed rows, with it.
  EXPECT_TRUE(last.contains("합 계 : 63")) << last.toStdString();
  // 2,000,060,007 + 5,555 = 2,000,065,562, over 63 rows.
  EXPECT_TRUE(last.contains("2,000,065,562")) << last.toStdString();
  // With -singlefile the image is named exactly p1.png, without a page number.
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-f", "1", "-l", "1", "-r", "40", "-png", "-singlefile", pdf, dir.filePath("p1")}), 0);
  const QImage page(dir.filePath("p1.png"));
  // Landscape A4 gives about 1.414, portrait would give 0.707; the tolerance absorbs rounding to
  // whole pixels at 40 dpi.
  EXPECT_NEAR(double(page.width()) / page.height(), 297.0 / 210, 0.01);
  if (!qEnvironmentVariableIsEmpty("ZELU_KEEP_PDF")) {
    QFile::copy(pdf, qEnvironmentVariable("ZELU_KEEP_PDF") + "/kep050.pdf");
    QFile::copy(dir.filePath("p1.png"), qEnvironmentVariable("ZELU_KEEP_PDF") + "/kep050.png");
  }
}

// Today in the date from, the date to copied on entering it, Enter through the conditions to
// the search, the place's name on leaving its code.
TEST_P(EntryLists, FieldsFillThemselvesAndEnterSearches) {
  std::unique_ptr<TfrmKES040> form(CreateForm<TfrmKES040>());
  form->show();
  QApplication::setActiveWindow(form.get());
  // The focus checks below only mean something once the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(form->medSaleDateFrom->Text(), GetTodayText());
  EXPECT_EQ(form->medSaleDateTo->Text().trimmed(), "");
  form->medSaleDateFrom->setFocus(Qt::OtherFocusReason);
  form->medSaleDateFrom->setText("20240305");
  QTest::keyClick(form->medSaleDateFrom, Qt::Key_Return);
  ASSERT_TRUE(form->medSaleDateTo->hasFocus());
  EXPECT_EQ(form->medSaleDateTo->Text(), "20240305");
  QTest::keyClick(form->medSaleDateTo, Qt::Key_Return);
  ASSERT_TRUE(form->edtUpjangCode->hasFocus());
  QTest::keyClicks(form->edtUpjangCode, "2001");
  fx->messages.clear();
  QTest::keyClick(form->edtUpjangCode, Qt::Key_Return);
  EXPECT_EQ(fx->messages.lastText(), "");
  // The two other places of that day are left out, which shows the typed code reached the search.
  EXPECT_EQ(Rows(*form), "20240305 2001 1500000000");
  EXPECT_TRUE(form->rgrGrid->hasFocus());
  EXPECT_EQ(form->wlbUpjangName->text(), QStringLiteral("스키하우스"));
}

INSTANTIATE_TEST_SUITE_P(Backends, EntryLists, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return info.param == TestBackend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
