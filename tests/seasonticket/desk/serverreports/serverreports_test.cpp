// The sales-status launchers and the sheet printing screens driven as the desk drives them:
// the period each opens with (the season start from the season calendar), the report and the
// option text each sends to the report-server stub, KGS110's choices and its premium-report
// dates, the start-up instances on an empty calendar, and the sheet templates with their kind
// codes, URL forms and method lookup; both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/core/appclock.h"
#include "seasonticket/desk/serverreports/salesstatuslaunchers.h"
#include "seasonticket/desk/serverreports/sheetprinting.h"
#include "shell/kxh010.h"
#include "shell/screenfactory.h"
#include "shell/startupscreens.h"
#include "shell/zzc000.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

// Drives the launchers and sheet screens against a report-server stub and a database, with every
// test run once per backend. A test fills the tables it needs, opens a screen by program name,
// sets fields and calls search(), which returns the request the stub received: its path tells
// which template was asked for, its option text which values went along. The fixture holds one
// screen at a time, and the clock, tables and stub settings must be in place before it opens.
class ServerReportScreens : public ::testing::TestWithParam<TestBackend> {
 protected:
  ServerReportScreens() : fx(GetParam()) {}
  void SetUp() override {
    // March still belongs to the season begun the autumn before. The clock is set before any
    // screen opens because the default dates come from it: 20260314 is the end date in the
    // expected options.
    zelu::AppClock::set(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));  // season 2025
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
    ASSERT_TRUE(stub.writeSettings(AppPath));
    RegisterScreensUnderTest();
  }
  // Counts dialog scripts queued with onModal that no dialog used up, so a dialog that failed to
  // open fails the test.
  void TearDown() override { EXPECT_EQ(zelu::test::dropModalDrives(), 0); }

  // The season calendar: the current season's row and rows the launchers must pass over.
  void addCalendar(const QString& currentSaleYn = "Y") {
    // Only the first row fits both season 2025 and kind 10. The others differ in year or kind, and
    // their dates lie on both sides of 20251101, so simply taking the earliest or latest date
    // would show up.
    fx.exec("INSERT INTO KG280MS (SEASON_YEAR, ACCEPT_GUBUN, FROM_DATE, SALE_YN) VALUES "
            "('2025', '10', '20251101', :YN), ('2025', '20', '20250901', 'Y'), ('2024', '10', '20241102', 'Y'), "
            "('2026', '10', '20261101', 'Y')",
            {{"YN", currentSaleYn}});
  }

  // T is not checked against the program, so the caller must name the right class or a base of it.
  // Each call destroys the previous screen, and pointers from an earlier open() then dangle.
  template <class T>
  T* open(const char* program) {
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 650);
    screen->show();
    // hasFocus() is true only in the active window, so the focus checks need this.
    QApplication::setActiveWindow(screen.get());
    return static_cast<T*>(screen.get());
  }
  // Presses F3's button and waits for the viewer's answer; the request the stub got.
  zelu::test::ReportStub::Request search() {
    auto* viewer = screen->findChild<zelu::report::TRdviewer40*>("Rdviewer401");
    // Attached before the click so that no signal is missed. The wait below needs the answer to
    // arrive through the event loop, not within click() itself.
    QSignalSpy done(viewer, &zelu::report::TRdviewer40::reportFinished);
    const auto before = stub.requests().size();
    screen->findChild<QPushButton*>("bbtSearch")->click();
    EXPECT_TRUE(done.wait(10000));
    EXPECT_EQ(stub.requests().size(), before + 1);
    return stub.requests().isEmpty() ? zelu::test::ReportStub::Request{} : stub.requests().last();
  }
  static QString standardPath(const QString& report) { return "/report/영업회계관리/" + report + ".mrd"; }

  zelu::test::SeasonDataModule fx;
  zelu::test::ReportStub stub;
  // Declared last and so destroyed first, while the stub and the data module still exist.
  std::unique_ptr<QWidget> screen;
};

