// The package coupon lists and the package-master popup on one small fixture: package price,
// room amount and uses of each coupon, the uses counted from 10 days before the from date, a
// package not valid on the from date, the "66" coupons doubled on the use list only, the
// detail panel, the popup's choice and its saves through the master procedure; both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/office/desktop.h"
#include "reports/refunds/khh051.h"
#include "reports/refunds/khs051.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "tests/shell/biffreader.h"
#include "tests/shell/datamodule_fixture.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

#define EXPECT_EQ_LINES(actual, expected) EXPECT_EQ(lines(actual), lines(expected))

namespace {

class PackageReports : public ::testing::TestWithParam<TestBackend> {
 protected:
  PackageReports() : fx(GetParam()) {}
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1001', 'A 프런트', 'Y'), ('3002', 'B 양식당', 'Y'), "
            "('3016', 'C 라운지', 'Y'), ('5001', 'D 리프트', 'Y'), ('5002', 'E 곤도라', 'Y'), ('5004', 'F 스키학교', 'Y'), "
            "('9005', 'G 기타', 'Y')");
    // Masters ("52"), packages ("53", named by their accounts) and the member of a stay.
    fx.exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, SEX_CODE) VALUES ('5200000001', '스키패키지', 'S'), "
            "('5200000002', '가족패키지', 'F'), ('5300000001', '리프트 2인', ''), ('5300000002', '가족 4인', ''), "
            "('BM1', '정회원', '')");
    fx.exec("INSERT INTO JI010MS (PAKAGE_NO, PAKAGE_NAME, PKG_MASTER_NO, SALE_AMT, USE_DATE_FROM, USE_DATE_TO, GUEST_TYPE, "
            "SEASON_CODE, ROOM_TYPE) VALUES ('5300000001', 'x', '5200000001', 300000, '20261201', '20261231', '612', 'PK', 'STD'), "
            "('5300000002', 'x', '5200000002', 500000, '20261201', '20261231', '664', 'PK', 'FAM'), "
            "('5300000003', 'x', '5200000001', 900000, '20261211', '20261231', '613', 'PK', 'STD')");
    fx.exec("INSERT INTO CX011MS (UPJANG_CODE, USE_DATE, SEASON_CODE) VALUES ('1001', '20261210', 'PK'), ('1001', '20261211', 'PK')");
    // RV1 checked in 9 days before the from date, RV4 11 days before (its coupon is not listed).
    stay("RV1", "2207", "STD", "BM1", "20261201", "20261211");
    stay("RV2", "3301", "FAM", "", "20261210", "20261212");
    stay("RV3", "2209", "STD", "", "20261210", "20261211");
    stay("RV4", "2210", "STD", "", "20261129", "20261211");
    fx.exec("INSERT INTO DA030MS (TASK_DATE, UPJANG_CODE, RSV_NO, MANAGE_NO, UNIT_AMT) VALUES ('20261209', '1001', 'RV1', '1', 140000), "
            "('20261210', '1001', 'RV1', '1', 150000), ('20261211', '1001', 'RV2', '1', 200000), "
            "('20261210', '1001', 'RV3', '1', 100000), ('20261210', '1001', 'RV4', '1', 100000)");
    coupon("20261210", "RV1", "612", "7600000001");
    coupon("20261211", "RV2", "664", "7600000002");
    coupon("20261210", "RV3", "613", "7600000003");  // its package is valid only from 20261211
    coupon("20261210", "RV4", "612", "7600000004");
    coupon("20261210", "RV1", "612", "8800000001");  // not a package coupon
    use("20261201", "5001", 30000, 0, "7600000001");   // 9 days before the from date
    use("20261129", "5001", 1000, 0, "7600000001");    // 11 days before: not counted
    use("20261211", "3002", 20000, 0, "7600000001");
    use("20261211", "3016", 5000, 100, "7600000001");
    use("20261211", "5004", 7000, 0, "7600000001");
    use("20261211", "5002", 9000, 50, "7600000001");   // half discount: no coupon use
    use("20261211", "9005", 4000, 0, "7600000001");    // not an outlet of the lists
    use("20261211", "5004", 10000, 0, "7600000002");
    use("20261212", "5001", 20000, 0, "7600000002");
  }
  void TearDown() override {
    screen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void stay(const char* rsv, const char* room, const char* type, const char* member, const char* in, const char* out) {
    fx.exec("INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, ROOM_NO, ROOM_TYPE, GUEST_TYPE, MEMBER_NO, CHECKIN_DATE, "
            "CHECKOUT_DATE) VALUES ('1001', :R, '1', :ROOM, :T, '61', :M, :I, :O)",
            {{"R", rsv}, {"ROOM", room}, {"T", type}, {"M", member}, {"I", in}, {"O", out}});
  }
  void coupon(const char* date, const char* rsv, const char* guestType, const char* no) {
    fx.exec("INSERT INTO DA091MS (TASK_DATE, UPJANG_CODE, RSV_NO, MANAGE_NO, SEQ_NO, GUEST_TYPE, COUPON_NO) "
            "VALUES (:D, '1001', :R, '1', '1', :G, :C)",
            {{"D", date}, {"R", rsv}, {"G", guestType}, {"C", no}});
  }
  void use(const char* date, const char* place, qint64 amount, int dcRate, const char* couponNo) {
    static int bill = 0;
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_QTY, SALE_AMT, DC_RATE, "
            "ACCEPT_MEMBER_NO) VALUES (:D, :P, '01', :B, 1, 'Y', 1, :A, :R, :C)",
            {{"D", date}, {"P", place}, {"B", QString::number(++bill)}, {"A", amount}, {"R", dcRate}, {"C", couponNo}});
  }
  template <class T>
  T* open(const char* id) {
    screen.reset(ScreenFactory::createProgram(QString::fromLatin1(id)));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return static_cast<T*>(screen.get());
  }
  static std::string lines(const QStringList& list) { return list.join('\n').toStdString(); }
  static QStringList rows(const zelu::grid::Dataset& data, const QStringList& fields) {
    QStringList out;
    for (int r = 0; r < data.rowCount(); ++r) {
      QStringList cells;
      for (const QString& f : fields) cells << (data.value(r, f).isNull() ? QString() : data.value(r, f).toString());
      out << cells.join('|');
    }
    return out;
  }
  static QStringList gridRows(zelu::grid::Grid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells << grid->cell(r, c);
      out << cells.join('|');
    }
    return out;
  }
  template <class T>
  void search(T* s, const char* from, const char* to) {
    fx.messages.clear();
    s->medTaskDateFrom->setText(QString::fromLatin1(from));
    s->medTaskDateTo->setText(QString::fromLatin1(to));
    s->bbtSearch->click();
  }
  // The masters as stored: number, name and kind code.
  QStringList masters() {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT MEMBER_NO, MEMBER_NAME, SEX_CODE, U_EMP_NO FROM BA040MS WHERE SUBSTR(MEMBER_NO, 1, 2) = '52' ORDER BY MEMBER_NO");
    QStringList out;
    while (q.next()) out << q.str(0) + '|' + q.str(1) + '|' + q.str(2) + '|' + q.str(3);
    return out;
  }
  // Runs `step` on the master popup once it is open (the button waits for it to close).
  static void onPopup(const std::function<void(TfrmKHH051*)>& step) {
    QTimer::singleShot(0, [step] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* popup = qobject_cast<TfrmKHH051*>(w); popup && popup->isVisible()) return step(popup);
      ADD_FAILURE() << "the master popup is not open";
    });
  }
  static void doubleClick(zelu::grid::Grid* grid, int row) {
    QTableView* view = grid->view();
    ASSERT_TRUE(grid->setCurrentCell(row, 0));
    const QPoint cell = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
  }
  static void typeCell(zelu::grid::Grid* grid, int row, int col, const char* text) {
    ASSERT_TRUE(grid->setCurrentCell(row, col));
    QTest::keyClick(grid->view(), text[0]);  // a typed key opens the editor
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != grid->view()) << "no cell editor";
    QTest::keyClicks(editor, QString::fromLatin1(text + 1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<QWidget> screen;
};

const QStringList kCouponFields = {"SALE_DATE", "COUPON_NO", "PKG_NO", "PKG_NAME", "PKG_DETAIL_NAME", "GUEST_TYPE", "COUPON_QTY",
                                   "OUT_DATE", "PKG_AMT", "ROOM_AMT", "AMT_3002", "AMT_5001", "AMT_5002", "AMT_5004",
                                   "USE_AMT_TOTAL", "SUB_AMT", "MEMBER_NO", "MEMBER_NAME"};

// One row per coupon: P, R and U (the uses from 10 days before the from date, discount 0 or 100
// only), the totals, an invalid package left empty, the "66" coupon not doubled; the footers,
// the master filter, and the detail panel of a coupon.
TEST_P(PackageReports, CouponRowsWithPackageRoomAndUses) {
  auto* s = open<TfrmKHS051>("KHS051");
  EXPECT_EQ(s->medTaskDateFrom->Text(), "20261213");
  EXPECT_EQ(s->medTaskDateTo->Text(), "20261213");
  EXPECT_FALSE(s->bbtPrint->isVisibleTo(s));
  EXPECT_TRUE(s->bbtExcel->isVisibleTo(s));
  search(s, "20261210", "20261212");
  EXPECT_EQ_LINES(rows(s->cdsQuery, kCouponFields),
            (QStringList{"20261210|7600000001|5200000001|스키패키지|리프트 2인|2207|2|20261201~20261211|300000|150000|25000|"
                         "30000|0|7000|212000|88000|BM1|정회원",
                         "20261210|7600000003||||2209|3|20261210~20261211||100000|0|0|0|0|100000|||",
                         "20261211|7600000002|5200000002|가족패키지|가족 4인|3301|4|20261210~20261212|500000|200000|0|"
                         "20000|0|10000|230000|270000||"}));
  for (const char* empty : {"PKG_AMT", "SUB_AMT"}) EXPECT_EQ(s->rgrGrid->displayText(1, s->rgrGrid->columnIndex(empty)), "");
  EXPECT_EQ(s->rgrGrid->footerText(s->rgrGrid->columnIndex("PKG_QTY")), "3");
  EXPECT_EQ(s->rgrGrid->footerText(s->rgrGrid->columnIndex("PKG_AMT")), "800,000");
  EXPECT_TRUE(s->popGrid->actions().isEmpty());  // its column menu stays empty
  EXPECT_EQ(s->rgrGrid->column(s->rgrGrid->columnIndex("GUEST_TYPE")).title(), "객실번호");

  // The detail: the room line (last night under the coupon's sequence) and the uses by the
  // row's rule, so they add up to its 사용금액: 150,000 + 30,000 + 20,000 + 5,000 + 7,000 =
  // 212,000 (the half-discount 곤도라 line and the "9005" line count in neither).
  const QStringList detail = {"7600000001|20261210|A 프런트|150000", "7600000001|20261201|D 리프트|30000",
                              "7600000001|20261211|B 양식당|20000", "7600000001|20261211|C 라운지|5000",
                              "7600000001|20261211|F 스키학교|7000"};
  doubleClick(s->rgrGrid, 0);
  EXPECT_TRUE(s->panDetailGrid->isVisible());
  EXPECT_EQ_LINES(gridRows(s->rgrDetail), detail);
  s->bbt_DetailClose->click();
  EXPECT_FALSE(s->panDetailGrid->isVisible());
  // A from date typed after the search changes no coupon's detail: its uses still count from
  // 10 days before the searched from date, and add up to the row's 212,000.
  s->medTaskDateFrom->setText("20261212");
  doubleClick(s->rgrGrid, 0);
  EXPECT_EQ_LINES(gridRows(s->rgrDetail), detail);
  s->bbt_DetailClose->click();

  s->edt_pkg_master_no->setText("5200000002");
  search(s, "20261210", "20261212");
  EXPECT_EQ_LINES(rows(s->cdsQuery, {"COUPON_NO"}), QStringList{"7600000002"});

  // The date checks and the empty result.
  const struct {
    const char* from;
    const char* to;
    const char* message;
  } checks[] = {{"20261301", "20261212", "* 조회일자을(를) 정확히 입력하십시오."},
                {"20261212", "20261210", "조회일자의 범위를을(를) 정확히 입력하십시오."},
                {"20261101", "20261101", "검색된 결과가 없습니다."}};
  for (const auto& c : checks) {
    search(s, c.from, c.to);
    EXPECT_EQ(fx.messages.lastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(QApplication::focusWidget(), s->medTaskDateFrom);
  }
}

// A room line and one line per day and outlet of each coupon's uses, by the rule of its
// 이용금액 합계 (the list's outlets, from 10 days before the from date, discount 0 or 100 %), so
// the lines add up to it; the "66" coupon shows twice its package price and room amount and
// takes the ski school into its uses.
TEST_P(PackageReports, CouponUsesDoubleThe66Packages) {
  use("20261212", "5002", -9000, 0, "7600000001");  // a cancelled use: a line of its own
  use("20261211", "3002", 5000, 0, "7600000001");   // a second bill: summed with the first
  use("20261212", "5001", 3000, 0, "7600000001");   // taken and given back the same day: no line
  use("20261212", "5001", -3000, 0, "7600000001");
  stay("RV5", "2211", "STD", "", "20261210", "20261211");  // no night posted: a room line of 0, no day
  coupon("20261210", "RV5", "612", "7600000005");
  auto* s = open<TfrmKHS052>("KHS052");
  search(s, "20261210", "20261212");
  EXPECT_EQ_LINES(rows(s->cdsQuery, {"TASK_DATE", "COUPON_NO", "SALE_DATE", "UPJANG_CODE", "AMT", "PKG_AMT", "USE_AMT_TOTAL", "SUB_AMT"}),
            (QStringList{"20261210|7600000001|20261209|A 프런트|150000|300000|196000|104000",
                         "20261210|7600000001|20261211|B 양식당|25000|300000|196000|104000",
                         "20261210|7600000001|20261201|D 리프트|30000|300000|196000|104000",
                         "20261210|7600000001|20261212|E 곤도라|-9000|300000|196000|104000",
                         "20261210|7600000003|20261210|A 프런트|100000||100000|",
                         "20261210|7600000005||A 프런트|0|300000|0|300000",
                         "20261211|7600000002|20261211|A 프런트|400000|1000000|430000|570000",
                         "20261211|7600000002|20261212|D 리프트|20000|1000000|430000|570000",
                         "20261211|7600000002|20261211|F 스키학교|10000|1000000|430000|570000"}));
  QMap<QString, qint64> lineSums, totals;
  for (int r = 0; r < s->cdsQuery.rowCount(); ++r) {
    const QString coupon = s->cdsQuery.text(r, "COUPON_NO");
    lineSums[coupon] += s->cdsQuery.int64(r, "AMT");
    totals[coupon] = s->cdsQuery.int64(r, "USE_AMT_TOTAL");
  }
  EXPECT_EQ(lineSums, totals);
  EXPECT_FALSE(s->rgrGrid->isFooterVisible());
  EXPECT_FALSE(s->popGrid->actions().isEmpty());  // the base search ran
  search(s, "20261212", "20261210");
  EXPECT_EQ(fx.messages.lastText(), "조회일자의 범위를을(를) 정확히 입력하십시오.");
  search(s, "20261101", "20261101");
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");

  // An outlet without a name, or missing from the outlets, keeps its lines, first in its coupon.
  fx.exec("UPDATE JA010MS SET UPJANG_NAME = NULL WHERE UPJANG_CODE = '3002'");
  fx.exec("DELETE FROM JA010MS WHERE UPJANG_CODE = '5001'");
  search(s, "20261210", "20261212");
  EXPECT_EQ_LINES(rows(s->cdsQuery, {"COUPON_NO", "SALE_DATE", "UPJANG_CODE", "AMT", "USE_AMT_TOTAL"}),
            (QStringList{"7600000001|20261201||30000|196000", "7600000001|20261211||25000|196000",
                         "7600000001|20261209|A 프런트|150000|196000", "7600000001|20261212|E 곤도라|-9000|196000",
                         "7600000003|20261210|A 프런트|100000|100000", "7600000005||A 프런트|0|0",
                         "7600000002|20261212||20000|430000",
                         "7600000002|20261211|A 프런트|400000|430000", "7600000002|20261211|F 스키학교|10000|430000"}));
}

// The use list's plan over rows just written and not yet analysed, when the server takes a
// month's coupons for one or two: each coupon's sale lines are looked up by its number through
// the index, never matched against the coupons by testing every pair (a grouping of the lines
// read again for each coupon) nor found by reading the whole table. Over a month either took
// minutes.
TEST_P(PackageReports, CouponUsePlanReadsTheSaleLinesByCouponOnFreshRows) {
  // Other sales, as the day's import leaves them beside the coupon uses.
  fx.exec("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 29999) "
          "INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_QTY, SALE_AMT, DC_RATE, "
          "ACCEPT_MEMBER_NO) SELECT YMD_ADD_DAYS('20260101', I % 365), CAST(1000 + I % 300 AS VARCHAR(4)), '02', "
          "CAST(I AS VARCHAR(10)), 1, 'Y', 1, 1000, 0, CASE WHEN I % 10 = 0 THEN 'M' || CAST(I % 5000 AS VARCHAR(4)) END FROM N");
  const bool postgres = GetParam() == TestBackend::Postgres;
  zelu::db::SqlQuery q(fx.db());
  if (postgres) {
    q.run("SELECT COUNT(*) FROM pg_stat_user_tables WHERE schemaname = current_schema() AND relname = 'ia010ms' "
          "AND last_analyze IS NULL AND last_autoanalyze IS NULL");
    ASSERT_TRUE(q.next());
    ASSERT_EQ(q.str(0), "1") << "IA010MS was analysed: the plan below is not the one of fresh rows";
  }
  // The server plans a statement it is asked to explain with the period in its text (as it
  // plans the list's first runs with the values bound); SQLite explains it with them bound.
  QString sql = PackageCouponUseLinesSql(fx.db().backend());
  if (postgres) {
    sql.replace(QStringLiteral(":FROM_DATE"), QStringLiteral("'20261210'"));
    sql.replace(QStringLiteral(":TO_DATE"), QStringLiteral("'20261212'"));
  }
  q.prepare((postgres ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql);
  if (!postgres) {
    q.bind(QStringLiteral("FROM_DATE"), QStringLiteral("20261210"));
    q.bind(QStringLiteral("TO_DATE"), QStringLiteral("20261212"));
  }
  q.execOrThrow();
  QStringList plan;
  while (q.next()) plan << q.str(postgres ? 0 : 3);
  const QString text = plan.join('\n');
  if (postgres) {
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Join Filter: .*coupon_no")))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("Seq Scan on ia010ms"))) << qPrintable(text);
    // The period's coupon numbers as the index condition of the lines: looked up per number.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Index Cond: \\(+accept_member_no(\\)::text)? = ANY"))))
        << qPrintable(text);
  } else {
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("SCAN I\\b")))) << qPrintable(text);
    // The lines read from the account index alone, never from the sale table's rows.
    EXPECT_TRUE(text.contains(QStringLiteral("USING COVERING INDEX IA010MS_ACCEPT_MEMBER"))) << qPrintable(text);
  }
}

