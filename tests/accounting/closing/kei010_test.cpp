// The daily closing driven as the office drives it, on a fixture day (5 December 2026,
// today the 6th), on both backends: the search, the closing steps and their figures, the
// cancellation, the approval rule, the neighbour-day checks and the re-closing requests.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <thread>

#include "accounting/closing/kei010.h"
#include "accounting/closing/kei010_procs.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/grid/gridmodel.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "platform/db/rowcheck.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterClosingScreens();

using zelu::test::TestBackend;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(" ; ").toStdString() << '}'; }
QT_END_NAMESPACE

namespace {

constexpr const char* kDay = "20261205";

class Kei010 : public ::testing::TestWithParam<TestBackend> {
 protected:
  Kei010() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 6), QTime(9, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterClosingScreens();
    fx.writeIni("[CONFIG]\nCLOSE_APPROVER_EMP_NO=APR01, APR02,APR03\nCLOSE_EXEMPT_EMP_NO=EXM01\n");
    LoginEmpNo = "DEMO01";
    // The calendar of 20 November to 15 December, without the 10th.
    for (QDate d(2026, 11, 20); d <= QDate(2026, 12, 15); d = d.addDays(1))
      if (d != QDate(2026, 12, 10))
        fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:D, '1')", {{"D", d.toString("yyyyMMdd")}});
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, SAUP_CODE2, SAUP_CODE3) VALUES "
            "('1001', '콘도', '1010', '101001'), ('2001', '스키샵', '2020', '202001'), ('9991', '미수수납', '9990', '999001')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM5) VALUES ('Z0016', '110', '현금', 'CASH'), "
            "('Z0016', '120', '신용카드', 'card'), ('Z0016', '140', '골프외상', 'DEFERED'), ('Z0016', '150', '기타', NULL), "
            "('Z0016', '171', '미수입금', NULL)");
    fx.exec("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('APR01', '김본부')");
    fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261204', 'Y')");
    fx.exec("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES (:D, '1001', 'Y'), (:D, '2001', 'Y')", {{"D", kDay}});
    // Sales: a sale and its cancel copy, additional sales and an adjustment.
    saleLine("1001", 11000, 10000, 1000, 2, 1);
    saleLine("1001", -5500, -5000, -500, -1, 0);
    saleLine("2001", 22000, 20000, 2000, 4, 0);
    fx.exec("INSERT INTO KE030MS (SALE_DATE, UPJANG_CODE, PAY_CODE, SEQ_NO, SALE_AMT, NET_AMT, VAT_AMT) "
            "VALUES (:D, '1001', '110', 1, 3300, 3000, 300)", {{"D", kDay}});
    fx.exec("INSERT INTO KE040MS (SALE_DATE, UPJANG_CODE, SEQ_NO, SALE_AMT, NET_AMT, VAT_AMT) "
            "VALUES (:D, '2001', 1, -2200, -2000, -200)", {{"D", kDay}});
    payLine("1001", "110", 5500);
    payLine("2001", "120", 15000);
    payLine("2001", "140", 7000);
    // Advance receipts: one received and booked on a stay too (counts once), one folio line,
    // one not received.
    fx.exec("INSERT INTO CB010MS (RSV_NO, APP_DATE, RSV_AMT, IPGUM_YN) VALUES ('R1', :D, 50000, 'Y'), ('R3', :D, 9999, 'N')",
            {{"D", kDay}});
    fx.exec("INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, PAY_AMT, ITEM_STAT, RAISE_GUBUN) VALUES "
            "('1001', 'R1', '1', :D, 50000, 'N', '20'), ('1001', 'R2', '1', :D, 20000, 'N', '20'), "
            "('1001', 'R4', '1', :D, 7777, 'C', '20')",
            {{"D", kDay}});
    // Receivables: the carried balance of the 4th, a charge, a settlement, earlier ones this
    // month, a collection bill (place "9991") and one of November.
    fx.exec("INSERT INTO KF050MS (SALE_DATE, UPJANG_CODE, UNPAID_TRANS, UNPAID_ADD, UNPAID_SUB, UNPAID_SUM) "
            "VALUES ('20261204', '1001', 1000, 0, 0, 1000)");
    fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES ('M1', :D, '2001', 7000), "
            "('M1', '20261202', '2001', 1000), ('M1', '20261203', '9991', 500), ('M1', '20261130', '2001', 3000)",
            {{"D", kDay}});
    fx.exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, REAL_UPJANG, PAY_CODE, INCOMING) VALUES "
            "('M1', :D, '9991', :D, '1001', '110', 400), ('M1', '20261203', '9991', '20261203', '2001', '110', 100)",
            {{"D", kDay}});
    // The settlement's collection: its payment line at the collection point.
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, MEMBER_NO) "
            "VALUES (:D, '9991', '91', '1', 'Y', '171', 1, 400, 'M1')",
            {{"D", kDay}});
    // Card approvals: company C1 two approvals and a cancel, C2 one; a stale usage row of C3;
    // C1's usage of the 1st with a deposit of the 3rd.
    cardLine("C1", "Y", 10000);
    cardLine("C1", "Y", 5000);
    cardLine("C1", "N", -5000);
    cardLine("C2", "Y", 5000);
    fx.exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES ('20261201', 'C1', 1, 4000), "
            "(:D, 'C3', 9, 9999)", {{"D", kDay}});
    fx.exec("INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT) "
            "VALUES ('20261201', 'C1', '1', '20261203', 3000)");
  }
  void TearDown() override {
    tester.reset();
    screen.reset();
    RegisterClosingScreens();
  }

  void saleLine(const char* place, qint64 amount, qint64 net, qint64 vat, int korean, int foreign) {
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT, NET_AMT, VAT_AMT, "
            "KOREAN_QTY, FOREIGN_QTY) VALUES (:D, :U, '01', :B, 1, :Y, :A, :N, :V, :K, :F)",
            {{"D", kDay}, {"U", place}, {"B", QString::number(++bill_)}, {"Y", amount > 0 ? "Y" : "N"}, {"A", amount},
             {"N", net}, {"V", vat}, {"K", korean}, {"F", foreign}});
  }
  void payLine(const char* place, const char* payCode, qint64 amount) {
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
            "VALUES (:D, :U, '01', :B, 'Y', :P, 1, :A)",
            {{"D", kDay}, {"U", place}, {"B", QString::number(++bill_)}, {"P", payCode}, {"A", amount}});
  }
  void cardLine(const char* company, const char* saleYn, qint64 amount) {
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, CARD_COMPANY_CODE) "
            "VALUES (:D, '2001', '01', :B, :Y, 1, :A, :C)",
            {{"D", kDay}, {"B", QString::number(++bill_)}, {"Y", saleYn}, {"A", amount}, {"C", company}});
  }

  void open() {
    screen.reset(static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
    ASSERT_NE(screen, nullptr);
    screen->resize(1024, 700);
    screen->show();
    tester = std::make_unique<QAbstractItemModelTester>(screen->rgrMaechul->gridModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  void search(const QString& date) {
    if (screen->bbtCancel->isEnabled()) screen->bbtCancel->click();
    screen->medSaleDate->setText(date);
    screen->bbtSearch->click();
  }
  static QString rows(const zelu::grid::Grid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells << grid->cell(r, c);
      out << cells.join('|');
    }
    return out.join(" / ");
  }
  QStringList table(const QString& sql) {
    zelu::db::SqlQuery q(fx.db());
    q.run(sql, {{"D", kDay}});
    QStringList out;
    while (q.next()) {
      QStringList cells;
      for (int c = 0; c < q.fieldCount(); ++c) cells << q.str(c);
      out << cells.join('|');
    }
    return out;
  }
  // Every closed figure of the fixture day and its month.
  QStringList figures() {
    QStringList out;
    out << table("SELECT 'KF030', DEPOSIT_AMT FROM KF030MS WHERE SALE_DATE = :D")
        << table("SELECT 'KF050', UPJANG_CODE, UNPAID_TRANS, UNPAID_ADD, UNPAID_SUB, UNPAID_SUM FROM KF050MS "
                 "WHERE SALE_DATE = :D ORDER BY UPJANG_CODE")
        << table("SELECT 'KF060', UPJANG_CODE, GUBUN1, GUBUN2, GUBUN3, GUESTS, SALE_AMT, NET_AMT, TIP_AMT, VAT_AMT, ETC1_AMT "
                 "FROM KF060MS WHERE SALE_DATE = :D ORDER BY UPJANG_CODE")
        << table("SELECT 'KF061', UPJANG_CODE, GUBUN3, GUESTS, NET_AMT, TIP_AMT, VAT_AMT FROM KF061MS "
                 "WHERE SALE_DATE = :D ORDER BY UPJANG_CODE")
        << table("SELECT 'KF070', GUBUN1, GUBUN2, GUBUN3, DEPOSIT_AMT, CASH_AMT, CARD_AMT, DEFERED_AMT, ETC_AMT, TOTAL_AMT "
                 "FROM KF070MS WHERE SALE_DATE = :D ORDER BY GUBUN1")
        << table("SELECT 'KA020', SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT FROM KA020MS "
                 "ORDER BY SALE_DATE, CARD_COMPANY_CODE")
        << table("SELECT 'KA050', CARD_COMPANY_CODE, SALE_MONTH, CHARGE, COLLECTION FROM KA050MS ORDER BY CARD_COMPANY_CODE")
        << table("SELECT 'KB050', MEMBER_NO, SALE_MONTH, CHARGE, COLLECTION FROM KB050MS ORDER BY MEMBER_NO");
    return out;
  }
  QString enabledButtons() const {
    QString out;
    for (QPushButton* b : {screen->bbtSelectAll, screen->bbtSeletNone, screen->bbtReverse, screen->bbtSave,
                           screen->bbtCloseSale, screen->bbtCancelClose, screen->bbtMakeSlip, screen->bbtDeleteSlip})
      out += b->testAttribute(Qt::WA_ForceDisabled) ? '0' : '1';
    return out;
  }
  // Runs the first step (the state check and the approval rule) for the user and rolls back.
  // The refusal of the first closing step for the employee logged in as `empNo`: the registry
  // stamps the session's login over the call's AU_EMP_NO.
  QString refusalOf(const QString& empNo, const char* status) {
    const QString login = LoginEmpNo;
    LoginEmpNo = empNo;
    zelu::db::DbTransaction tx(fx.db());
    zelu::db::StoredProc proc(fx.db(), "PR_KEI010_11");
    for (const auto& [name, value] : {std::pair{"ASALE_DATE", QString(kDay)}, {"AUPJANG_CODE", QString("%")},
                                      {"AU_EMP_NO", empNo}, {"AU_IP", QString("10.0.0.1")},
                                      {"AEDITSTATUS", QString(status)}})
      proc.setParam(name, value);
    proc.declareOutput("AERROR_MSG");
    proc.exec();
    LoginEmpNo = login;
    return proc.param("AERROR_MSG");
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKEI010> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
  int bill_ = 0;
};

const QStringList kClosedFigures{
    "KF030|70000",
    "KF050|1001|1000|0|-400|600",
    "KF050|2001|0|7000|0|7000",
    "KF060|1001|10|1010|101001|2|8800|8000|0|800|0",
    "KF060|2001|20|2020|202001|4|19800|18000|0|1800|0",
    "KF061|1001|101001|2|8000|0|800",
    "KF061|2001|202001|4|18000|0|1800",
    "KF070|10|1010|101001|0|8800|0|0|0|8800",
    "KF070|20|2020|202001|0|0|15000|7000|0|22000",
    "KF070|99|9990|999001|0|0|0|0|400|400",
    "KA020|20261201|C1|1|4000",
    "KA020|20261205|C1|1|10000",
    "KA020|20261205|C2|1|5000",
    "KA050|C1|202612|14000|3000",
    "KA050|C2|202612|5000|0",
    "KB050|M1|202612|8000|500"};

TEST_P(Kei010, ClosingADayFillsEveryClosedFigureInOneRunAndCancellingRemovesThem) {
  open();
  EXPECT_EQ(screen->medSaleDate->Text(), kDay);  // yesterday: today is a calendar day
  search(kDay);
  EXPECT_EQ(rows(screen->rgrMaechul), "1001|콘도|Y|5500|Y / 1001|콘도|Y|3300|Y / 2001|스키샵|Y|22000|Y");
  EXPECT_EQ(rows(screen->rgrIpgum), "110|현금|8800 / 120|신용카드|15000 / 140|골프외상|7000 / 171|미수입금|400");
  EXPECT_EQ(screen->rgrMisu->rowCount(), 0);
  // The collection's payment line counts before its settlement lowers the receivables.
  EXPECT_EQ(screen->nlbMaechul->Value(), 30800);
  EXPECT_EQ(screen->nlbIpgum->Value(), 31200);
  EXPECT_EQ(screen->nlbMaechul->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(enabledButtons(), "11111000");

  // The task captions in order, each shown before its procedure runs, the gauge counting.
  QStringList seen;
  for (const char* name : {"PR_KEI010_11", "PR_KEI010_12", "PR_KEI010_13", "PR_KEI010_14", "PR_KEI010_15",
                           "PR_KEI010_16", "PR_KEI010_17", "PR_KEI010_02"}) {
    const auto registered = zelu::db::ProcRegistry::find(name);
    zelu::db::ProcRegistry::add(name, {}, [this, &seen, registered](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
      seen << QString("%1 %2 %3").arg(screen->lblTask->text()).arg(screen->prbTask->value()).arg(p.value("AEDITSTATUS"));
      registered(db, p);
    });
  }
  screen->bbtCloseSale->click();
  EXPECT_EQ(fx.messages.boxes().value(0).text.toStdString(), "'영업회계 마감' 작업을 진행하시겠습니까?");
  EXPECT_EQ(seen, (QStringList{"마감여부 파악 중.. 0 2", "일일 매출집계 중.. 1 2", "일일 입금집계 중.. 2 2",
                               "고객미수금 집계 중.. 3 2", "선수금 집계 중.. 4 2", "신용카드 미수금 집계 중.. 5 2",
                               "상품권 미수금 집계 중.. 6 2", "완료 표시 중.. 7 2"}));
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_FALSE(screen->panTask->isVisible());
  EXPECT_EQ(table("SELECT CLOSE_YN, SLIP_NO FROM KE010MS WHERE SALE_DATE = :D"), QStringList{"Y|"});
  EXPECT_EQ(figures(), kClosedFigures);

  // The screen shows the date afresh: deposits, receivables, the totals apart in red.
  EXPECT_EQ(rows(screen->rgrMisu), "1001|콘도|1000|-400|600 / 2001|스키샵|0|7000|7000");
  EXPECT_EQ(screen->nlbDeposit->Value(), 70000);
  EXPECT_EQ(screen->nlbMaechul->Value(), 100800);
  EXPECT_EQ(screen->nlbIpgum->Value(), 37800);
  EXPECT_EQ(screen->nlbIpgum->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(screen->Message(), "판매계와 입금계가 일치하지 않습니다.");
  EXPECT_EQ(enabledButtons(), "00000100");

  // A deposit now refers to C2's usage; an approver cancels.
  fx.exec("INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT) "
          "VALUES (:D, 'C2', '1', '20261206', 5000)", {{"D", kDay}});
  LoginEmpNo = "APR01";
  seen.clear();
  screen->bbtCancelClose->click();
  EXPECT_EQ(seen.size(), 8);
  EXPECT_TRUE(seen.last().endsWith(" 3"));
  EXPECT_FALSE(IsDayClosed(kDay));
  EXPECT_EQ(figures(), (QStringList{"KA020|20261201|C1|1|4000", "KA020|20261205|C2|1|5000", "KA050|C1|202612|4000|3000",
                                    "KB050|M1|202612|1000|100"}));
  EXPECT_EQ(enabledButtons(), "11111000");

  // Closing again gives the same figures (the kept usage row updated, not doubled).
  screen->bbtCloseSale->click();
  EXPECT_EQ(figures(), kClosedFigures);
  EXPECT_TRUE(IsDayClosed(kDay));
}

// A place's sales without its name row and a payment under a code without its name row are
// lines of the lists ("(미등록)"), so the two totals still compare all the day's money.
TEST_P(Kei010, SalesAndPaymentsWithoutTheirNameRowsAreListedAndCounted) {
  saleLine("7777", 1000, 1000, 0, 0, 0);
  payLine("7777", "170", 1000);
  open();
  search(kDay);
  EXPECT_EQ(rows(screen->rgrMaechul),
            "1001|콘도|Y|5500|Y / 1001|콘도|Y|3300|Y / 2001|스키샵|Y|22000|Y / 7777|(미등록)|N|1000|N");
  EXPECT_EQ(rows(screen->rgrIpgum),
            "110|현금|8800 / 120|신용카드|15000 / 140|골프외상|7000 / 170|(미등록)|1000 / 171|미수입금|400");
  EXPECT_EQ(screen->nlbMaechul->Value(), 31800);
  EXPECT_EQ(screen->nlbIpgum->Value(), 32200);
}

// The search showed every place checked; another desk unchecks one before 마감: the closing
// reads the flags itself and stops.
TEST_P(Kei010, APlaceUncheckedAtAnotherDeskSinceTheSearchStopsTheClosing) {
  open();
  search(kDay);
  ASSERT_EQ(enabledButtons(), "11111000");
  fx.exec("UPDATE KE020MS SET CLOSE_YN = 'N' WHERE SALE_DATE = :D AND UPJANG_CODE = '2001'", {{"D", kDay}});
  screen->bbtCloseSale->click();
  EXPECT_EQ(fx.messages.lastText(),
            "데이타 저장 중 오류가 발생되었습니다.\r\r영업장의 '마감여부'가 모두 체크되어야 영업회계 마감이 가능합니다.");
  EXPECT_FALSE(IsDayClosed(kDay));
  EXPECT_EQ(figures(), (QStringList{"KA020|20261201|C1|1|4000", "KA020|20261205|C3|9|9999"}));
}

TEST_P(Kei010, AFailingStepLeavesNothingOfTheStepsBefore) {
  zelu::db::ProcRegistry::add("PR_KEI010_15", {}, [](zelu::db::DbConnection&, zelu::db::ProcParams&) {
    throw zelu::db::DbError("disk full");
  });
  open();
  search(kDay);
  screen->bbtCloseSale->click();
  EXPECT_EQ(fx.messages.lastText(), "데이타 저장 중 오류가 발생되었습니다.\r\rdisk full");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_FALSE(screen->panTask->isVisible());
  EXPECT_FALSE(IsDayClosed(kDay));
  EXPECT_EQ(figures(), (QStringList{"KA020|20261201|C1|1|4000", "KA020|20261205|C3|9|9999"}));
}

TEST_P(Kei010, ButtonStatesFollowTheirTable) {
  open();
  search(kDay);
  struct Case {
    bool closed, slip, allChecked;
    qint64 maechul, ipgum;
    const char* buttons;  // 선택 해제 반전 저장 마감 마감취소 전표생성 전표삭제
    const char* message;
    QColor colour;
  };
  const Case cases[] = {
      {true, true, true, 5, 5, "00000001", "", Qt::blue},
      {true, false, true, 5, 6, "00000100", "판매계와 입금계가 일치하지 않습니다.", Qt::red},
      {true, false, false, 5, 5, "00000110", "", Qt::blue},
      {false, false, true, 5, 6, "11111000", "", Qt::red},
      {false, false, false, 5, 5, "11110000", "영업장의 '마감여부'가 모두 체크되어야 영업회계 마감이 가능합니다.", Qt::blue},
  };
  for (const Case& c : cases) {
    screen->nlbMaechul->setValue(c.maechul);
    screen->nlbIpgum->setValue(c.ipgum);
    screen->UpdateButtonStates(c.closed, c.slip, c.allChecked);
    EXPECT_EQ(enabledButtons().toStdString(), c.buttons) << c.buttons;
    EXPECT_EQ(screen->Message(), c.message);
    EXPECT_EQ(screen->nlbMaechul->palette().color(QPalette::WindowText), c.colour);
    EXPECT_EQ(screen->nlbIpgum->palette().color(QPalette::WindowText), c.colour);
  }
  // The hidden slip button answers its key while enabled (closed and balanced).
  screen->Handle([this] { screen->bbtMakeSlipClick(); });
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  screen->nlbIpgum->setValue(5);
  screen->UpdateButtonStates(true, false, false);
  screen->Handle([this] { screen->bbtMakeSlipClick(); });
  EXPECT_EQ(fx.messages.lastText(), "전표생성작업은 아직 준비중입니다.");
}

TEST_P(Kei010, TheApprovalRuleHoldsInsideTheProcedures) {
  enum Request { None, Open, Approved };
  struct Case {
    Request request;
    const char* user;
    const char* status;
    bool allowed;
  };
  const Case cases[] = {
      {None, "DEMO01", "2", true},     {None, "APR02", "2", true},     {None, "EXM01", "2", true},
      {Open, "DEMO01", "2", false},    {Open, "APR02", "2", true},     {Open, "EXM01", "2", false},
      {Approved, "DEMO01", "2", true}, {Approved, "APR02", "2", true}, {Approved, "EXM01", "2", true},
      {None, "DEMO01", "3", false},    {None, "APR02", "3", true},     {None, "EXM01", "3", true},
      {Open, "DEMO01", "3", true},     {Open, "APR02", "3", true},     {Open, "EXM01", "3", true},
      {Approved, "DEMO01", "3", false}, {Approved, "APR02", "3", true}, {Approved, "EXM01", "3", true},
  };
  for (const Case& c : cases) {
    fx.exec("DELETE FROM KE020DT");
    fx.exec("DELETE FROM KE010MS WHERE SALE_DATE = :D", {{"D", kDay}});
    if (QString(c.status) == "3") fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDay}});
    if (c.request != None)
      fx.exec("INSERT INTO KE020DT (SALE_DATE, SEQ_NO, UPJANG_GUBUN, REMAGAM_REMARKS, CONFIRM_YN) VALUES (:D, 1, '00', 'x', :Y)",
              {{"D", kDay}, {"Y", c.request == Open ? "N" : "Y"}});
    EXPECT_EQ(refusalOf(c.user, c.status).isEmpty(), c.allowed) << c.request << ' ' << c.user << ' ' << c.status;
  }
  // The state itself: closing a closed date and cancelling an open one are refused.
  EXPECT_EQ(refusalOf("APR01", "2"), "20261205은(는) 이미 영업회계 마감되었습니다.");
  fx.exec("DELETE FROM KE010MS WHERE SALE_DATE = :D", {{"D", kDay}});
  EXPECT_EQ(refusalOf("APR01", "3"), "20261205은(는) 영업회계 마감되지 않았습니다.");

  // Only an approver approves, whoever calls the procedure.
  zelu::db::StoredProc approve(fx.db(), "PR_KEI010_18");
  for (const auto& [name, value] : {std::pair{"ASALE_DATE", kDay}, {"ASEQ_NO", "1"}, {"ASTAT_GUBUN", "U"},
                                    {"AU_EMP_NO", "EXM01"}, {"AU_IP", "10.0.0.1"}})
    approve.setParam(name, value);
  const QString login = LoginEmpNo;
  LoginEmpNo = "EXM01";
  EXPECT_THROW(approve.exec(), zelu::db::DbError);
  LoginEmpNo = login;
}

TEST_P(Kei010, NeighbourDaysAndTheReasonLength) {
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
  open();
  fx.exec("DELETE FROM KE010MS");
  struct Case {
    const char* date;
    const char* closedDay;  // a KE010MS row put in first
    bool cancel;
    const char* refusal;  // empty: the question is asked
  };
  const Case cases[] = {
      {kDay, "", false, "20261204의 영업회계 마감취소가 되어있습니다. 20261204의 영업회계 마감를 진행하세요"},
      {kDay, "20261204", false, ""},
      {"20261211", "", false, ""},  // the day before is not in the calendar
      {"20261210", "", false, ""},  // nor is the date itself
      {kDay, "20261206", true, "20261206의 영업회계 마감이 완료되었습니다. 20261206의 영업회계 마감취소를 진행하세요"},
      {"20261209", "", true, ""},  // the next day is not in the calendar
      {"20261213", "20261212", false, "20261213은(는) 업무일자(20261212) 이후이므로 마감할 수 없습니다."},
  };
  LoginEmpNo = "APR01";
  for (const Case& c : cases) {
    fx.exec("DELETE FROM KE010MS");
    if (*c.closedDay) fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", c.closedDay}});
    // Only a closed day is cancelled.
    if (c.cancel) fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", c.date}});
    search(c.date);
    fx.messages.clear();
    fx.messages.answerNext(false);
    screen->Handle([&] { c.cancel ? screen->bbtCancelCloseClick() : screen->bbtCloseSaleClick(); });
    const QString expected = *c.refusal ? QString(c.refusal) : QString();
    if (expected.isEmpty()) {
      EXPECT_TRUE(fx.messages.lastText().endsWith("작업을 진행하시겠습니까?") || fx.messages.boxes().isEmpty()) << c.date;
    } else {
      EXPECT_EQ(fx.messages.lastText(), expected) << c.date;
    }
  }

  // The reason must be longer than 3 bytes in code page 949 (a request is for a closed day).
  LoginEmpNo = "DEMO01";
  fx.exec("DELETE FROM KE010MS");
  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDay}});
  search(kDay);
  screen->bbt_RemagamConfirm->setEnabled(true);
  screen->panRemagam->show();
  for (const auto& [reason, accepted] : {std::pair{"abc", false}, {"가", false}, {" ab ", false}, {"abcd", true}, {"가나", true}}) {
    fx.messages.clear();
    screen->edt_Remarks->setText(QString::fromUtf8(reason));
    screen->panRemagam->show();
    screen->bbt_SaveConfirmN->click();
    EXPECT_EQ(fx.messages.lastText() == "재마감사유를 올바르게 입력하지 않았습니다. 확인하시기 바랍니다.", !accepted) << reason;
    if (!screen->bbtCancel->isEnabled()) search(kDay);
  }
  EXPECT_EQ(table("SELECT SEQ_NO, UPJANG_GUBUN, REMAGAM_REMARKS, CONFIRM_YN FROM KE020DT ORDER BY SEQ_NO"),
            (QStringList{"1|00|abcd|N", "2|00|가나|N"}));
}

