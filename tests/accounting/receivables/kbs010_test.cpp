// The receivables status list driven as the office drives it, on one small fixture: a member
// with two equal charges, a charge outside the range and one on the collection point, settled
// in part before the range; a member with settlements only; a fully settled member. Both
// backends; the drill-down to the payment screen through the main window on the demo data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "accounting/receivables/kbs010_print.h"
#include "accounting/receivables/kbs010.h"
#include "accounting/receivables/receivablemember.h"
#include "platform/core/appclock.h"
#include "platform/report/printerservice.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/cannotrun.h"

// Defined outside this source. Both fixtures call it in SetUp, since the screens are then asked
// for by program id, "KBS010" from the factory or the main window.
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

// Only lengths 6 and 8 are completed, each by exactly two zeros: "123456" becomes "00123456" and
// is not carried on to ten characters. Surrounding blanks are dropped first; lengths 0, 5, 7, 9
// and 10 come back unchanged.
TEST(ReceivableMemberNo, ShortFormsGetTheirLeadingZeros) {
  const std::pair<const char*, const char*> cases[] = {
      {"123456", "00123456"},     {"12345678", "0012345678"}, {" 123456 ", "00123456"}, {"0012345678", "0012345678"},
      {"1234567", "1234567"},     {"12345", "12345"},         {"", ""},                 {"123456789", "123456789"},
  };
  for (const auto& [typed, expected] : cases) EXPECT_EQ(ReceivableMemberNo(typed), expected) << typed;
}

// Runs each test once per backend. The fixture's sums for December 2026 are the numbers the tests
// expect: member 0012345678 is charged 10000 + 10000 + 5000 = 25000 and has settled 8000, which
// leaves 17000.
class ReceivablesStatus : public ::testing::TestWithParam<TestBackend> {
 protected:
  ReceivablesStatus() : fx(GetParam()) {}
  void SetUp() override {
    // The clock is pinned because the screen fills its from date with the current day; the first
    // test expects 20261214 there.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0012345678', '김회원'), ('0000000002', '박입금'), "
            "('0000000003', '최완납')");
    // Two equal charges are two charges; the collection point "9991" is no charge.
    charge("0012345678", "20261201", "1001", 10000);
    // Identical to the charge before it in every column, so a query that removes duplicates would
    // give 15,000 instead of 25,000.
    charge("0012345678", "20261201", "1001", 10000);
    charge("0012345678", "20261205", "2002", 5000);
    // One day before the searched range. Charges are bounded by the from date while settlements
    // are not, so this 7000 must not appear although the earlier settlement of 20261120 does.
    charge("0012345678", "20261130", "1001", 7000);
    charge("0012345678", "20261202", "9991", 1000);
    charge("0000000003", "20261203", "1001", 20000);
    settle("0012345678", "20261120", 8000);  // before the range: it still counts
    settle("0000000002", "20261010", 3000);
    // Two settlements on one day, 15000 + 5000, cover the charge of 20000. The member must still
    // be listed, with a balance of 0.
    settle("0000000003", "20261204", 15000);
    settle("0000000003", "20261204", 5000);
  }
  void charge(const char* member, const char* date, const char* place, qint64 amount) {
    fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:M, :D, :U, :A)",
            {{"M", member}, {"D", date}, {"U", place}, {"A", amount}});
  }
  // Settlements are booked on the collection point, and the one date fills both SALE_DATE and
  // REAL_DATE.
  void settle(const char* member, const char* date, qint64 amount) {
    fx.exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, PAY_CODE, INCOMING) "
            "VALUES (:M, :D, '9991', :D, '110', :A)",
            {{"M", member}, {"D", date}, {"A", amount}});
  }
  // The fixture owns the screen; a second call destroys the one before. The window is made active
  // because Qt gives keyboard focus only to a widget in the active window, and search() relies on
  // focus in the member field.
  TfrmKBS010* open() {
    screen.reset(static_cast<TfrmKBS010*>(ScreenFactory::createProgram("KBS010")));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  // Needs open() first. Earlier messages are dropped so that lastText() can only belong to this
  // search.
  void search(const QString& from, const QString& to, const QString& member = {}) {
    fx.messages.clear();
    screen->med_sale_date_from->setText(from);
    screen->med_sale_date_to->setText(to);
    screen->edt_Member_No->setFocus();
    screen->edt_Member_No->setText(member);
    QTest::keyClick(screen->edt_Member_No, Qt::Key_Return);  // the member rule, then the search
  }
  // Shown text of the first five columns, with thousands separators, one joined string per row, so
  // that a whole list is compared in one expectation. Column 5 is hidden and left out.
  QStringList rows() const {
    QStringList out;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < 5; ++c) cells << screen->rgrGrid->displayText(r, c);
      out << cells.join('|');
    }
    return out;
  }
  QStringList footers() const {
    QStringList out;
    for (int c = 0; c < 5; ++c) out << screen->rgrGrid->footerText(c);
    return out;
  }

  // Declared before the screen so that it is destroyed after it: the screen goes while the
  // database is still there.
  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKBS010> screen;
};