TEST_P(ServerReportScreens, EachLauncherOpensWithItsPeriodAndSendsItWithTwoBlanks) {
  addCalendar();
  struct Case {
    const char* program;
    const char* caption;
    const char* begin;
    bool oneDate;
    const char* options;
  };
  // Three patterns: six programs run from the season start to today, KGS321 sends today and an
  // empty second value, and the last three run from today to today.
  const Case cases[] = {
      {"KGS120", "시즌권판매현황", "2025-11-01", false, "/rp  [20251101] [20260314]"},
      {"KGS121", "시즌권판매현황", "2025-11-01", false, "/rp  [20251101] [20260314]"},
      {"KGS125", "시즌권판매현황", "2025-11-01", false, "/rp  [20251101] [20260314]"},
      {"KGS130", "시즌권판매현황", "2025-11-01", false, "/rp  [20251101] [20260314]"},
      {"KGS320", "시즌권판매현황", "2025-11-01", false, "/rp  [20251101] [20260314]"},
      {"KGS330", "시즌권판매현황", "2025-11-01", false, "/rp  [20251101] [20260314]"},
      {"KGS321", "시즌권판매현황", "2026-03-14", true, "/rp  [20260314] []"},
      {"KGS079", "일일시즌권판매현황", "2026-03-14", false, "/rp  [20260314] [20260314]"},
      {"KGS099", "일일시즌권판매현황", "2026-03-14", false, "/rp  [20260314] [20260314]"},
      {"KGS110", "시즌권판매현황집계", "2026-03-14", false, "/rp  [20260314] [20260314]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    auto* form = open<TSalesStatusLauncher>(c.program);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(form->med_BEGIN->text(), c.begin);
    EXPECT_TRUE(form->med_BEGIN->hasFocus());
    EXPECT_EQ(form->med_BEGIN->isReadOnly(), c.oneDate);
    EXPECT_EQ(form->med_END->isVisible(), !c.oneDate);
    EXPECT_EQ(form->lblTilde->isVisible(), !c.oneDate);
    EXPECT_FALSE(form->bbtPrint->isVisible());
    EXPECT_FALSE(form->bbtPreview->isVisible());
    EXPECT_EQ(form->Rdviewer401->parentWidget(), form->panMain);
    const auto request = search();
    EXPECT_EQ(request.options, c.options);
    EXPECT_EQ(request.path, standardPath(c.program));
  }
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  // F3 asks again; a typed period goes out as typed, unchecked.
  auto* form = open<TSalesStatusLauncher>("KGS120");
  form->med_BEGIN->setText("20251301");
  QTest::keyClick(form->med_BEGIN, Qt::Key_F3);
  // Polled because the key press does not wait for the stub as search() does; until the request
  // arrives, the last one is still KGS110's.
  QTRY_COMPARE(stub.requests().last().options, "/rp  [20251301] [20260314]");
}

TEST_P(ServerReportScreens, WithoutTheSeasonsCalendarRowTheBeginDateIsEmptyAndSentEmpty) {
  addCalendar("N");  // the current season's kind "10" is not on sale
  auto* form = open<TSalesStatusLauncher>("KGS120");
  // Text() gives the bare digits, such as 20260314, where text() gives the displayed 2026-03-14;
  // an unset date is therefore an empty string here.
  EXPECT_EQ(form->med_BEGIN->Text(), "");
  EXPECT_EQ(search().options, "/rp  [] [20260314]");
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
}

// No calendar rows are added, so a launcher that looks up the season start finds nothing; creating
// it must neither fail nor raise a message box.
TEST_P(ServerReportScreens, StartupLaunchersAreMadeOnAnEmptyCalendarWithoutError) {
  const QStringList launchers{"TfrmKGS120", "TfrmKGS121", "TfrmKGS125", "TfrmKGS320",
                              "TfrmKGS330", "TfrmKGS321", "TfrmKGS110"};
  for (const QString& name : launchers) EXPECT_TRUE(StartupScreens::ClassNames().contains(name)) << name.toStdString();
  StartupScreens startup;
  startup.CreateAll(launchers);
  ASSERT_EQ(startup.instances().size(), std::size_t(launchers.size()));
  // Instances are looked up by the class name without its leading T. KGS120 depends on the
  // calendar and stays empty, while KGS321 takes its date from the clock.
  EXPECT_EQ(StartupInstance<TSalesStatusLauncher>("frmKGS120")->med_BEGIN->Text(), "");
  EXPECT_EQ(StartupInstance<TSalesStatusLauncher>("frmKGS321")->med_BEGIN->Text(), "20260314");
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
}

TEST_P(ServerReportScreens, Kgs110SendsTheChosenReportAndItem8TheEndDateAlone) {
  // Listed in the order of the combo box, so index i picks reports[i]; item 8, for one, is KGS263.
  const QStringList reports{"KGS110", "차수별시즌권판매현황", "KGS320", "KGS330", "KGS130",
                            "KGS125", "KGS242", "KGS261", "KGS263", "KGS361", "기타및강습권판매현황",
                            "시즌권판매현황(세부)", "시즌권판매현황(차수및권종구분)", "프리미엄시즌권판매현황",
                            "프리미엄시즌권이용현황"};
  auto* form = open<TSalesStatusLauncher>("KGS110");
  ASSERT_EQ(form->cbbNormalAgreeYN->count(), reports.size());
  EXPECT_EQ(form->cbbNormalAgreeYN->currentIndex(), 0);
  EXPECT_EQ(form->cbbNormalAgreeYN->itemText(8), "일자별 미불출 현황");
  form->med_BEGIN->setText("20260301");
  for (int i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE(i);
    form->cbbNormalAgreeYN->setCurrentIndex(i);
    const auto request = search();
    EXPECT_EQ(request.path, standardPath(reports[i]));
    // Item 8 drops the begin date together with its brackets and ends in a blank, unlike an empty
    // date, which is sent as [].
    EXPECT_EQ(request.options, i == 8 ? "/rp  [20260314] " : "/rp  [20260301] [20260314]");
  }
}

TEST_P(ServerReportScreens, Kgs110PremiumReportsStartFromTheSeasonsLastReportDate) {
  struct Case {
    QDate today;
    const char* yy;  // the year of today minus 11 months
    const char* salesBegin;
  };
  // Both cases count back 47 days from 1 March: 2024 has a 29 February and gives 14 January, 2023
  // has none and gives 13 January. Eleven months back from either falls in the year before, so the
  // keys are 23 and 22.
  for (const Case& c : {Case{QDate(2024, 3, 1), "23", "2024-01-14"}, Case{QDate(2023, 3, 1), "22", "2023-01-13"}}) {
    SCOPED_TRACE(c.yy);
    zelu::AppClock::set(QDateTime(c.today, QTime(10, 0)));
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, ITEM4) VALUES ('E0004', :YY, :D)",
            {{"YY", c.yy}, {"D", c.today.toString("yyyyMMdd")}});
    auto* form = open<TSalesStatusLauncher>("KGS110");
    form->cbbNormalAgreeYN->setFocus();
    // From item 0, thirteen presses reach item 13, the premium sales report; one more reaches item
    // 14, the usage report.
    for (int i = 0; i < 13; ++i) QTest::keyClick(form->cbbNormalAgreeYN, Qt::Key_Down);
    EXPECT_EQ(form->med_BEGIN->text(), c.salesBegin);  // "프리미엄시즌권 판매현황": 47 days before
    QTest::keyClick(form->cbbNormalAgreeYN, Qt::Key_Down);
    EXPECT_EQ(form->med_BEGIN->text(), c.today.toString("yyyy-MM-dd"));  // "이용현황": the date itself
    // Going up from 14 passes 13, which sets the date 47 days back again; item 12 then leaves it
    // alone, so salesBegin is expected and not today's date.
    QTest::keyClick(form->cbbNormalAgreeYN, Qt::Key_Up);
    QTest::keyClick(form->cbbNormalAgreeYN, Qt::Key_Up);  // another item keeps the date
    EXPECT_EQ(form->cbbNormalAgreeYN->currentIndex(), 12);
    EXPECT_EQ(form->med_BEGIN->text(), c.salesBegin);
  }
}