// Two definitions of one guest type, season and room type valid on the from date (the second
// from a later day): each coupon is still one row of KHS051 and one room line and its uses in
// KHS052, priced by the definition valid from the later day; the quantity footer counts the
// coupons, and each list's Excel file holds the rows the screen shows.
TEST_P(PackageReports, TwoValidDefinitionsListEachCouponOnce) {
  fx.exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, SEX_CODE) VALUES ('5300000004', '리프트 2인 연말', '')");
  fx.exec("INSERT INTO JI010MS (PAKAGE_NO, PAKAGE_NAME, PKG_MASTER_NO, SALE_AMT, USE_DATE_FROM, USE_DATE_TO, GUEST_TYPE, "
          "SEASON_CODE, ROOM_TYPE) VALUES ('5300000004', 'x', '5200000001', 350000, '20261205', '20261231', '612', 'PK', 'STD')");
  QTemporaryDir dir;
  // The Excel file's coupon numbers (data from its fourth row), column `col` of the grid.
  const auto exported = [&](TfrmZZS020* s, const char* name) {
    const QString file = dir.filePath(QString::fromLatin1(name) + ".xls");
    auto dialog = zelu::office::setSaveDialogHandler([&](const QString&, const QString&) { return std::optional(file); });
    fx.messages.answerNext(false);  // not opened
    s->bbtExcel->click();
    zelu::office::setSaveDialogHandler(dialog);
    const zelu::test::BiffSheet sheet = zelu::test::readBiff(zelu::test::readFile(file));
    const int col = s->rgrGrid->columnIndex("COUPON_NO");
    QStringList coupons;
    for (int row = 3; const zelu::test::BiffCell* cell = sheet.at(row, col); ++row) coupons << cell->text;
    return coupons;
  };
  const auto couponColumn = [](zelu::grid::Grid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out << grid->displayText(r, grid->columnIndex("COUPON_NO"));
    return out;
  };

  auto* list = open<TfrmKHS051>("KHS051");
  search(list, "20261210", "20261212");
  EXPECT_EQ_LINES(rows(list->cdsQuery, {"COUPON_NO", "PKG_NO", "PKG_DETAIL_NAME", "PKG_AMT", "USE_AMT_TOTAL", "SUB_AMT"}),
                  (QStringList{"7600000001|5200000001|리프트 2인 연말|350000|212000|138000", "7600000003||||100000|",
                               "7600000002|5200000002|가족 4인|500000|230000|270000"}));
  EXPECT_EQ(list->rgrGrid->footerText(list->rgrGrid->columnIndex("PKG_QTY")), "3");
  EXPECT_EQ(list->rgrGrid->footerText(list->rgrGrid->columnIndex("PKG_AMT")), "850,000");
  EXPECT_EQ_LINES(exported(list, "KHS051"), couponColumn(list->rgrGrid));

  auto* uses = open<TfrmKHS052>("KHS052");
  search(uses, "20261210", "20261212");
  EXPECT_EQ_LINES(rows(uses->cdsQuery, {"COUPON_NO", "SALE_DATE", "UPJANG_CODE", "AMT", "PKG_AMT", "USE_AMT_TOTAL", "SUB_AMT"}),
                  (QStringList{"7600000001|20261209|A 프런트|150000|350000|200000|150000",
                               "7600000001|20261211|B 양식당|20000|350000|200000|150000",
                               "7600000001|20261201|D 리프트|30000|350000|200000|150000",
                               "7600000003|20261210|A 프런트|100000||100000|",
                               "7600000002|20261211|A 프런트|400000|1000000|430000|570000",
                               "7600000002|20261212|D 리프트|20000|1000000|430000|570000",
                               "7600000002|20261211|F 스키학교|10000|1000000|430000|570000"}));
  EXPECT_EQ_LINES(exported(uses, "KHS052"), couponColumn(uses->rgrGrid));
}