TEST_P(ReceivablesStatus, ListsPerMemberWithFooters) {
  open();
  EXPECT_EQ(screen->med_sale_date_from->Text(), "20261214");
  search("20261201", "20261231");
  EXPECT_EQ(rows(), (QStringList{"0000000002|박입금|0|3,000|-3,000", "0000000003|최완납|20,000|20,000|0",
                                 "0012345678|김회원|25,000|8,000|17,000"}));
  // The first footer counts rows, the others add up their columns: 0 + 20,000 + 25,000 = 45,000
  // charged, 3,000 + 20,000 + 8,000 = 31,000 settled, and 14,000 left. The overpaid member's
  // -3,000 lowers the balance total.
  EXPECT_EQ(footers(), (QStringList{"3", "", "45,000", "31,000", "14,000"}));
  EXPECT_FALSE(screen->rgrGrid->column(5).isVisible());
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    screen->grab().save(dir + "/kbs010.png");

  // A six-digit member number is the short form of the ten-character one.
  search("20261201", "20261231", "12345678");
  // The field itself is rewritten to the completed number, and the name label is filled from it,
  // before the rows are narrowed to that member.
  EXPECT_EQ(screen->edt_Member_No->text(), "0012345678");
  EXPECT_EQ(screen->wlb_Member_Name->text(), "김회원");
  EXPECT_EQ(rows(), (QStringList{"0012345678|김회원|25,000|8,000|17,000"}));
  EXPECT_EQ(footers(), (QStringList{"1", "", "25,000", "8,000", "17,000"}));
}

TEST_P(ReceivablesStatus, RefusalsAndEmptyResult) {
  open();
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  // In turn: a missing from date, a to date with month 13 and day 32, and two valid dates in the
  // wrong order, which has its own message.
  const Case cases[] = {
      {"", "20261231", "* 발생일자을(를) 정확히 입력하십시오."},
      {"20261201", "20261332", "* 발생일자을(를) 정확히 입력하십시오."},
      {"20261231", "20261201", "발생일자 범위를을(를) 정확히 입력하십시오."},
  };
  for (const Case& c : cases) {
    // The first two cases expect the same text, so without clearing, the second would pass on the
    // message left by the first.
    fx.messages.clear();
    screen->med_sale_date_from->setText(c.from);
    screen->med_sale_date_to->setText(c.to);
    screen->bbtSearch->click();
    EXPECT_EQ(fx.messages.lastText(), c.message) << c.from << ' ' << c.to;
  }
  // No member 0000000099 exists, and the period ends before the fixture's earliest entry,
  // 20261010. The expectations cover both effects: the member field is emptied and the row count
  // in the footer is 0.
  search("20260101", "20260131", "0000000099");
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(screen->edt_Member_No->text(), "");
  EXPECT_EQ(screen->rgrGrid->footerText(0), "0");
}