TEST_P(Kei010, TheOrdinaryUsersRoadThroughARequest) {
  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDay}});
  open();
  search(kDay);
  // No open request: refused, the panel opens for a reason.
  screen->bbtCancelClose->click();
  EXPECT_EQ(fx.messages.lastText(), "영업회계 전체마감 사유를 입력하시고 다시 마감취소 버튼을 눌러주시기 바랍니다.");
  EXPECT_TRUE(screen->panRemagam->isVisible());
  EXPECT_TRUE(IsDayClosed(kDay));
  screen->edt_Remarks->setText("카드 누락분 반영");
  screen->bbt_SaveConfirmN->click();
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  EXPECT_FALSE(screen->panRemagam->isVisible());
  EXPECT_EQ(table("SELECT SEQ_NO, UPJANG_GUBUN, REMAGAM_REMARKS, CONFIRM_ID, CONFIRM_YN, I_EMP_NO FROM KE020DT"),
            QStringList{"1|00|카드 누락분 반영||N|DEMO01"});

  // With the request open the cancellation runs; closing again waits for the approval.
  fx.messages.clear();
  screen->bbtCancelClose->click();
  EXPECT_EQ(fx.messages.boxes().value(0).text, "'영업회계 마감취소' 작업을 진행하시겠습니까?");
  EXPECT_FALSE(IsDayClosed(kDay));
  EXPECT_EQ(fx.messages.lastText(), "본부장님 결재 득 후 마감을 진행하시기 바랍니다.");
  EXPECT_TRUE(screen->bbtCloseSale->testAttribute(Qt::WA_ForceDisabled));
  screen->Handle([this] { screen->bbtCloseSaleClick(); });  // F6: ends silently
  EXPECT_FALSE(IsDayClosed(kDay));

  // The approver sees only 결재 and approves the request of the list.
  LoginEmpNo = "APR01";
  screen->bbtCancel->click();
  screen->bbt_RemagamConfirm->click();
  EXPECT_TRUE(screen->panRemagam->isVisible());
  EXPECT_FALSE(screen->bbt_SaveConfirmN->isVisible());
  EXPECT_TRUE(screen->bbt_SaveConfirmY->isVisible());
  EXPECT_EQ(rows(screen->rgrMagam), "20261205|1|카드 누락분 반영||N");
  EXPECT_EQ(screen->edt_Remarks->text(), "카드 누락분 반영");
  screen->bbt_SaveConfirmY->click();
  EXPECT_EQ(table("SELECT CONFIRM_ID, CONFIRM_YN FROM KE020DT"), QStringList{"APR01|Y"});

  // Back to the ordinary user: closing is open again.
  LoginEmpNo = "DEMO01";
  search(kDay);
  EXPECT_FALSE(screen->bbtCloseSale->testAttribute(Qt::WA_ForceDisabled));
  screen->bbtCloseSale->click();
  EXPECT_TRUE(IsDayClosed(kDay));

  // An approver with an empty list: nothing is called.
  LoginEmpNo = "APR01";
  screen->bbtCancel->click();
  screen->medSaleDate->setText("20261201");
  screen->bbt_RemagamConfirm->click();
  ASSERT_EQ(screen->rgrMagam->rowCount(), 0);
  screen->edt_Remarks->setText("결재 시도");
  screen->bbt_SaveConfirmY->click();
  EXPECT_EQ(fx.messages.lastText(), "결재할 재마감 요청이 없습니다.");
}

