// The refund, transfer, deferred-payment, ticket and event lists on one small fixture: the
// shared period search over its screens, the refund lines summed and distinct, the transfer
// code sets and the strip's option text, the deferred payments joined to the visits, the
// ticket groups and the event window; both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

#include "platform/db/sqlquery.h"
#include "platform/report/printerservice.h"
#include "reports/refunds/khs010.h"
#include "reports/refunds/rangereport.h"
#include "reports/refunds/salesgrids.h"
#include "shell/norowsfound.h"
#include "shell/screenfactory.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/shell/datamodule_fixture.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class RefundReports : public ::testing::TestWithParam<TestBackend> {
 protected:
  RefundReports() : fx(GetParam()) {}
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
    fx.writeIni("[REPORT]\nHOST=rpt.zelu.local\nCONNECT=" + stub.address().toUtf8() + "\n");
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1001', '리조트 프런트', 'Y'), "
            "('1002', '콘도 프런트', 'Y'), ('2002', '골프 A', 'Y'), ('3030', '연회장', 'Y')");
    fx.exec("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('E1', '홍직원')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '410', '객실대체'), ('Z0016', '440', '예약대체'), "
            "('Z0016', '140', '후불'), ('I0005', '01', '대인')");
    // One stay; a second stay at the other front.
    fx.exec("INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, ROOM_NO, GUEST_NAME, MEMBER_NO, MEMBER_NAME) VALUES "
            "('1001', 'RS20261201', '1', '3105', '이환불', 'M1', '이회원'), ('1002', 'RS20261202', '1', '4101', '김다른', '', '')");
    // Two refunds of one stay, date, remark and employee (summed into one row; two printed
    // lines), one without its stay and one whose employee is unknown (both listed), one
    // invalid, one other place.
    refund("1001", "RS20261201", "20261210", "320", 50000, "N", "E1");
    refund("1001", "RS20261201", "20261210", "320", 30000, "N", "E1");
    refund("1001", "RS99999999", "20261210", "320", 7000, "N", "E1");
    refund("1001", "RS20261201", "20261210", "320", 9000, "N", "NOBODY");
    refund("1001", "RS20261201", "20261210", "320", 1000, "C", "E1");
    refund("1002", "RS20261202", "20261211", "320", 4000, "N", "E1");
    // Refund3: two equal refunds merge into one line carrying both.
    refund("1001", "RS20261201", "20261210", "340", 20000, "N", "E1");
    refund("1001", "RS20261201", "20261210", "340", 20000, "N", "E1");
  }
  void TearDown() override {
    screen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void refund(const char* place, const char* rsv, const char* date, const char* code, qint64 amount, const char* stat,
              const char* emp) {
    fx.exec("INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, PAY_CODE, PAY_AMT, ITEM_STAT, REMARKS, U_EMP_NO) "
            "VALUES (:P, :R, '1', :D, :C, :A, :S, '조기 퇴실', :E)",
            {{"P", place}, {"R", rsv}, {"D", date}, {"C", code}, {"A", amount}, {"S", stat}, {"E", emp}});
  }
  void payment(const char* date, const char* place, const char* bill, const char* code, qint64 amount, const char* locker = "") {
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, MEMBER_NO, "
            "MEMBER_NAME, GOLF_LOCKER_NO) VALUES (:D, :P, '01', :B, 'Y', :C, 1, :A, 'M1', '이회원', :L)",
            {{"D", date}, {"P", place}, {"B", bill}, {"C", code}, {"A", amount}, {"L", locker}});
  }
  template <class T = TRangeReport>
  T* open(const char* id) {
    screen.reset(ScreenFactory::createProgram(QString::fromLatin1(id)));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return static_cast<T*>(screen.get());
  }
  QStringList rows(const zelu::grid::Dataset& data, const QStringList& fields) const {
    QStringList out;
    for (int r = 0; r < data.rowCount(); ++r) {
      QStringList cells;
      for (const QString& f : fields) cells << data.value(r, f).toString();
      out << cells.join('|');
    }
    return out;
  }
  QStringList footers(TfrmZZS020* s) const {
    QStringList out;
    for (int c = 0; c < s->rgrGrid->columnCount(); ++c) out << s->rgrGrid->footerText(c);
    return out;
  }
  void search(TRangeReport* s, const QString& from, const QString& to, const QString& place = {}) {
    fx.messages.clear();
    s->medTaskDateFrom->setText(from);
    s->medTaskDateTo->setText(to);
    s->edtUpjangCode->setText(place);
    s->bbtSearch->click();
  }
  // The option text of the strip's last request after a search ("(none)" without one).
  QString searchStrip(TRangeReport* s, const QString& from, const QString& to, const QString& place = {}) {
    const qsizetype before = stub.requests().size();
    QSignalSpy done(s->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    search(s, from, to, place);
    if (done.isEmpty() && !done.wait(1500)) return QStringLiteral("(none)");
    const auto all = stub.requests();
    return all.size() == before + 1 ? all.last().path.section('/', -1) + ' ' + all.last().options : QStringLiteral("(none)");
  }

  zelu::test::DataModuleFixture fx;
  zelu::test::ReportStub stub;
  std::unique_ptr<QWidget> screen;
};