TEST_P(ServerReportScreens, SheetKindsSendTheirMembersCodes) {
  struct Case {
    const char* program;
    QStringList codes;
  };
  const Case cases[] = {
      {"KGS090", {"1", "2", "3", "11", "5", "6", "12", "4"}},
      {"KGS100", {"10", "20", "30", "50", "5", "6", "12", "4"}},
      {"KGS091", {"11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    auto* form = open<TSheetPrinting>(c.program);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("frm") + c.program);
    ASSERT_EQ(form->cbbNormalAgreeYN->count(), c.codes.size());
    EXPECT_EQ(search().options, "/rp [" + c.codes[0] + "] [] [] []");  // untouched: the first item
    QStringList sent;
    for (int i = 0; i < c.codes.size(); ++i) {
      form->cbbNormalAgreeYN->setCurrentIndex(i);
      sent << search().options.section(' ', 1, 1);
    }
    QStringList expected;
    for (const QString& code : c.codes) expected << "[" + code + "]";
    EXPECT_EQ(sent, expected);
    // A kind typed in that is no item counts as the first.
    form->cbbNormalAgreeYN->setCurrentIndex(c.codes.size() - 1);
    // The last item is current and its text is replaced, so for KGS090 the code must go from 4 to
    // 1; KGS091 has one item, and its code is 11 either way.
    form->cbbNormalAgreeYN->lineEdit()->selectAll();
    zelu::test::typeText(form->cbbNormalAgreeYN->lineEdit(), "통합");
    EXPECT_EQ(form->KindCode(), c.codes[0]);
  }
  EXPECT_EQ(open<TSheetPrinting>("KGS091")->panSearch->findChild<QLabel*>()->text(), "권종 구분:");
  EXPECT_EQ(open<TSheetPrinting>("KGS090")->panSearch->findChild<QLabel*>()->text(), "권종  구분:");
}

TEST_P(ServerReportScreens, SheetMembersUseTheirTemplatesAndReportHosts) {
  struct Case {
    const char* program;
    const char* firstKind;
    const char* checkbox;  // empty: no single-sheet option
    bool checkedAtOpening;
    const char* unchecked;
    const char* checked;
    bool secondServer;
  };
  // KGS091 is the one program that opens with the box ticked, and KGS096 and KGS097 are the ones
  // with the second server's path. An empty checkbox text means that the box is hidden and there
  // is no second template to test.
  const Case cases[] = {
      {"KGS090", "1", " 낱장 출력(CX4900 프린터 사용)", false, "SEASON_TICKET_PRINT_ALL", "SEASON_TICKET_PRINT_HALF", false},
      {"KGS091", "11", " 낱장 출력(CX4900 프린터 사용)", true, "SEASON_TICKET_PRINT_ALL_FAMILY",
       "SEASON_TICKET_PRINT_HALF_FAMILY", false},
      {"KGS096", "1", " 낱장 출력(HP 8500A 프린터 사용)", false, "SEASON_TICKET_PRINT_ALL(MEM2011)",
       "SEASON_TICKET_PRINT_HALF(MEM2011)", true},
      {"KGS097", "1", "", false, "SEASON_TICKET_PRINT_ALL(NOMEM2011)", "", true},
      {"KGS098", "1", " 낱장 출력(HP 8500A 프린터 사용)", false, "SEASON_TICKET_PRINT_ALL(2011)",
       "SEASON_TICKET_PRINT_HALF(2011)", false},
      {"KGS198", "1", " 낱장 출력(HP 8500A 프린터 사용)", false, "SEASON_TICKET_PRINT_ALL(2011)",
       "SEASON_TICKET_PRINT_HALF(2011)", false},
      {"KGS100", "10", "", false, "SEASON_TICKET_PRINT_ONE(2012)", "", false},
  };
  auto path = [](const Case& c, const char* report) {
    // The second server's path has backslashes around its folders after the leading slash, where
    // the standard one has forward slashes throughout.
    return c.secondServer ? "/\\report\\영업회계관리\\" + QString::fromUtf8(report) + ".mrd"
                          : "/report/영업회계관리/" + QString::fromUtf8(report) + ".mrd";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    auto* form = open<TSheetPrinting>(c.program);
    const bool option = *c.checkbox != '\0';
    EXPECT_EQ(form->ChkBox->isVisible(), option);
    EXPECT_FALSE(form->bbtPrint->isVisible());
    form->edtTicket_B->setText("6025000001");
    form->edtGUBUN->setText("11");
    // Focus is put elsewhere first, so that finding it in edtTicket_B afterwards proves the search
    // moved it there.
    form->edtGUBUN->setFocus();
    auto request = search();
    EXPECT_EQ(request.options, QString("/rp [%1] [6025000001] [] [11]").arg(c.firstKind));
    EXPECT_EQ(request.path, path(c, c.checkedAtOpening ? c.checked : c.unchecked));
    EXPECT_TRUE(form->edtTicket_B->hasFocus());
    if (!option) continue;
    EXPECT_EQ(form->ChkBox->text(), QString::fromUtf8(c.checkbox));
    EXPECT_EQ(form->ChkBox->isChecked(), c.checkedAtOpening);
    form->ChkBox->click();
    EXPECT_EQ(search().path, path(c, c.checkedAtOpening ? c.unchecked : c.checked));
  }
}

TEST_P(ServerReportScreens, SheetMethodComesFromTheK0009Lookup) {
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0009', '11', '현장접수'), ('K0009', '20', '택배')");
  auto* form = open<TSheetPrinting>("KGS098");
  // Queued before the click, because the click returns only when the modal dialog has closed. Down
  // moves from the first row, 11, to 20, and Return takes it.
  zelu::test::onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKXH010*>(d);
    QTest::keyClick(p->rgrGrid->view(), Qt::Key_Down);
    QTest::keyClick(p->rgrGrid->view(), Qt::Key_Return);
  });
  form->sbt_card_company_code->click();
  EXPECT_EQ(form->edtGUBUN->text(), "20");
  EXPECT_EQ(form->wlbNAME->text(), "택배");
  zelu::test::onModal([](QDialog* d) { QTest::keyClick(static_cast<TfrmKXH010*>(d)->rgrGrid->view(), Qt::Key_Escape); });
  form->sbt_card_company_code->click();
  EXPECT_EQ(form->edtGUBUN->text(), "20");
  EXPECT_EQ(form->wlbNAME->text(), "택배");
  EXPECT_EQ(search().options, "/rp [1] [] [] [20]");
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerReportScreens, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