// A handler checks its own state first: 마감취소 on a day that is not closed (greyed, or
// reopened at another desk since the search) and 마감 on a closed day do nothing at all, and
// no request for an open day is stored, however it is filed.
TEST_P(Kei010, AHandlerDoesNothingOnADayItCannotActOn) {
  open();
  const auto untouched = [&](const char* what) {
    EXPECT_TRUE(fx.messages.boxes().isEmpty()) << what << ": " << fx.messages.lastText().toStdString();
    EXPECT_FALSE(screen->panRemagam->isVisible()) << what;
    EXPECT_EQ(table("SELECT COUNT(*) FROM KE020DT"), QStringList{"0"}) << what;
  };
  search(kDay);  // open: 마감취소 greyed
  ASSERT_TRUE(screen->bbtCancelClose->testAttribute(Qt::WA_ForceDisabled));
  fx.messages.clear();
  screen->Handle([&] { screen->bbtCancelCloseClick(); });
  untouched("greyed");
  EXPECT_FALSE(IsDayClosed(kDay));

  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDay}});
  search(kDay);  // closed: 마감취소 live, 마감 greyed
  ASSERT_FALSE(screen->bbtCancelClose->testAttribute(Qt::WA_ForceDisabled));
  fx.exec("DELETE FROM KE010MS WHERE SALE_DATE = '20261204'");  // the day before reopened
  fx.messages.clear();
  screen->Handle([&] { screen->bbtCloseSaleClick(); });
  untouched("마감 of a closed day");
  fx.exec("DELETE FROM KE010MS WHERE SALE_DATE = :D", {{"D", kDay}});  // reopened at another desk
  fx.messages.clear();
  screen->bbtCancelClose->click();
  untouched("reopened since the search");

  // The request writer itself refuses an open day.
  zelu::db::StoredProc request(fx.db(), "PR_KEI010_18");
  for (const auto& [n, v] : {std::pair{"ASALE_DATE", kDay}, {"ASTAT_GUBUN", "I"}, {"AREMAGAM_REMARKS", "카드 누락분"},
                             {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
    request.setParam(n, v);
  EXPECT_THROW(request.exec(), zelu::db::DbError);
  EXPECT_EQ(table("SELECT COUNT(*) FROM KE020DT"), QStringList{"0"});
}

// Without an approver set, a request could never be approved: filing one is refused at once
// and the day stays closed.
TEST_P(Kei010, NoRequestWithoutAnApprover) {
  fx.writeIni("[CONFIG]\nCLOSE_EXEMPT_EMP_NO=EXM01\n");
  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kDay}});
  open();
  search(kDay);
  const QString refused = "재마감 요청을 결재할 본부장이 설정되어 있지 않아 요청할 수 없습니다.\r"
                          "ZELU_K.ini [CONFIG] CLOSE_APPROVER_EMP_NO 설정을 확인하십시오.";
  screen->bbtCancelClose->click();
  EXPECT_EQ(fx.messages.lastText(), refused);
  EXPECT_FALSE(screen->panRemagam->isVisible());
  screen->bbt_RemagamConfirm->click();
  screen->edt_Remarks->setText("카드 누락분 반영");
  screen->bbt_SaveConfirmN->click();
  EXPECT_EQ(fx.messages.lastText(), refused);
  EXPECT_EQ(table("SELECT COUNT(*) FROM KE020DT"), QStringList{"0"});
  EXPECT_TRUE(IsDayClosed(kDay));
}