// The shared search of the period lists: defaults, the to date filled on entry, the checks
// with their messages (or only the focus), one day accepted, an empty result emptying fields.
TEST_P(RefundReports, PeriodSearchOverItsScreens) {
  const struct {
    const char* id;
    const char* from;          // defaults
    const char* to;
    const char* toAfterEntry;  // the to date after entering it empty (from 20261201)
    bool place;
    bool messages;
  } screens[] = {{"KHS010", "20261214", "", "20261201", true, true},
                 {"KHS040", "20261214", "", "20261201", false, true},
                 {"KHS020", "20261214", "", "", true, false},
                 {"KHS030", "20261214", "", "", true, false},
                 {"KHS060", "20261214", "", "20261201", false, true},
                 {"KHS050", "20261213", "20261213", "20261213", false, true}};
  for (const auto& c : screens) {
    SCOPED_TRACE(c.id);
    TRangeReport* s = open(c.id);
    EXPECT_EQ(s->medTaskDateFrom->Text(), QString::fromLatin1(c.from));
    EXPECT_EQ(s->medTaskDateTo->Text(), QString::fromLatin1(c.to));
    EXPECT_EQ(s->edtUpjangCode->isVisible(), c.place);
    s->medTaskDateFrom->setText("20261201");
    s->medTaskDateTo->clear();
    s->edtEnter(s->medTaskDateTo);
    EXPECT_EQ(s->medTaskDateTo->Text(), QString::fromLatin1(c.toAfterEntry));
    s->medTaskDateFrom->clear();
    s->edtEnter(s->medTaskDateFrom);
    EXPECT_EQ(s->medTaskDateFrom->Text(), QString::fromLatin1(c.from));

    search(s, "20261301", "20261210");
    EXPECT_EQ(fx.messages.lastText(), c.messages ? "* 조회일자을(를) 정확히 입력하십시오." : "");
    EXPECT_EQ(QApplication::focusWidget(), s->medTaskDateFrom);
    search(s, "20261201", "2026121");
    EXPECT_EQ(fx.messages.lastText(), c.messages ? "* 조회일자을(를) 정확히 입력하십시오." : "");
    EXPECT_EQ(QApplication::focusWidget(), s->medTaskDateTo);
    search(s, "20261211", "20261210");
    EXPECT_EQ(fx.messages.lastText(), "조회일자의 범위를을(를) 정확히 입력하십시오.");
    EXPECT_EQ(QApplication::focusWidget(), s->medTaskDateFrom);

    // One day is a range; nothing on it empties place, name and to date.
    search(s, "20261130", "20261130", c.place ? "1001" : "");
    if (c.place) s->wlbUpjangName->setText("x");
    search(s, "20261130", "20261130", c.place ? "1001" : "");
    EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
    EXPECT_EQ(s->cdsQuery.rowCount(), 0);
    EXPECT_EQ(s->medTaskDateTo->Text(), "");
    EXPECT_EQ(s->edtUpjangCode->text(), "");
    EXPECT_EQ(s->wlbUpjangName->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), s->medTaskDateFrom);
  }
}

