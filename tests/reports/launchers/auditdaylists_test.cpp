// The audit office's day lists on one fixture: room folio payments of two buildings (one
// reservation with two stays, one without a stay, a pay code not listed, lines taken back), golf front payments,
// house-use and complimentary stays around the date. Rows, footers, the code filter, the empty
// result, the invalid date and the report in the strip; both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include "reports/launchers/auditdaylists.h"
#include "shell/sah090.h"
#include "shell/screenfactory.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/shell/datamodule_fixture.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class AuditDayLists : public ::testing::TestWithParam<TestBackend> {
 protected:
  AuditDayLists() : fx(GetParam()) {}
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    zelu::AppClock::set(QDateTime(QDate(2026, 1, 16), QTime(9, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
    fx.writeIni("[REPORT]\nHOST=rpt.zelu.local\nCONNECT=" + stub.address().toUtf8() + "\n");
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금'), ('Z0016', '120', '신용카드'), "
            "('Z0016', '130', '상품권'), ('Z0006', '900', 'HOUSE USE'), ('Z0006', '910', 'COMP')");
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1001', '리조트 프런트', 'Y'), "
            "('1002', '콘도 프런트', 'Y'), ('1003', '호텔 프런트', 'Y'), ('2001', '골프 프런트', 'Y'), ('1004', '기타', 'Y')");
    fx.exec("INSERT INTO DZ021MS (DONG_GUBUN, DONG_SHORT_NAME) VALUES ('A1', '그린동'), ('B1', '블루동')");
    // R1 has two stays; R2 one; R3 none (its payment is not listed).
    stay("1001", "R1", "1", "101", "김일", "10", "20260114", "20260116", "N");
    stay("1001", "R1", "2", "102", "김이", "10", "20260114", "20260116", "N");
    stay("1002", "R2", "1", "201", "박삼", "10", "20260115", "20260117", "N");
    folio("R1", "A1", "110", 100000);
    folio("R1", "A1", "120", 50000);
    folio("R2", "B1", "110", 30000);
    folio("R2", "B1", "130", 7000);   // another pay code
    folio("R3", "B1", "110", 999000);  // no stay
    folio("R1", "A1", "110", 40000, "C");  // taken back on the folio: no money received
    folio("R2", "B1", "120", 8000, "D");
    fx.exec("INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, DONG_GUBUN, TASK_DATE, PAY_CODE, PAY_AMT) VALUES "
            "('1001', 'R1', '1', 'A1', '20260114', '110', 1)");  // another day
    fx.exec("INSERT INTO HA050MS (SALE_DATE, UPJANG_CODE, PAY_CODE, PAY_AMT) VALUES ('20260115', '2001', '110', 250000), "
            "('20260115', '2001', '120', 610000), ('20260115', '2001', '120', 120000), ('20260115', '2001', '130', 5000), "
            "('20260114', '2001', '110', 1)");
    // The night of the 15th: in that day (listed), out that day (not), cancelled, not house use,
    // unassigned, another place.
    stay("1001", "H1", "1", "301", "하우스", "900", "20260115", "20260117", "N");
    stay("1002", "H2", "1", "302", "초대", "910", "20260113", "20260116", "Y");
    stay("1001", "H3", "1", "303", "나감", "900", "20260113", "20260115", "Y");
    stay("1001", "H4", "1", "304", "취소", "900", "20260114", "20260116", "C");
    stay("1003", "H5", "0", "305", "미배정", "910", "20260114", "20260116", "N");
    stay("1004", "H6", "1", "306", "기타", "900", "20260114", "20260116", "N");
  }
  void TearDown() override {
    screen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void stay(const char* place, const char* rsv, const char* manage, const char* room, const char* guest, const char* type,
            const char* in, const char* out, const char* outYn) {
    fx.exec("INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, ROOM_NO, GUEST_NAME, GUEST_TYPE, CHECKIN_DATE, "
            "CHECKOUT_DATE, OUT_YN, REMARKS) VALUES (:P, :R, :M, :N, :G, :T, :I, :O, :Y, :G)",
            {{"P", place}, {"R", rsv}, {"M", manage}, {"N", room}, {"G", QString::fromUtf8(guest)}, {"T", type},
             {"I", in}, {"O", out}, {"Y", outYn}});
  }
  // A folio payment line of the 15th, valid ("N") unless another state is given.
  void folio(const char* rsv, const char* dong, const char* pay, qint64 amount, const char* state = "N") {
    fx.exec("INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, DONG_GUBUN, TASK_DATE, PAY_CODE, PAY_AMT, ITEM_STAT) "
            "VALUES ('1001', :R, '1', :D, '20260115', :P, :A, :S)",
            {{"R", rsv}, {"D", dong}, {"P", pay}, {"A", amount}, {"S", state}});
  }
  TAuditDayList* open(const char* id) {
    screen.reset(static_cast<TAuditDayList*>(ScreenFactory::createProgram(QString::fromLatin1(id))));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  // Searches and returns the option text the report was asked with ("(none)" without a request).
  QString search() {
    fx.messages.clear();
    const qsizetype before = stub.requests().size();
    QSignalSpy done(screen->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    screen->bbtSearch->click();
    if (done.isEmpty() && !done.wait(1500)) return QStringLiteral("(none)");
    const auto all = stub.requests();
    return all.size() == before + 1 ? all.last().path.section('/', -1) + ' ' + all.last().options : QStringLiteral("(none)");
  }
  QStringList rows(const QStringList& fields) const {
    QStringList out;
    for (int r = 0; r < screen->cdsQuery.rowCount(); ++r) {
      QStringList cells;
      for (const QString& f : fields) cells << screen->cdsQuery.value(r, f).toString();
      out << cells.join('|');
    }
    return out;
  }
  QStringList footers() const {
    QStringList out;
    for (int c = 0; c < screen->rgrGrid->columnCount(); ++c) out << screen->rgrGrid->footerText(c);
    return out;
  }

  zelu::test::DataModuleFixture fx;
  zelu::test::ReportStub stub;
  std::unique_ptr<TAuditDayList> screen;
};

TEST_P(AuditDayLists, RoomCashByBuildingCountsEachPaymentOnce) {
  TAuditDayList* s = open("KES100");
  EXPECT_EQ(s->medTaskDateFrom->Text(), "20260116");
  EXPECT_FALSE(s->bbtPrint->isVisible());
  EXPECT_FALSE(s->bbtPreview->isVisible());
  EXPECT_FALSE(s->bbtExcel->isVisible());
  EXPECT_EQ(s->panViewer->size(), QSize(392, 27));
  EXPECT_EQ(s->Rdviewer401->size(), QSize(389, 25));
  s->medTaskDateFrom->setText("20260115");
  EXPECT_EQ(search(), "Daily_610.mrd /rp [20260115][]");
  EXPECT_EQ(rows({"TASK_DATE", "DONG_GUBUN", "DONG_SHORT_NAME", "PAY_NAME", "PAY_AMT"}),
            (QStringList{"2026-01-15|A1|그린동|현금|100000", "2026-01-15|A1|그린동|신용카드|50000",
                         "2026-01-15|B1|블루동|현금|30000"}));
  EXPECT_EQ(footers(), (QStringList{"3", "", "", "", "180,000"}));
  EXPECT_TRUE(s->rgrGrid->isAncestorOf(QApplication::focusWidget()) || s->rgrGrid->hasFocus());

  // A building typed: its name on leaving, the filter and the report value.
  s->edtUpjangCode->setText("B1");
  s->edtExit(s->edtUpjangCode);
  EXPECT_EQ(s->wlbUpjangName->text(), "블루동");
  EXPECT_EQ(search(), "Daily_610.mrd /rp [20260115][B1]");
  EXPECT_EQ(rows({"DONG_GUBUN", "PAY_AMT"}), QStringList{"B1|30000"});
  EXPECT_EQ(footers(), (QStringList{"1", "", "", "", "30,000"}));
}

TEST_P(AuditDayLists, GolfFrontSumsCashAndCardOfTheDay) {
  open("KES110");
  EXPECT_EQ(screen->edtUpjangCode, nullptr);
  screen->medTaskDateFrom->setText("20260115");
  EXPECT_EQ(search(), "Daily_611.mrd /rp [20260115]");
  EXPECT_EQ(rows({"SALE_DATE", "UPJANG_NAME", "PAY_CODE", "PAY_NAME", "PAY_AMT"}),
            (QStringList{"20260115|골프 프런트|110|현금|250000", "20260115|골프 프런트|120|신용카드|730000"}));
  EXPECT_EQ(footers(), (QStringList{"2", "", "", "", "980,000"}));
}

TEST_P(AuditDayLists, HouseUseRoomsOfTheNight) {
  TAuditDayList* s = open("KES120");
  s->medTaskDateFrom->setText("20260115");
  EXPECT_EQ(search(), "Daily_612.mrd /rp [20260115][]");
  EXPECT_EQ(rows({"UPJANG_NAME", "GUEST_TYPE2", "ROOM_NO", "ROOM_CNT", "GUEST_NAME", "CHECKIN_DATE", "CHECKOUT_DATE"}),
            (QStringList{"리조트 프런트|HOUSE USE|301|1|하우스|20260115|20260117", "콘도 프런트|COMP|302|1|초대|20260113|20260116"}));
  EXPECT_EQ(footers(), (QStringList{"2", "", "", "2", "", "", "", ""}));
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty()) screen->grab().save(dir + "/kes120.png");

  // A code without a name still filters and is sent.
  s->edtUpjangCode->setText("1002");
  s->edtExit(s->edtUpjangCode);
  EXPECT_EQ(s->wlbUpjangName->text(), "콘도 프런트");
  EXPECT_EQ(search(), "Daily_612.mrd /rp [20260115][1002]");
  EXPECT_EQ(rows({"ROOM_NO"}), QStringList{"302"});
  s->edtUpjangCode->setText("1003");
  fx.exec("DELETE FROM JA010MS WHERE UPJANG_CODE = '1003'");
  fx.exec("UPDATE DA010MS SET MANAGE_NO = '1' WHERE RSV_NO = 'H5'");
  s->edtExit(s->edtUpjangCode);
  EXPECT_EQ(s->wlbUpjangName->text(), "");
  EXPECT_EQ(search(), "Daily_612.mrd /rp [20260115][1003]");
  EXPECT_EQ(rows({"ROOM_NO", "UPJANG_NAME"}), QStringList{"305|"});
}

// A cash payment that names no building is a line of its own when every building is searched,
// so the footer is the day's cash and card money of the stays' payments.
TEST_P(AuditDayLists, APaymentWithoutABuildingIsALineOfItsOwn) {
  fx.exec("INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, DONG_GUBUN, TASK_DATE, PAY_CODE, PAY_AMT, ITEM_STAT) "
          "VALUES ('1001', 'R1', '7', NULL, '20260115', '110', 6000, 'N')");
  open("KES100")->medTaskDateFrom->setText("20260115");
  EXPECT_EQ(search(), "Daily_610.mrd /rp [20260115][]");
  EXPECT_EQ(rows({"DONG_GUBUN", "DONG_SHORT_NAME", "PAY_NAME", "PAY_AMT"}),
            (QStringList{"||현금|6000", "A1|그린동|현금|100000", "A1|그린동|신용카드|50000", "B1|블루동|현금|30000"}));
  EXPECT_EQ(footers(), (QStringList{"4", "", "", "", "186,000"}));
}

// The room system's management number is text: one that is no number is no assigned room on
// both backends and never fails the search; one written with leading zeros is a number above 0.
TEST_P(AuditDayLists, AManagementNumberThatIsNoNumberLeavesItsRowOut) {
  stay("1002", "H7", "A1", "307", "문자", "900", "20260114", "20260116", "N");
  stay("1002", "H8", "02", "308", "영이", "910", "20260114", "20260116", "N");
  stay("1002", "H9", "00", "309", "영영", "910", "20260114", "20260116", "N");
  open("KES120")->medTaskDateFrom->setText("20260115");
  fx.messages.clear();
  EXPECT_EQ(search(), "Daily_612.mrd /rp [20260115][]");
  EXPECT_EQ(fx.messages.boxes().size(), 0) << fx.messages.lastText().toStdString();
  EXPECT_EQ(rows({"ROOM_NO"}), (QStringList{"301", "302", "308"}));
  EXPECT_EQ(footers(), (QStringList{"3", "", "", "3", "", "", "", ""}));
}

TEST_P(AuditDayLists, EmptyResultClearsTheCodeAndStillOpensTheReport) {
  for (const char* id : {"KES100", "KES120"}) {
    TAuditDayList* s = open(id);
    s->medTaskDateFrom->setText("20260301");
    s->edtUpjangCode->setText("A1");
    s->edtExit(s->edtUpjangCode);
    const QString report = QString::fromLatin1(id) == "KES100" ? "Daily_610" : "Daily_612";
    // The report is asked with the code emptied by the empty result.
    EXPECT_EQ(search(), report + ".mrd /rp [20260301][]") << id;
    EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.") << id;
    EXPECT_EQ(s->edtUpjangCode->text(), "") << id;
    EXPECT_EQ(s->wlbUpjangName->text(), "") << id;
    EXPECT_EQ(s->cdsQuery.rowCount(), 0) << id;
    EXPECT_EQ(s->rgrGrid->footerText(0), "0") << id;
    EXPECT_TRUE(s->medTaskDateFrom->hasFocus()) << id;
  }
}

TEST_P(AuditDayLists, AnInvalidDateOnlyMovesTheFocus) {
  TAuditDayList* s = open("KES100");
  s->medTaskDateFrom->setText("20260115");
  ASSERT_EQ(search(), "Daily_610.mrd /rp [20260115][]");
  s->medTaskDateFrom->setText("20261345");
  s->edtUpjangCode->setFocus();
  EXPECT_EQ(search(), "(none)");
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_TRUE(s->medTaskDateFrom->hasFocus());
  EXPECT_EQ(s->cdsQuery.rowCount(), 3);  // the previous rows stay
  EXPECT_EQ(s->rgrGrid->footerText(4), "180,000");

  // Entering an emptied date puts today back; Enter moves on to the code.
  s->medTaskDateFrom->clear();
  s->edtUpjangCode->setFocus();
  s->medTaskDateFrom->setFocus();
  EXPECT_EQ(s->medTaskDateFrom->Text(), "20260116");
  QTest::keyClick(s->medTaskDateFrom, Qt::Key_Return);
  EXPECT_TRUE(s->edtUpjangCode->hasFocus());
}

// The code lookup: a row chosen fills the code and its name; Esc keeps what was there.
TEST_P(AuditDayLists, ACancelledLookupKeepsTheCode) {
  struct Case {
    const char* id;
    QString code, name;
  };
  for (const Case& c : {Case{"KES100", "A1", "그린동"}, Case{"KES120", "1002", "콘도 프런트"}}) {
    TAuditDayList* s = open(c.id);
    zelu::test::onModal([](QDialog* d) { QTest::keyClick(static_cast<TfrmSAH090*>(d)->grdR_Help->view(), Qt::Key_Return); });
    s->sbtUpjangCode->click();
    EXPECT_FALSE(s->edtUpjangCode->text().isEmpty()) << c.id;
    EXPECT_FALSE(s->wlbUpjangName->text().isEmpty()) << c.id;

    s->edtUpjangCode->setText(c.code);
    s->wlbUpjangName->setText(c.name);
    zelu::test::onModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    s->sbtUpjangCode->click();
    EXPECT_EQ(s->edtUpjangCode->text(), c.code) << c.id;
    EXPECT_EQ(s->wlbUpjangName->text(), c.name) << c.id;
  }
}

TEST_P(AuditDayLists, StripShowsTheReportInItsOwnWindow) {
  open("KES110");
  screen->medTaskDateFrom->setText("20260115");
  ASSERT_EQ(search(), "Daily_611.mrd /rp [20260115]");
  auto* page = screen->Rdviewer401->findChild<QTextBrowser*>(QStringLiteral("pagReport"));
  EXPECT_FALSE(page->isVisible());
  auto* view = screen->Rdviewer401->findChild<QToolButton*>(QStringLiteral("sbtView"));
  ASSERT_TRUE(view->isVisible());
  view->click();
  ASSERT_NE(screen->Rdviewer401->viewWindow(), nullptr);
  EXPECT_TRUE(screen->Rdviewer401->viewWindow()->findChild<QTextBrowser*>()->toPlainText().contains("Daily_611.mrd"));
}

INSTANTIATE_TEST_SUITE_P(Backends, AuditDayLists, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