// The "-" sends the extracted text to standard output, and -layout keeps the cells of a printed
// line side by side. If the tool does not start the result is empty, so the caller looks for it
// first.
QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Checks the report twice: its dataset row by row through a form built here, then the PDF printed
// by the screen's own button.
TEST_P(ReceivablesStatus, PrintedLinesAgreeWithTheScreen) {
  open();
  search("20261201", "20261231");
  // The lines: each occurrence, the member's settled total and balance on its first line, one
  // line for the member with settlements only.
  TfrmKBP010 form;
  form.RunFormCreate();
  form.Open("20261201", "20261231", "");
  QStringList lines;
  qint64 sums[3] = {0, 0, 0};
  for (int r = 0; r < form.cdsQuery.rowCount(); ++r) {
    QStringList cells;
    for (const char* f : {"MEMBER_NO", "MEMBER_NAME", "SALE_DATE", "SALE_AMT", "IPGUM_AMT", "MI_IPGUM_AMT"})
      cells << form.cdsQuery.text(r, QString::fromLatin1(f));
    lines << cells.join('|');
    int i = 0;
    // The settled total stands on a member's first line only, so plain adding gives 31000.
    // Repeated on all three lines of 0012345678 it would give 47000. The blank cells have to count
    // as zero.
    for (const char* f : {"SALE_AMT", "IPGUM_AMT", "MI_IPGUM_AMT"}) sums[i++] += form.cdsQuery.int64(r, QString::fromLatin1(f));
  }
  EXPECT_EQ(lines, (QStringList{"0000000002|박입금|||3000|-3000", "0000000003|최완납|20261203|20000|20000|0",
                                "0012345678|김회원|20261201|10000|8000|17000", "0012345678|김회원|20261201|10000||",
                                "0012345678|김회원|20261205|5000||"}));
  // Sums 0 to 2 belong to grid columns 2 to 4; the footer's thousands separators are taken out
  // before comparing.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(QString::number(sums[i]), screen->rgrGrid->footerText(2 + i).remove(','));

  // Placed after the dataset checks, which need no outside tool.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  QTemporaryDir dir;
  const QString path = dir.filePath("KBP010.pdf");
  zelu::report::PrinterService::instance().setOutputFile(path);
  screen->bbtPrint->click();
  // The printer service is one shared instance, so the path is taken back at once; it would
  // otherwise outlive the temporary directory it points into.
  zelu::report::PrinterService::instance().setOutputFile({});
  const QString text = pdfText(path);
  // Blanks are left out: the text extraction does not keep their count.
  const auto squeezed = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
  // With blanks removed, neighbouring cells must touch. The line of 0000000002 matches only if
  // nothing is printed for date and charge between the name and 3,000.
  for (const char* s : {"고객미수금 현황", "발생일자 : 2026-12-01 ~ 2026-12-31", "합 계 : 3", "45,000 31,000 14,000",
                        "0000000002 박입금 3,000 -3,000", "0012345678 김회원 2026-12-05 5,000", "1/1"})
    EXPECT_TRUE(squeezed(text).contains(squeezed(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();
  // The temporary directory is deleted at the end of the test, so a PDF to look at must be copied
  // out here. QFile::copy does not replace an existing file.
  if (qEnvironmentVariableIsSet("ZELU_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("ZELU_KEEP_PDF") + "/KBP010.pdf");
}

INSTANTIATE_TEST_SUITE_P(Backends, ReceivablesStatus, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// ------------------------------------------------------------------ the drill-down

// Stands in for the payment screen: what it read from the slots when shown, and that it was
// made afresh each time.
class PaymentStandIn : public TfrmZZI000 {
  Q_OBJECT
 public:
  PaymentStandIn() { setObjectName(QStringLiteral("frmKBI020")); }
  // The slots are copied at show time because they are empty again once the drill-down has
  // returned.
  void FormShow() override {
    seen = QStringList{frmK0Main->SaleDateFrom, frmK0Main->SaleDateTo, frmK0Main->MemberNo};
    ++shown;
  }
  QStringList seen;
  // Shared by all instances, so it counts showings across replaced screens; a test sets it to 0
  // before relying on it.
  inline static int shown = 0;
};

// Any other screen, to fill the tabs.
class FillerScreen : public TfrmZZI000 {
  Q_OBJECT
 public:
  FillerScreen() { setObjectName(QStringLiteral("frmKGI150")); }
};

class ReceivablesDrillDown : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    RegisterScreensUnderTest();
    // The payment screen is granted here, whatever the demo menu holds.
    Exec("DELETE FROM ZA050MS WHERE PROGRAM_ID = 'KBI020'");
    Exec("DELETE FROM ZA140MS WHERE PROGRAM_ID = 'KBI020'");
    Grant("M20", "KBI020", "고객미수금 입금", 30);
    // Only this test's charges: the demo's own receivables are taken away.
    Exec("DELETE FROM KB020MS");
    Exec("DELETE FROM KB020DS");
    // The list is ordered by member number: row 0 is 0000000003, settled in full with 20000
    // against 20000, and row 1 is 0012340001 with 10000 unpaid. The tests pick rows by these
    // positions.
    Exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0012340001', '김회원'), ('0000000003', '최완납')");
    Exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES "
         "('0012340001', '20261201', '1001', 10000), ('0000000003', '20261203', '1001', 20000)");
    Exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, PAY_CODE, INCOMING) VALUES "
         "('0000000003', '20261204', '9991', '110', 20000)");
  }
  TfrmKBS010* OpenList(TfrmK0Main* main) {
    EXPECT_TRUE(main->OpenProgram("고객미수금 현황", "KBS010"));
    auto* list = qobject_cast<TfrmKBS010*>(main->ProgramScreen("KBS010"));
    list->med_sale_date_from->setText("20261201");
    list->med_sale_date_to->setText("20261231");
    list->bbtSearch->click();
    return list;
  }
  // visualRect() gives viewport coordinates, so the mouse events go to the viewport, not to the
  // view. The single click comes first because a Qt item view accepts a double-click only on the
  // cell that was pressed before it.
  void DoubleClickRow(TfrmKBS010* list, int row) {
    list->rgrGrid->setCurrentCell(row, 1);
    const QRect cell = list->rgrGrid->view()->visualRect(list->rgrGrid->view()->model()->index(row, 1));
    QTest::mouseClick(list->rgrGrid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->rgrGrid->view()->viewport(), Qt::LeftButton, {}, cell.center());
  }
  static bool SlotsEmpty() {
    return frmK0Main->SaleDateFrom.isEmpty() && frmK0Main->SaleDateTo.isEmpty() && frmK0Main->MemberNo.isEmpty();
  }
};

TEST_F(ReceivablesDrillDown, OpensThePaymentScreenAfreshWithTheListsValues) {
  ScopedPrograms programs;
  programs.add<PaymentStandIn>({"KBI020"});
  TfrmK0Main* main = StartMain();
  ShowActive(main);
  TfrmKBS010* list = OpenList(main);
  ASSERT_EQ(list->rgrGrid->rowCount(), 2);
  PaymentStandIn::shown = 0;

  // A member with something unpaid opens at once, with the searched period whatever the date
  // fields hold now.
  list->med_sale_date_from->setText("20261215");
  DoubleClickRow(list, 1);
  auto* first = qobject_cast<PaymentStandIn*>(main->ProgramScreen("KBI020"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->seen, (QStringList{"20261201", "20261231", "0012340001"}));
  EXPECT_TRUE(SlotsEmpty());
  EXPECT_TRUE(messages_.boxes().isEmpty());

  // A fully settled member asks first: No opens nothing, Yes replaces the open tab.
  main->OpenProgram("고객미수금 현황", "KBS010");
  // A QPointer turns null when its object is destroyed, which later proves that the old screen is
  // gone and not merely hidden.
  QPointer<PaymentStandIn> stale = first;
  // The answer has to be queued before the double-click, as the question is asked and answered
  // inside it.
  messages_.answerNext(false);
  DoubleClickRow(list, 0);
  ASSERT_EQ(messages_.boxes().size(), 1);
  EXPECT_EQ(messages_.lastText(), "미수금액이 없는 항목입니다\n계속진행하시겠습니까?");
  EXPECT_EQ(main->ProgramScreen("KBI020"), first);
  messages_.answerNext(true);
  DoubleClickRow(list, 0);
  // Runs pending deletions, so that the replaced screen is really destroyed before the pointer to
  // it is checked.
  FlushDeletes();
  auto* second = qobject_cast<PaymentStandIn*>(main->ProgramScreen("KBI020"));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(stale.isNull());
  EXPECT_EQ(second->seen, (QStringList{"20261201", "20261231", "0000000003"}));
  // One showing for the unpaid member and one after Yes; the refused question added none. The two
  // tabs are the list and the one payment screen.
  EXPECT_EQ(PaymentStandIn::shown, 2);
  EXPECT_EQ(main->TabCount(), 2);
  EXPECT_TRUE(SlotsEmpty());
}

TEST_F(ReceivablesDrillDown, TooManyTabsEndsWithTheShellsMessage) {
  // Written before the main window starts, so that the limit of two is in force. The list and the
  // filler use it up, and the payment screen would be the third.
  WriteIni("Main.ini", "[main]\nprogram_count=2\n");
  ScopedPrograms programs;
  programs.add<PaymentStandIn>({"KBI020"});
  programs.add<FillerScreen>({"KGI150"});
  TfrmK0Main* main = StartMain();
  ShowActive(main);
  TfrmKBS010* list = OpenList(main);
  main->OpenProgram("시즌권 신규등록", "KGI150");
  main->OpenProgram("고객미수금 현황", "KBS010");
  DoubleClickRow(list, 1);
  EXPECT_EQ(messages_.lastText(), "최대 2개의 프로그램만 동시에 실행할 수 있습니다.");
  EXPECT_EQ(main->ProgramScreen("KBI020"), nullptr);
  // The slots must be emptied on refusal too, or the next screen to read them would find this
  // member and period.
  EXPECT_TRUE(SlotsEmpty());
}

}  // namespace

#include "kbs010_test.moc"