TEST_P(RefundReports, RefundsSummedOnScreenDistinctOnPaper) {
  TRangeReport* s = open("KHS010");
  EXPECT_TRUE(s->bbtPrint->isVisibleTo(s));
  EXPECT_TRUE(s->bbtExcel->isVisibleTo(s));
  const QStringList fields = {"TASK_DATE", "ROOM_NO", "RSV_NO", "GUEST_NAME", "MEMBER_NO", "MEMBER_NAME", "PAY_AMT", "REMARKS", "EMP_NAME"};
  search(s, "20261201", "20261231");
  EXPECT_EQ(rows(s->cdsQuery, fields),
            (QStringList{"2026-12-10||99999999||||7000|조기 퇴실|홍직원",  // its stay missing
                         "2026-12-10|3105|20261201|이환불|M1|이회원|9000|조기 퇴실|",  // its employee unknown
                         "2026-12-10|3105|20261201|이환불|M1|이회원|80000|조기 퇴실|홍직원",
                         "2026-12-11|4101|20261202|김다른|||4000|조기 퇴실|홍직원"}));
  EXPECT_EQ(footers(s), (QStringList{"4", "", "", "", "", "", "100,000", "", ""}));
  EXPECT_EQ(fx.scalar("SELECT SUM(PAY_AMT) FROM DC030MS WHERE ITEM_STAT = 'N' AND PAY_CODE = '320'"), "100000");
  s->wlbUpjangName->setText("리조트 객실");  // the name of another code, left from before
  search(s, "20261201", "20261231", "1001");
  EXPECT_EQ(s->cdsQuery.rowCount(), 3);
  EXPECT_EQ(s->wlbUpjangName->text(), "리조트 프런트");  // the place the print names

  // The print's statement: one line per distinct amount under the screen's summed total.
  {
    // Printed after the period was changed without a new search: the last search's lines,
    // period and place.
    auto& printer = zelu::report::PrinterService::instance();
    QStringList printed;
    QString condition;
    printer.setPreviewHandler([&](const zelu::report::Report& report) {
      for (int r = 0; r < report.dataset->rowCount(); ++r)
        printed << report.dataset->value(r, "ROOM_NO").toString() + "|" + report.dataset->value(r, "PAY_AMT").toString();
      condition = const_cast<zelu::report::Report&>(report).text("qrlCondition") + " / " +
                  const_cast<zelu::report::Report&>(report).text("qrlPayAmtSum");
    });
    s->medTaskDateFrom->setText("20261211");
    s->edtUpjangCode->setText("1002");
    s->bbtPreview->click();
    printer.setPreviewHandler(nullptr);
    EXPECT_EQ(printed, (QStringList{"|7000", "3105|9000", "3105|30000", "3105|50000"}));
    EXPECT_EQ(condition, "조회일자  : 2026-12-01 ~ 2026-12-31 / 96,000");
  }
  zelu::db::SqlQuery print(fx.db());
  print.prepare(RefundDistinctSql("320"));
  print.bind("TASK_DATE_FROM", "20261201");
  print.bind("TASK_DATE_TO", "20261231");
  print.bind("UPJANG_CODE", "1001");
  zelu::grid::Dataset printed;
  printed.open(print);
  EXPECT_EQ(rows(printed, {"ROOM_NO", "PAY_AMT"}), (QStringList{"|7000", "3105|9000", "3105|30000", "3105|50000"}));

  TRangeReport* k = open("KHS040");
  EXPECT_FALSE(k->bbtPrint->isVisibleTo(k));
  EXPECT_FALSE(k->bbtPreview->isVisibleTo(k));
  EXPECT_FALSE(k->bbtExcel->isVisibleTo(k));
  search(k, "20261201", "20261231");
  EXPECT_EQ(rows(k->cdsQuery, {"ROOM_NO", "PAY_AMT"}), (QStringList{"3105|40000"}));
  EXPECT_EQ(footers(k)[6], "40,000");
}

