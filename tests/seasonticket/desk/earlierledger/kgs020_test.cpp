// The deposit status list: conditions, sums, colours, the desk/web mark and the print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/grid/gridmodel.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/report/printerservice.h"
#include "seasonticket/desk/earlierledger/kgs020.h"
#include "seasonticket/desk/earlierledger/yearspin.h"
#include "shell/createform.h"
#include "shell/zzc000.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/cannotrun.h"

using zelu::test::TestBackend;

namespace {

// Runs the deposit list screen against seeded deposits and compares its rows, footers and messages
// with fixed text. Each case fills the search conditions, presses search and reads the grid back
// through Rows and Footers. "@all" stands for the full list in kAll. "@previous" stands for the
// rows or footers captured before the first case, which is how a refused search is shown to leave
// the grid alone.
struct ListCase {
  const char* name;
  int season;
  const char *from, *to, *ipgumName;
  const char* message;  // the box shown; empty: none
  const char* rows;     // "date name cash bank card cancel balance mark", ","-joined; "@previous": unchanged
  const char* footers;  // count and the five sums
};

// The balance sum can be traced from the seeded rows: cash 205,000 + bank 1,500,000 + card 250,000
// - cancelled 30,000 = 1,925,000. The 2030 deposit shares its date with a 2031 one, so only the
// season condition can tell them apart.
const ListCase kCases[] = {
    {"Period", 2031, "20311201", "20311231", "", "", "@all", "4|205,000|1,500,000|250,000|-30,000|1,925,000"},
    {"NameAnywhere", 2031, "20311201", "20311231", "길", "", "20311205 홍길동 100000 0 0 -30000 70000 현장",
     "1|100,000|0|0|-30,000|70,000"},
    {"OneDay", 2031, "20311210", "20311210", "", "",
     "20311210 김웹 100000 0 0 0 100000 인터넷", "1|100,000|0|0|0|100,000"},
    {"OtherSeason", 2029, "20311201", "20311231", "", "조회할 내용이 없습니다.", "", "0|0|0|0|0|0"},
    {"SeasonOfTheDeposit", 2030, "20311201", "20311231", "", "", "20311205 지난시즌 7000 0 0 0 7000 현장",
     "1|7,000|0|0|0|7,000"},
    {"Reversed", 2031, "20311231", "20311201", "", "입금일자 범위를을(를) 정확히 입력하십시오.", "@previous", "@previous"},
    {"BadDate", 2031, "20311332", "20311231", "", "입금일자을(를) 정확히 입력하십시오.", "@previous", "@previous"},
    {"EmptyTo", 2031, "20311201", "", "", "입금일자을(를) 정확히 입력하십시오.", "@previous", "@previous"},
};
// Must match the output of Rows exactly: deposits joined by a bare comma, in ascending date order.
// The third balance is 1500000 + 250000 = 1750000.
const char* const kAll =
    "20311205 홍길동 100000 0 0 -30000 70000 현장,20311210 김웹 100000 0 0 0 100000 인터넷,"
    "20311220 박은행 0 1500000 250000 0 1750000 현장,20311221 코드없음 5000 0 0 0 5000 현장";

class DepositList : public ::testing::TestWithParam<TestBackend> {
 protected:
  // The four 2031 deposits each cover one trait: a cancelled part with a line break in the
  // remarks, a web reservation number, bank and card money, and an unknown pay code.
  void SetUp() override {
    fx = std::make_unique<zelu::test::DataModuleFixture>(GetParam());
    ZELU_REQUIRE_DB(fx->testDb());
    ASSERT_TRUE(fx->available());
    for (const auto& [code, name] : {std::pair{"10", "현금입금"}, {"15", "수표입금"}, {"20", "온라인입금"}, {"110", "현금"}})
      fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', :C, :N)", {{"C", code}, {"N", name}});
    // The cancelled amount is stored negative, so the balance is a plain sum: 100000 - 30000 =
    // 70000.
    Add("2031", "1", "20311205", "홍길동", "110", 100000, 0, 0, -30000, "", "첫 줄\r\n둘째 줄");
    // The reservation number is what makes this row show 인터넷; the rows with an empty one show 현장.
    Add("2031", "2", "20311210", "김웹", "110", 100000, 0, 0, 0, "W0001", "");
    Add("2031", "3", "20311220", "박은행", "15", 0, 1500000, 250000, 0, "", "");
    Add("2031", "4", "20311221", "코드없음", "999", 5000, 0, 0, 0, "", "");  // no "Z0016" name: listed all the same
    Add("2030", "1", "20311205", "지난시즌", "110", 7000, 0, 0, 0, "", "");
  }
  // Objects waiting in deleteLater are destroyed first, while the fixture they may still depend on
  // exists.
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx.reset();
  }
  void Add(const QString& season, const QString& seq, const QString& date, const QString& name, const QString& pay,
           qint64 cash, qint64 bank, qint64 card, qint64 cancel, const QString& web, const QString& reference) {
    fx->exec("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, PAY_CODE, IPGUM_AMT, IPGUM_AMT_BANK, "
             "IPGUM_AMT_CARD, CANCEL_AMT, AFRESERVENO, REFERENCE) VALUES (:Y, :S, :D, :N, :P, :A, :B, :C, :X, :W, :R)",
             {{"Y", season}, {"S", seq}, {"D", date}, {"N", name}, {"P", pay}, {"A", cash}, {"B", bank}, {"C", card},
              {"X", cancel}, {"W", web}, {"R", reference}});
  }
  // Sets all four conditions every time, so nothing is left over from an earlier search. The click
  // runs the search before returning, and callers read the grid straight away.
  static void Search(TfrmKGS020& f, int season, const QString& from, const QString& to, const QString& name) {
    f.spnSeasonYear->setValue(season);
    f.medIpgumDateFrom->setText(from);
    f.medIpgumDateTo->setText(to);
    f.edtIpgumName->setText(name);
    f.bbtSearch->click();
  }
  // Leaves out column 2, the hidden pay method, and column 8, the remarks; the test checks those
  // two separately.
  static QString Rows(TfrmKGS020& f) {
    QStringList rows;
    for (int r = 0; r < f.rgrGrid->rowCount(); ++r) {
      QStringList cells;
      for (int c : {0, 1, 3, 4, 5, 6, 7, 9}) cells << f.rgrGrid->cell(r, c);
      rows << cells.join(' ');
    }
    return rows.join(',');
  }
  static QString Footers(TfrmKGS020& f) {
    QStringList out;
    for (int c : {0, 3, 4, 5, 6, 7}) out << f.rgrGrid->footerText(c);
    return out.join('|');
  }
  // The final "-" makes pdftotext write to standard output, so no text file is needed.
  static QString PdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // The caller owns the form. As a local of the test body it is destroyed before TearDown releases
  // the fixture.
  std::unique_ptr<TfrmKGS020> Open() {
    std::unique_ptr<TfrmKGS020> form(CreateForm<TfrmKGS020>());
    form->show();
    return form;
  }
  std::unique_ptr<zelu::test::DataModuleFixture> fx;
};