// The popup from KHS051: a double-click hands number and name over, closing without a choice
// keeps them.
TEST_P(PackageReports, MasterPopupHandsItsChoiceToTheList) {
  auto* s = open<TfrmKHS051>("KHS051");
  s->edt_pkg_master_no->setText("5299999999");
  QStringList listed;
  onPopup([&](TfrmKHH051* popup) {
    EXPECT_EQ(popup->size(), QSize(549, 375));
    for (int r = 0; r < popup->rgrGrid->rowCount(); ++r) listed << popup->rgrGrid->cell(r, 0) + ' ' + popup->rgrGrid->cell(r, 1);
    doubleClick(popup->rgrGrid, 1);
  });
  s->bbt_pkg_master_no->click();
  EXPECT_EQ(listed, (QStringList{"5200000002 가족패키지", "5200000001 스키패키지"}));
  EXPECT_EQ(s->edt_pkg_master_no->text(), "5200000001");
  EXPECT_EQ(s->lbl_pkg_master_no->text(), "스키패키지");

  // Closed without a choice it decides nothing: the master chosen stays.
  onPopup([](TfrmKHH051* popup) { popup->bbtClose->click(); });
  s->bbt_pkg_master_no->click();
  EXPECT_EQ(s->edt_pkg_master_no->text(), "5200000001");
  EXPECT_EQ(s->lbl_pkg_master_no->text(), "스키패키지");
}