TEST_P(RefundReports, TransfersKeepTheirCodesAndAlwaysOpenTheReport) {
  payment("20261210", "1001", "B1", "410", 120000);
  payment("20261210", "1001", "B2", "440", 80000);
  payment("20261210", "1002", "B3", "430", 5000);
  TRangeReport* room = open("KHS020");
  EXPECT_FALSE(room->bbtExcel->isVisibleTo(room));
  EXPECT_EQ(searchStrip(room, "20261201", "20261231"), "Daily_410.mrd /rp [20261201][20261231][]");
  EXPECT_EQ(rows(room->cdsQuery, {"SALE_DATE", "UPJANG_NAME", "PAY_CODE", "PAY_NAME", "SALE_AMT"}),
            (QStringList{"2026-12-10|리조트 프런트|410|객실대체|120000", "2026-12-10|콘도 프런트|430||5000"}));
  EXPECT_EQ(footers(room)[0], "2");
  EXPECT_EQ(footers(room)[5], "125,000");
  // Nothing found: the report still opens, with the from date and two empty brackets.
  EXPECT_EQ(searchStrip(room, "20261201", "20261231", "2002"), "Daily_410.mrd /rp [20261201][][]");
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");

  TRangeReport* reservation = open("KHS030");
  EXPECT_EQ(searchStrip(reservation, "20261201", "20261231", "1001"), "KHS030.mrd /rp [20261201][20261231][1001]");
  EXPECT_EQ(rows(reservation->cdsQuery, {"PAY_CODE", "SALE_AMT"}), (QStringList{"440|80000"}));
}

TEST_P(RefundReports, DeferredPaymentsAreListedOnceWithTheFirstVisitOfTheLocker) {
  payment("20261211", "2002", "G1", "140", 95000, "115");
  payment("20261211", "2002", "G2", "140", 3000, "999");   // no visit that day
  payment("20261211", "2001", "G3", "140", 1000, "115");   // not a golf place of the list
  payment("20261211", "2002", "G4", "110", 1000, "115");   // another pay code
  fx.exec("INSERT INTO HA010MS (SALE_DATE, LOCKER_NO, COME_TIME, COME_COURSE) VALUES ('20261211', '115', '0930', 'IN'), "
          "('20261211', '115', '0730', 'OU'), ('20261210', '999', '0800', 'OU')");
  TRangeReport* s = open("KHS060");
  EXPECT_FALSE(s->rgrGrid->isFooterVisible());
  search(s, "20261211", "20261211");
  // Each deferred payment once: G1 with its locker's first visit (0730), G2 without a visit
  // that day. 95,000 + 3,000 = 98,000, not 95,000 twice.
  EXPECT_EQ(rows(s->cdsQuery, {"SALE_DATE", "UPJANG_NAME", "COME_TIME", "COME_COURSE", "GOLF_LOCKER_NO", "PAY_NAME", "SALE_AMT"}),
            (QStringList{"20261211|골프 A|||999|후불|3000", "20261211|골프 A|0730|OU|115|후불|95000"}));
}

TEST_P(RefundReports, TicketGroupsAndEventSales) {
  fx.exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('9190000108', '레져선불카드')");
  const auto sale = [&](const char* bill, int seq, int qty, const char* card, const char* account = "9190000108") {
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_QTY, SALE_AMT, "
            "ACCEPT_MEMBER_NO, MEMBER_ADD_NO, TICKET_KIND) VALUES ('20261213', '5002', '01', :B, :S, 'Y', :Q, 0, :A, :C, '01')",
            {{"B", bill}, {"S", seq}, {"Q", qty}, {"A", account}, {"C", card}});
  };
  sale("T1", 1, 2, "C1");
  sale("T1", 2, 1, "C1");
  sale("T2", 1, 1, "C2");
  sale("T2", 2, -1, "C2");  // sold and returned: 0
  sale("T3", 1, 5, "C3", "9190000999");
  auto* tickets = open<TSalesGrid>("KHS221");
  EXPECT_EQ(tickets->medTaskDateFrom->Text(), "20261213");
  EXPECT_EQ(tickets->medTaskDateTo->Text(), "20261213");
  tickets->bbtSearch->click();
  EXPECT_EQ(rows(tickets->cdsQuery, {"BILL_NO", "TICKET_KIND", "MEMBER_NAME", "MEMBER_ADD_NO", "QTY"}),
            (QStringList{"T1|대인|레져선불카드|C1|3"}));

  fx.exec("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, DATE_FROM, YUS_NOTAX) VALUES ('E30', '삼십일', '20261111', 'F'), "
          "('E31', '삼십일일', '20261110', 'F'), ('ET', '면세', '20261201', 'T')");
  fx.exec("INSERT INTO FA040MS (EVENT_NO, SALE_DATE, UPJANG_CODE, SALE_AMT, NET_AMT, VAT_AMT) VALUES "
          "('E30', '20261211', '3030', 1100, 1000, 100), ('E30', '20261211', '3030', 220, 200, 20), "
          "('E31', '20261211', '3030', 5, 5, 0), ('ET', '20261211', '3030', 7, 7, 0)");
  auto* events = open<TSalesGrid>("KHS230");
  fx.messages.clear();
  events->medTaskDateFrom->setText("20261211");
  events->medTaskDateTo->setText("20261212");
  events->bbtSearch->click();
  EXPECT_EQ(rows(events->cdsQuery, {"EVENT_NO", "EVENT_NAME", "SALE_DATE", "UPJANG_NAME", "SALE_AMT", "NET_AMT", "VAT_AMT"}),
            // E30: 1,100 + 220 = 1,320; E31, begun 31 days before the from date, still counts.
            (QStringList{"E30|삼십일|20261211|연회장|1320|1200|120", "E31|삼십일일|20261211|연회장|5|5|0"}));
  // Neither checks the dates nor opens a box on an empty result: the status line says it.
  events->medTaskDateFrom->setText("20261220");
  events->medTaskDateTo->setText("20261210");
  events->bbtSearch->click();
  EXPECT_EQ(events->cdsQuery.rowCount(), 0);
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(events->Message(), NoRowsFoundText);
}