TEST_P(DepositList, ConditionsRowsAndBlueBoldFooters) {
  auto form = Open();
  Search(*form, 2031, "20311201", "20311231", "");
  // This snapshot is the full December 2031 list, the reference for the "@previous" cases.
  const QString previousRows = Rows(*form), previousFooters = Footers(*form);
  for (const ListCase& c : kCases) {
    SCOPED_TRACE(c.name);
    fx->messages.clear();
    Search(*form, c.season, c.from, c.to, c.ipgumName);
    EXPECT_EQ(fx->messages.lastText(), QString::fromUtf8(c.message));
    const QString rows = QString::fromUtf8(c.rows), footers = QString::fromUtf8(c.footers);
    EXPECT_EQ(Rows(*form), rows == "@previous" ? previousRows : rows == "@all" ? QString::fromUtf8(kAll) : rows);
    EXPECT_EQ(Footers(*form), footers == "@previous" ? previousFooters : footers);
    if (QString::fromUtf8(c.name) == "OtherSeason") {  // the date to and the name are emptied
      EXPECT_EQ(form->medIpgumDateTo->Text().trimmed(), "");
      EXPECT_EQ(form->edtIpgumName->text(), "");
      EXPECT_EQ(form->medIpgumDateFrom->Text(), "20311201");
    }
    // Brings back the full list after every case, so a refused search is always compared with the
    // same state. It also refills the fields a search without result has emptied, and the checks
    // after the loop rely on its row positions.
    Search(*form, 2031, "20311201", "20311231", "");
  }
  // The remarks' line breaks show as "/"; the pay method's name is there but hidden.
  EXPECT_EQ(form->rgrGrid->cell(0, 8), "첫 줄/둘째 줄");
  EXPECT_EQ(form->rgrGrid->cell(2, 2), "수표입금");
  // Pay code 999 has no name in ZX010MS, yet the deposit stays listed with a placeholder.
  EXPECT_EQ(form->rgrGrid->cell(3, 2), "(미등록)");
  EXPECT_FALSE(form->rgrGrid->column(2).isVisible());
  for (int c : {0, 3, 7}) {
    EXPECT_EQ(form->rgrGrid->column(c).footerFontColor(), QColor(Qt::blue)) << c;
    EXPECT_TRUE(form->rgrGrid->column(c).isFooterBold()) << c;
  }
  // A deposit with a cancelled part is aqua, the others money green.
  auto* model = form->rgrGrid->gridModel();
  const QColor aqua(0x00, 0xFF, 0xFF), moneyGreen(0xC0, 0xDC, 0xC0);
  // Three columns spread over the row stand for the whole of it. Row 0 has -30000 cancelled, row 1
  // has 0.
  for (int c : {0, 5, 8}) {
    EXPECT_EQ(model->index(0, c).data(Qt::BackgroundRole).value<QColor>(), aqua) << c;
    EXPECT_EQ(model->index(1, c).data(Qt::BackgroundRole).value<QColor>(), moneyGreen) << c;
  }
}