// New, change and delete through the popup, one transaction: the new master numbered next in
// the "52" series; the filter narrows the list.
TEST_P(PackageReports, MasterPopupSavesThroughTheProcedure) {
  LoginEmpNo = "DEMO01";
  std::unique_ptr<QWidget> owner(ScreenFactory::createFormClass("TfrmKHH051"));
  auto* popup = static_cast<TfrmKHH051*>(owner.get());
  popup->show();
  QApplication::setActiveWindow(popup);
  zelu::grid::Grid* grid = popup->rgrGrid;
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_TRUE(grid->column(0).isReadOnly());
  EXPECT_FALSE(grid->column(5).isVisible());

  typeCell(grid, 0, 1, "FAMILY");  // 5200000002
  ASSERT_TRUE(grid->setCurrentCell(1, 0));
  popup->bbtDelete->click();       // 5200000001
  popup->bbtAdd->click();
  const int added = grid->rowCount() - 1;
  typeCell(grid, added, 1, "NEW PKG");
  typeCell(grid, added, 2, "N");
  fx.messages.clear();
  popup->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "저장 하시겠습니까?");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(masters(), (QStringList{"5200000002|FAMILY|F|DEMO01", "5200000003|NEW PKG|N|DEMO01"}));
  EXPECT_EQ(grid->rowCount(), 2);  // searched anew
  EXPECT_EQ(grid->cell(0, 0), "5200000003");

  popup->bbtCancel->click();  // back to the filter, the grid emptied
  EXPECT_EQ(grid->rowCount(), 0);
  popup->edt_pkg_master_name->setText("NEW");
  popup->bbtSearch->click();
  EXPECT_EQ(grid->rowCount(), 1);
}