// Two workstations closing the same date at once: the second waits for the first, then is
// refused, and the figures are written once.
TEST_P(Kei010, ASecondWorkstationWaitsAndIsRefused) {
  QString source = fx.testDb().dataSource();
  if (GetParam() == TestBackend::Postgres)
    source += " options=-csearch_path=" + fx.scalar("SELECT current_schema()") + ",public";
  const auto runSteps = [](zelu::db::DbConnection& db) {
    for (const char* name : {"PR_KEI010_11", "PR_KEI010_12", "PR_KEI010_13", "PR_KEI010_14", "PR_KEI010_15",
                             "PR_KEI010_16", "PR_KEI010_17", "PR_KEI010_02"}) {
      zelu::db::StoredProc step(db, name);
      for (const auto& [n, v] : {std::pair{"ASALE_DATE", kDay}, {"AUPJANG_CODE", "%"}, {"ACLOSE_YN", "Y"},
                                 {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}, {"AEDITSTATUS", "2"}})
        step.setParam(n, v);
      step.declareOutput("AERROR_MSG");
      step.exec();
      if (!step.param("AERROR_MSG").isEmpty()) return step.param("AERROR_MSG");
    }
    return QString();
  };
  zelu::db::DbTransaction first(fx.db());
  EXPECT_EQ(runSteps(fx.db()), "");
  std::atomic<bool> done{false};
  QString secondResult;
  std::thread second([&] {
    zelu::db::DbConnection db("second");
    db.setDataSource(source);
    db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"));
    if (!db.open()) {
      secondResult = "no connection";
    } else {
      try {
        zelu::db::DbTransaction tx(db);
        secondResult = runSteps(db);
        tx.commit();
      } catch (const zelu::db::DbError& e) {
        secondResult = "error: " + e.message();
      }
    }
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(done.load());  // waiting for the first
  first.commit();
  second.join();
  EXPECT_EQ(secondResult, "20261205은(는) 이미 영업회계 마감되었습니다.");
  EXPECT_EQ(figures(), kClosedFigures);
}

// Place 1001 has POS sales and additional sales: two rows, one closing flag. Unchecking one
// row's box unchecks the other, the save stores "N" and the grid shows it.
TEST_P(Kei010, APlacesTwoRowsShareOneClosingFlag) {
  open();
  search(kDay);
  ASSERT_EQ(rows(screen->rgrMaechul), "1001|콘도|Y|5500|Y / 1001|콘도|Y|3300|Y / 2001|스키샵|Y|22000|Y");
  screen->rgrMaechul->setCurrentCell(1, 4);
  screen->rgrMaechul->view()->setFocus();
  QTest::keyClick(screen->rgrMaechul->view(), Qt::Key_Space);
  EXPECT_EQ(rows(screen->rgrMaechul), "1001|콘도|Y|5500|N / 1001|콘도|Y|3300|N / 2001|스키샵|Y|22000|Y");
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "'영업장 마감저장' 작업을 진행하시겠습니까?");  // no error box
  // The grid shows what was stored: the day cannot be closed with a place unchecked.
  EXPECT_EQ(screen->Message(), "영업장의 '마감여부'가 모두 체크되어야 영업회계 마감이 가능합니다.");
  EXPECT_EQ(table("SELECT UPJANG_CODE, CLOSE_YN FROM KE020MS WHERE SALE_DATE = :D ORDER BY UPJANG_CODE"),
            (QStringList{"1001|N", "2001|Y"}));
  EXPECT_EQ(rows(screen->rgrMaechul), "1001|콘도|Y|5500|N / 1001|콘도|Y|3300|N / 2001|스키샵|Y|22000|Y");

  // Rows of one place that disagree (set from code) are refused, nothing stored.
  screen->rgrMaechul->setCell(0, 4, "Y");
  screen->DataChanged = true;
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "한 영업장(1001)의 마감여부가 서로 다르게 체크되었습니다.");
  EXPECT_EQ(table("SELECT CLOSE_YN FROM KE020MS WHERE SALE_DATE = :D AND UPJANG_CODE = '1001'"), QStringList{"N"});
}