// Enter walks the conditions and searches; the year changes only by its arrows.
TEST_P(DepositList, EnterRunsThroughTheConditionsAndYearTakesNoTyping) {
  auto form = Open();
  QApplication::setActiveWindow(form.get());
  // The focus checks below need an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(form->medIpgumDateFrom->Text(), GetTodayText());
  EXPECT_EQ(form->medIpgumDateTo->Text(), GetTodayText());
  const QString today = GetTodayText();
  // The season starts in August: 20310801 gives 2031, 20310731 gives 2030. Comparing the months as
  // text works because both have two digits.
  const int season = today.mid(4, 2) >= "08" ? today.left(4).toInt() : today.left(4).toInt() - 1;
  EXPECT_EQ(form->spnSeasonYear->value(), season);
  form->spnSeasonYear->setFocus();
  QTest::keyClicks(form->spnSeasonYear, "2");
  EXPECT_EQ(form->spnSeasonYear->value(), season);
  QTest::keyClick(form->spnSeasonYear, Qt::Key_Up);
  EXPECT_EQ(form->spnSeasonYear->value(), season + 1);
  form->spnSeasonYear->setValue(2031);

  // The end date must be empty here, otherwise Enter in the start date would have nothing to fill
  // in.
  form->medIpgumDateTo->clear();
  form->medIpgumDateFrom->setFocus(Qt::OtherFocusReason);
  form->medIpgumDateFrom->setText("20311210");
  QTest::keyClick(form->medIpgumDateFrom, Qt::Key_Return);
  ASSERT_TRUE(form->medIpgumDateTo->hasFocus());
  EXPECT_EQ(form->medIpgumDateTo->Text(), "20311210");  // an empty date to takes the date from
  QTest::keyClick(form->medIpgumDateTo, Qt::Key_Return);
  ASSERT_TRUE(form->edtIpgumName->hasFocus());
  fx->messages.clear();
  QTest::keyClick(form->edtIpgumName, Qt::Key_Return);
  EXPECT_EQ(fx->messages.lastText(), "");
  // Both dates are now 20311210 and the name is empty, so only that day's deposit is left.
  EXPECT_EQ(Rows(*form), "20311210 김웹 100000 0 0 0 100000 인터넷");
  EXPECT_TRUE(form->rgrGrid->hasFocus());
}

// The landscape print: three condition lines, the amounts (bank and card without separators),
// and the screen's five sums, the balance including bank and card.
TEST_P(DepositList, LandscapePrintWithConditionsAndTheFiveSums) {
  for (const char* tool : {"pdftotext", "pdftoppm"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) ZELU_CANNOT_RUN(std::string(tool) + " not installed (poppler-utils)");
  QTemporaryDir dir;
  const QString pdf = dir.filePath("kgp020.pdf");
  auto& printer = zelu::report::PrinterService::instance();
  auto form = Open();
  printer.setOutputFile(pdf);
  Search(*form, 2031, "20311201", "20311231", "");
  fx->messages.clear();
  form->bbtPrint->click();
  // The printer service is shared by the whole process, so the output file is reset before any
  // check can end the test.
  printer.setOutputFile({});
  EXPECT_EQ(fx->messages.boxes().size(), 0u) << fx->messages.lastText().toStdString();
  // Collapsing the whitespace lets the expected lines ignore the column padding that "-layout"
  // keeps.
  const QString text = PdfText(pdf).simplified();
  for (const char* expected :
       {"시즌권입금 현황", "시즌년도 : 2031", "입금일자 : 2031-12-01 ~ 2031-12-31", "입금자명 :", "잔 액",
        "박은행 0 1500000 250000 0 1,750,000", "홍길동 100,000 0 0 -30,000 70,000 첫 줄/둘째 줄",
        "205,000 1,500,000 250,000 -30,000 1,925,000", "코드없음 5,000", "KGP020"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_TRUE(QString(text).remove(' ').contains("합계:4"));
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-f", "1", "-l", "1", "-r", "40", "-png", "-singlefile", pdf, dir.filePath("p1")}), 0);
  const QImage page(dir.filePath("p1.png"));
  // A4 landscape gives 297 / 210 = 1.414, portrait would give 0.707; the tolerance absorbs the
  // rounding to whole pixels at 40 dpi.
  EXPECT_NEAR(double(page.width()) / page.height(), 297.0 / 210, 0.01);
  // Setting ZELU_KEEP_PDF to a folder keeps the PDF, which otherwise goes with the temporary
  // directory.
  if (!qEnvironmentVariableIsEmpty("ZELU_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("ZELU_KEEP_PDF") + "/kgp020.pdf");
}

INSTANTIATE_TEST_SUITE_P(Backends, DepositList, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