// The procedure's refusals leave nothing saved: the rows of one save are written together or
// not at all.
TEST_P(PackageReports, MasterProcedureRefusesAndSavesNothing) {
  using zelu::db::ProcRow;
  const auto row = [](const char* no, const char* name, int status, const char* from = "", const char* to = "") {
    return ProcRow{{{"AMEMBER_NO", no}, {"AMEMBER_NAME", name}, {"AUSE_DATE_FROM", from}, {"AUSE_DATE_TO", to}}, status};
  };
  const struct {
    ProcRow bad;
    const char* message;
  } cases[] = {{row("5300000009", "x", 1), "패키지마스타번호는 52로 시작해야 합니다: 5300000009"},
               {row("5300000009", "x", 2), "패키지마스타번호는 52로 시작해야 합니다: 5300000009"},
               {row("", "x", 3), "PKG관리번호이(가) 없습니다."},
               {row("5200000001", "x", 2), "이미 등록된 패키지마스타번호입니다: 5200000001"},
               // A new master's number is the procedure's to draw, not the caller's to choose.
               {row("5200000050", "x", 2), "새 패키지마스타번호는 저장할 때 매겨집니다. 번호 없이 저장하십시오: 5200000050"},
               {row("5200000077", "x", 1), "등록되지 않은 패키지마스타번호입니다: 5200000077"},
               {row("5200000077", "x", 3), "등록되지 않은 패키지마스타번호입니다: 5200000077"},
               {row("5200000001", "x", 1, "20261345"), "FROM_DATE이(가) 날짜가 아닙니다 (20261345)."},
               {row("", "x", 2, "20261201", "2027022"), "TO_DATE이(가) 날짜가 아닙니다 (2027022)."},
               {row("5200000001", "x", 1, "20270301", "20270228"), "FROM_DATE가 TO_DATE보다 늦습니다: 5200000001"}};
  const QStringList before = masters();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    zelu::db::StoredProc proc(fx.db(), "PR_JIH090_01");
    proc.declareParams({"AMEMBER_NO", "AMEMBER_NAME", "AUSE_DATE_FROM", "AUSE_DATE_TO", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
    proc.declareOutput("AERROR_MSG");
    try {
      proc.saveRows({row("", "first", 2), c.bad}, {"E1", "10.0.0.1"});
      ADD_FAILURE() << "not refused";
    } catch (const zelu::db::ProcRefusal& e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
    EXPECT_FALSE(fx.db().inTransaction());
    EXPECT_EQ(masters(), before);
  }
}

// Called by name, the master's save takes only what the grid lets a clerk edit: the columns it
// hides keep their stored values on a change and are empty on a new master, whatever is sent.
TEST_P(PackageReports, MasterProcedureKeepsTheColumnsTheGridHides) {
  fx.exec("UPDATE BA040MS SET MEMBER_GROUP_CODE = '01', GUEST_TYPE = '612', GOLF_CODE = 'G1', USE_ROOM_TYPE = 'ST' "
          "WHERE MEMBER_NO = '5200000001'");
  const auto save = [this](const char* no, int status) {
    zelu::db::ProcParams p;
    for (const auto& [name, value] :
         {std::pair{"AMEMBER_NO", no}, {"AMEMBER_NAME", "스키패키지 2"}, {"ASEX_CODE", "S"}, {"AUSE_DATE_FROM", ""},
          {"AUSE_DATE_TO", ""}, {"AMEMBER_GROUP_CODE", "99"}, {"AGUEST_TYPE", "999"}, {"AGOLF_CODE", "99"},
          {"AUSE_ROOM_TYPE", "99"}, {"AU_EMP_NO", "E1"}, {"AU_IP", "10.0.0.1"}})
      p.setValue(name, value);
    p.setValue("AEDITSTATUS", QString::number(status));
    zelu::db::ProcRegistry::find("PR_JIH090_01")(fx.db(), p);
  };
  const auto hidden = [this](const char* no) {
    return fx.scalar(QStringLiteral("SELECT MEMBER_NAME || '|' || COALESCE(MEMBER_GROUP_CODE, '') || '|' || "
                                    "COALESCE(GUEST_TYPE, '') || '|' || COALESCE(GOLF_CODE, '') || '|' || "
                                    "COALESCE(USE_ROOM_TYPE, '') FROM BA040MS WHERE MEMBER_NO = '%1'")
                         .arg(QLatin1String(no)));
  };
  save("5200000001", 1);
  EXPECT_EQ(hidden("5200000001"), "스키패키지 2|01|612|G1|ST");
  save("", 2);
  EXPECT_EQ(hidden("5200000003"), "스키패키지 2||||");
}

INSTANTIATE_TEST_SUITE_P(Backends, PackageReports, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