// Package sales: the room of a reservation bill from its stay that day, no package counted for
// MENU_ITEM3 "1", the coupon count, the outlet split, the member of the package stay.
TEST_P(RefundReports, PackageSalesPerRoomAndOutlet) {
  fx.exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('5200000001', '스키패키지')");
  fx.exec("INSERT INTO JI010MS (PAKAGE_NO, PAKAGE_NAME, PKG_MASTER_NO, SALE_AMT) VALUES ('5300000001', '2박 리프트', '5200000001', 300000)");
  fx.exec("INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, ROOM_NO, GUEST_TYPE, MEMBER_NO, SALE_DATE) VALUES "
          "('1001', 'RV00000001', '2', '5101', '10', '', '20261212'), ('1001', 'RV00000002', '1', '0777', '61', 'BM1', '20261212')");
  fx.exec("INSERT INTO DA030MS (TASK_DATE, UPJANG_CODE, RSV_NO, MANAGE_NO, UNIT_AMT) VALUES ('20261212', '1001', 'RV00000002', '1', 0)");
  fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('BM1', '정회원')");
  const auto line = [&](const char* place, const char* bill, int seq, const char* menu, const char* item1, const char* item2,
                        const char* item3, int qty, qint64 amount) {
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, MENU_ITEM1, MENU_ITEM2, "
            "MENU_ITEM3, SALE_QTY, SALE_AMT, ACCEPT_MEMBER_NO) VALUES ('20261212', :P, '01', :B, :S, 'Y', :M, :I1, :I2, :I3, :Q, :A, "
            "'5300000001')",
            {{"P", place}, {"B", bill}, {"S", seq}, {"M", menu}, {"I1", item1}, {"I2", item2}, {"I3", item3}, {"Q", qty}, {"A", amount}});
  };
  line("1001", "RV00000001", 2, "D1001", "D1", "PK2", "A", 1, 200000);  // room of the stay RV00000001/2
  line("1001", "5101", 1, "D2000", "D2", "PK0", "1", 1, 5000);          // telephone; MENU_ITEM3 "1" counts no package
  line("5001", "0777", 1, "L1", "", "PK0", "", 2, 60000);               // lift in room 0777
  line("3002", "0777", 2, "F1", "", "PK0", "", 1, 15000);               // food
  auto* s = open("KHS050");
  search(s, "20261212", "20261212");
  EXPECT_EQ(rows(s->cdsQuery, {"PKG_NAME", "PKG_DETAIL_NAME", "ROOM_NO", "PKG_QTY", "COUPON_QTY", "ROOM_TYPE", "ROOM_AMT",
                               "FOOD_AMT", "LIFT_AMT", "ROOM_TEL", "TOT_AMT", "MEMBER_NO", "MEMBER_NAME"}),
            (QStringList{"스키패키지|2박 리프트|0777|3|0||0|15000|60000|0|75000|BM1|정회원",
                         "스키패키지|2박 리프트|5101|1|2|A|200000|0|0|5000|205000||"}));
  EXPECT_EQ(footers(s)[0], "4");
  EXPECT_EQ(footers(s)[8], "15,000");
}

INSTANTIATE_TEST_SUITE_P(Backends, RefundReports, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