// Another desk unchecks place 2001 after this desk's search; this desk then unchecks 1001 and
// saves: the save would put back 2001's flag as it was read, so it is refused and stores nothing.
TEST_P(Kei010, AFlagSaveKeepsAPlaceAnotherDeskChangedSinceTheSearch) {
  open();
  search(kDay);
  ASSERT_EQ(rows(screen->rgrMaechul), "1001|콘도|Y|5500|Y / 1001|콘도|Y|3300|Y / 2001|스키샵|Y|22000|Y");
  fx.exec("UPDATE KE020MS SET CLOSE_YN = 'N' WHERE SALE_DATE = :D AND UPJANG_CODE = '2001'", {{"D", kDay}});
  screen->rgrMaechul->setCurrentCell(0, 4);
  screen->rgrMaechul->view()->setFocus();
  QTest::keyClick(screen->rgrMaechul->view(), Qt::Key_Space);
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(),
            "데이타 저장 중 오류가 발생되었습니다.\r\r다른 곳에서 먼저 변경된 자료입니다. 다시 조회한 후 처리하세요.");
  EXPECT_EQ(table("SELECT UPJANG_CODE, CLOSE_YN FROM KE020MS WHERE SALE_DATE = :D ORDER BY UPJANG_CODE"),
            (QStringList{"1001|Y", "2001|N"}));
  // Searched again, the save goes through with what both desks chose.
  search(kDay);
  screen->rgrMaechul->setCurrentCell(0, 4);
  screen->rgrMaechul->view()->setFocus();
  QTest::keyClick(screen->rgrMaechul->view(), Qt::Key_Space);
  screen->bbtSave->click();
  EXPECT_EQ(table("SELECT UPJANG_CODE, CLOSE_YN FROM KE020MS WHERE SALE_DATE = :D ORDER BY UPJANG_CODE"),
            (QStringList{"1001|N", "2001|N"}));
}

// A desk posts bills of place 3001 (a sale line and its cash line, one transaction each) while
// the office closes and cancels the day twenty times: every closing stores the place's sales and
// collections of one moment, equal to each other.
TEST_P(Kei010, ClosingsWhileADeskPostsBillsAgreeWithOneMoment) {
  QString source = fx.testDb().dataSource();
  if (GetParam() == TestBackend::Postgres)
    source += " options=-csearch_path=" + fx.scalar("SELECT current_schema()") + ",public";
  fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, SAUP_CODE2, SAUP_CODE3) VALUES ('3001', '매점', '3030', '303001')");
  fx.exec("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES (:D, '3001', 'Y')", {{"D", kDay}});
  std::atomic<bool> stop{false};
  std::atomic<int> posted{0};
  QString posterError;
  std::thread desk([&] {
    zelu::db::DbConnection db("desk");
    db.setDataSource(source);
    db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"));
    if (!db.open(&posterError)) return;
    try {
      for (int bill = 1000; !stop; ++bill) {
        zelu::db::DbTransaction tx(db);
        zelu::db::SqlQuery q(db);
        const QVariantMap v{{"D", kDay}, {"B", QString::number(bill)}};
        q.run("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT) "
              "VALUES (:D, '3001', '02', :B, 1, 'Y', 1000)", v);
        q.run("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
              "VALUES (:D, '3001', '02', :B, 'Y', '110', 1, 1000)", v);
        tx.commit();
        ++posted;
        // A desk posts a bill now and then; without a pause SQLite's writer lock would pass
        // from one bill straight to the next and never let the office in.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
      }
    } catch (const zelu::db::DbError& e) {
      posterError = e.message();
    }
  });
  const auto joinDesk = qScopeGuard([&] {
    stop = true;
    if (desk.joinable()) desk.join();
  });
  LoginEmpNo = "APR01";
  open();
  QStringList disagreeing;
  int closings = 0;
  for (int round = 0; round < 20; ++round) {
    search(kDay);
    screen->bbtCloseSale->click();
    if (IsDayClosed(kDay)) {
      ++closings;
      const QString sales = fx.scalar("SELECT SALE_AMT FROM KF060MS WHERE SALE_DATE = :D AND UPJANG_CODE = '3001'", {{"D", kDay}});
      const QString taken = fx.scalar("SELECT TOTAL_AMT FROM KF070MS WHERE SALE_DATE = :D AND GUBUN3 = '303001'", {{"D", kDay}});
      if (sales != taken) disagreeing << sales + " / " + taken;
    }
    screen->bbtCancelClose->click();
    EXPECT_FALSE(IsDayClosed(kDay)) << fx.messages.lastText().toStdString();
  }
  stop = true;
  desk.join();
  EXPECT_EQ(closings, 20) << fx.messages.lastText().toStdString();
  EXPECT_EQ(disagreeing, QStringList{});
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(posterError, "");
  EXPECT_GT(posted.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, Kei010, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
