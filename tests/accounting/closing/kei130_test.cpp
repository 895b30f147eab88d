// The deposit-refund outlet screen driven as the office drives it, on a three-week fixture of
// business place "9005" (today 21 December 2026), on both backends.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <thread>

#include "accounting/closing/kei010.h"
#include "accounting/closing/kei130.h"
#include "accounting/closing/kei130_procs.h"
#include "platform/core/appclock.h"
#include "platform/db/storedproc.h"
#include "platform/grid/gridmodel.h"
#include "platform/office/desktop.h"
#include "shell/createform.h"
#include "shell/closedday.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/procrefusal.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class Kei130 : public ::testing::TestWithParam<TestBackend> {
 protected:
  Kei130() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    for (QDate d(2026, 11, 1); d <= QDate(2026, 12, 31); d = d.addDays(1))
      fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:D, :Y)",
              {{"D", d.toString("yyyyMMdd")}, {"Y", QString::number(d.dayOfWeek() % 7 + 1)}});
    // Sales: POS "82" counts in the deposit total only; other places and days before the
    // period count nowhere.
    sale("20261130", "01", 50);
    sale("20261201", "01", 10);
    sale("20261201", "82", 2);
    sale("20261203", "01", 5);
    sale("20261201", "01", 100, "5001");
    // Refunds: a cancel counts -1.
    refund("20261130", "Y", 1000);
    refund("20261203", "Y", 1000);
    refund("20261203", "Y", 1000);
    refund("20261203", "N", -1000);
    refund("20261210", "Y", 1000);
    // Machine closings: the counter machine "9" counts as refunds of its sales day, back to
    // 120 days before the date from (3 August for 1 December).
    closing("20260802", "9", "20260802", 8, 8000, 8000);
    closing("20260803", "9", "20260803", 4, 4000, 4000);
    closing("20261203", "9", "20261204", 2, 2000, 2500);
    closing("20261205", "1", "20261206", 7, 7000, 9000);
    closing("20261207", "9", "20261208", 3, 3000, 3000);
    // Payments to the outlet: cash, an advance, a card line (not counted), one before.
    payment("20261210", "0001", "110", -5000, "A");
    payment("20261210", "0002", "112", -2000, "B");
    payment("20261210", "0003", "130", -900, "C");
    payment("20261130", "0001", "110", -9999, "old");
  }
  void TearDown() override {
    tester.reset();
    screen.reset();
  }

  void sale(const char* date, const char* pos, int qty, const char* place = "9005") {
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_QTY, SALE_AMT) "
            "VALUES (:D, :U, :P, '0001', 1, 'Y', :Q, :A)",
            {{"D", date}, {"U", place}, {"P", pos}, {"Q", qty}, {"A", qty * 1000}});
  }
  void refund(const char* date, const char* saleYn, qint64 amount) {
    fx.exec("INSERT INTO IA050MS (RETURN_DATE, RETURN_NO, SALE_YN, RETURN_AMT) VALUES (:D, :N, :Y, :A)",
            {{"D", date}, {"N", QString::number(++refundNo_)}, {"Y", saleYn}, {"A", amount}});
  }
  void closing(const char* saleDate, const char* device, const char* ipgoDate, int cnt, qint64 confirmAmt,
               qint64 deposit) {
    fx.exec("INSERT INTO IA050DT (SALE_DATE, DEVICE_ID, IPGO_DATE, CONFIRM_CNT, CONFIRM_AMT, DEPOSIT_AMOUNT) "
            "VALUES (:S, :DV, :I, :C, :A, :DP)",
            {{"S", saleDate}, {"DV", device}, {"I", ipgoDate}, {"C", cnt}, {"A", confirmAmt}, {"DP", deposit}});
  }
  void payment(const char* date, const char* bill, const char* payCode, qint64 amount, const char* remarks) {
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, "
            "REMARKS) VALUES (:D, '9005', '82', :B, 'Y', :P, 1, :A, :R)",
            {{"D", date}, {"B", bill}, {"P", payCode}, {"A", amount}, {"R", remarks}});
  }

  void open() {
    screen.reset(static_cast<TfrmKEI130*>(ScreenFactory::createProgram("KEI130")));
    ASSERT_NE(screen, nullptr);
    screen->resize(1024, 700);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    tester = std::make_unique<QAbstractItemModelTester>(screen->rgrGrid->gridModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  void search(const QString& from, const QString& to) {
    screen->med_BEGIN->setText(from);
    screen->med_END->setText(to);
    screen->bbtSearch->click();
  }
  // The fifteen cells of the row of a day, "|"-joined.
  QString day(const QString& date) const {
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r)
      if (screen->rgrGrid->cell(r, 0) == date) {
        QStringList cells;
        for (int c = 1; c < 15; ++c) cells << screen->rgrGrid->cell(r, c);
        return cells.join('|');
      }
    return "<no row>";
  }
  int rowOf(const QString& date) const {
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r)
      if (screen->rgrGrid->cell(r, 0) == date) return r;
    return -1;
  }
  void doubleClick(const QString& date) {
    const int r = rowOf(date);
    ASSERT_GE(r, 0);
    screen->rgrGrid->setCurrentCell(r, 0);
    emit screen->rgrGrid->view()->doubleClicked(screen->rgrGrid->gridModel()->index(r, 0));
  }
  // The clerk pays `amount` on a day of the list, from its row.
  void payOnScreen(const QString& date, const char* amount) {
    doubleClick(date);
    ASSERT_EQ(screen->edt_MagamDate->Text(), date);
    screen->edt_ConfrimAmt->setFocus();
    screen->edt_ConfrimAmt->selectAll();
    QTest::keyClicks(screen->edt_ConfrimAmt, amount);
    screen->bbt_Menu_Save->click();
  }
  QStringList stored(const char* date) {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT BILL_NO, PAY_CODE, PAY_SEQ, SALE_YN, SALE_AMT, REMARKS, U_EMP_NO FROM IA020MS "
          "WHERE SALE_DATE = :D AND UPJANG_CODE = '9005' AND POS_NO = '82' ORDER BY BILL_NO",
          {{"D", date}});
    QStringList rows;
    while (q.next()) {
      QStringList cells;
      for (int c = 0; c < 7; ++c) cells << q.str(c);
      rows << cells.join('|');
    }
    return rows;
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKEI130> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
  int refundNo_ = 0;
};

TEST_P(Kei130, ShowPicksTheFirstTakingsDayAndTheListComputesEachColumnPerDay) {
  // The period starts on the first day within 150 days with a positive ski-house total.
  fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
          "VALUES ('20260720', '5001', '01', '1', 'Y', '110', 1, 500), ('20260901', '5001', '01', '1', 'Y', '110', 1, 100), "
          "('20260901', '5001', '01', '2', 'Y', '110', 1, -100), ('20261001', '5001', '01', '1', 'Y', '110', 1, 500)");
  // The outlet's own cash takings at its counter (POS "01") are no payment to it: the 10th's
  // 지급금액 stays -5,000 + -2,000 = -7,000 and 미지급 17,000 - 7,000 = 10,000.
  fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
          "VALUES ('20261210', '9005', '01', '0001', 'Y', '110', 1, 3000)");
  open();
  EXPECT_EQ(screen->med_BEGIN->Text(), "20261001");
  EXPECT_EQ(screen->med_END->Text(), "20261221");

  search("20261201", "20261221");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 21);
  EXPECT_FALSE(screen->panConfirmSave->isVisible());
  // QTY|SALE_SUM|RETURN_QTY|RETURN_QTY_SUM|RETURN_AMT|RETURN_AMT_SUM|MAGAM_QTY|MAGAM_QTY_SUM|
  // MAGAM_AMT|MAGAM_AMT_SUM|JIBUL_AMT|JIBUL_AMT_SUM|REMAIN_RETURN_AMT|REMARKS
  const std::pair<const char*, const char*> expected[] = {
      // The counter machine's rows of 3 August count before the period's first refund.
      {"20261201", "10|12000||4||-4000|||||||12000|"},
      {"20261202", "|12000||4||-4000|||||||12000|"},
      {"20261203", "5|17000|3|7|-1000|-5000|||||||17000|"},
      {"20261204", "|17000||7||-5000|2|2|500|500|||17000|"},
      {"20261206", "|17000||7||-5000|7|9|2000|2500|||17000|"},
      // IA050DT has the 7th's counter rows, IA050MS none: refunds empty, totals go on.
      {"20261207", "|17000||10||-8000|||||||17000|"},
      {"20261208", "|17000||10||-8000|3|12|0|2500|||17000|"},
      {"20261210", "|17000|1|11|1000|-7000|||||-7000|-7000|10000|B"},
      {"20261211", "|17000||11||-7000|||||||10000|"},
  };
  for (const auto& [date, cells] : expected) EXPECT_EQ(day(date).toStdString(), cells) << date;

  // From the 3rd: the running totals restart, and the counter rows of 3 August fall outside
  // the 120 days.
  screen->bbtCancel->click();
  search("20261203", "20261210");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 8);
  EXPECT_EQ(day("20261203").toStdString(), "5|5000|3|3|-1000|-1000|||||||5000|");
  EXPECT_EQ(day("20261210").toStdString(), "|5000|1|7|1000|-3000|||||-7000|-7000|-2000|B");

  // Colours: shaded sales and closing columns, payments in blue only when above 0.
  zelu::grid::CellStyle style;
  const int r = rowOf("20261210");
  for (int c : {0, 2, 7, 10, 13}) {
    screen->GridDrawCell(r, c, style);
    EXPECT_EQ(style.background, QColor(0xD7, 0xE4, 0xF2)) << c;
  }
  for (int c : {3, 6, 11, 14}) {
    screen->GridDrawCell(r, c, style);
    EXPECT_EQ(style.background, QColor(Qt::white)) << c;
  }
  style = {};
  screen->GridDrawCell(r, 11, style);
  EXPECT_FALSE(style.foreground.isValid());  // paid out: negative
  // A returned payment (positive) is written in blue, in both payment columns.
  screen->rgrGrid->setCell(r, 11, 500);
  for (int c : {11, 12}) {
    style = {};
    screen->GridDrawCell(r, c, style);
    EXPECT_EQ(style.foreground, QColor(Qt::blue)) << c;
  }
}

// A part without rows yet counts 0 in the running and final sums: from the 7th there is no
// sale and no IA050MS refund until the 10th, yet the counter machine's refunds (the 7th's and,
// within 120 days before, the 3rd's) and the payments count from the first day. A closing of
// the 9th without its confirmed amount still counts its deposit.
TEST_P(Kei130, PartsWithoutRowsCountZeroInTheSums) {
  fx.exec("INSERT INTO IA050DT (SALE_DATE, DEVICE_ID, IPGO_DATE, CONFIRM_CNT, CONFIRM_AMT, DEPOSIT_AMOUNT) "
          "VALUES ('20261209', '1', '20261209', 1, NULL, 1000)");
  open();
  search("20261207", "20261211");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 5);
  const std::pair<const char*, const char*> expected[] = {
      {"20261207", "|0||5||-5000|||||||0|"},
      {"20261208", "|0||5||-5000|3|3|0|0|||0|"},
      {"20261209", "|0||5||-5000|1|4|1000|1000|||0|"},
      {"20261210", "|0|1|6|1000|-4000|||||-7000|-7000|-7000|B"},
      {"20261211", "|0||6||-4000|||||||-7000|"},
  };
  for (const auto& [date, cells] : expected) EXPECT_EQ(day(date).toStdString(), cells) << date;
}

TEST_P(Kei130, APaymentIsStoredNegatedUnderAFreshBillAndAdvancesStayOffThePanel) {
  open();
  search("20261201", "20261221");
  doubleClick("20261210");
  ASSERT_TRUE(screen->panConfirmSave->isVisible());
  EXPECT_EQ(screen->edt_MagamDate->Text(), "20261210");
  ASSERT_EQ(screen->rgrIpgumSearch->rowCount(), 1);  // cash only
  EXPECT_EQ(screen->rgrIpgumSearch->cell(0, 1), "0001");
  EXPECT_EQ(screen->rgrIpgumSearch->cell(0, 2), "-5000");

  // Nothing typed: refused, nothing written.
  screen->bbt_Menu_Save->click();
  EXPECT_EQ(fx.messages.lastText(), "입력된 금액이 없습니다. 확인바랍니다.");
  EXPECT_EQ(stored("20261210").size(), 3);

  screen->edt_ConfrimAmt->setFocus();
  screen->edt_ConfrimAmt->selectAll();
  QTest::keyClicks(screen->edt_ConfrimAmt, "-3000");
  EXPECT_EQ(screen->edt_ConfrimAmt->Value(), 3000);
  EXPECT_EQ(screen->edt_ConfrimAmt->text(), "3000");
  screen->edt_Remarks->setText("환급소 지급");
  screen->bbt_Menu_Save->click();
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(stored("20261210"), (QStringList{"0001|110|1|Y|-5000|A|", "0002|112|1|Y|-2000|B|",
                                             "0003|130|1|Y|-900|C|", "0004|110|1|Y|-3000|환급소 지급|DEMO01"}));
  EXPECT_FALSE(screen->panConfirmSave->isVisible());
  EXPECT_EQ(screen->edt_ConfrimAmt->Value(), 0);
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  EXPECT_EQ(day("20261210").toStdString(), "|17000|1|11|1000|-7000|||||-10000|-10000|7000|환급소 지급");

  // An advance ("전도금") goes in as "112": counted in the list, not on the panel.
  doubleClick("20261210");
  screen->edt_ConfrimAmt->setValue(1000);
  screen->chk_OtherCash->setChecked(true);
  screen->bbt_Menu_Save->click();
  EXPECT_EQ(stored("20261210").last(), "0005|112|1|Y|-1000||DEMO01");
  EXPECT_EQ(day("20261210").section('|', 10, 10), "-11000");
  doubleClick("20261210");
  EXPECT_EQ(screen->rgrIpgumSearch->rowCount(), 2);

  // A failing write: rolled back, the message after it, the panel keeps what was typed.
  zelu::db::ProcRegistry::add("PR_KEI130_01", [](zelu::db::DbConnection& db, zelu::db::ProcParams&) {
    zelu::db::SqlQuery q(db);
    q.run("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ) "
          "VALUES ('20261210', '9005', '82', '9999', 'Y', '110', 1)");
    throw zelu::db::DbError("disk full");
  });
  screen->edt_ConfrimAmt->setValue(700);
  screen->bbt_Menu_Save->click();
  RegisterScreensUnderTest();
  EXPECT_EQ(fx.messages.lastText(), "자료를 저장하지 못했습니다.\r\r에러내용:\rdisk full");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(stored("20261210").size(), 5);
  EXPECT_TRUE(screen->panConfirmSave->isVisible());
  EXPECT_EQ(screen->edt_ConfrimAmt->Value(), 700);

  // 취소 closes the panel and empties it.
  screen->bbt_Menu_Cancel->click();
  EXPECT_FALSE(screen->panConfirmSave->isVisible());
  EXPECT_EQ(screen->edt_ConfrimAmt->Value(), 0);
}

TEST_P(Kei130, ExcelWritesTheGridOrShowsTheExportsRefusal) {
  open();
  search("20261201", "20261207");
  QString offered;
  std::optional<QString> answer;
  const auto previousSave = zelu::office::setSaveDialogHandler([&](const QString& preset, const QString&) {
    offered = preset;
    return answer;
  });
  QStringList opened;
  const auto previousOpen = zelu::office::setOpenDocumentHandler([&](const QString& path) {
    opened << path;
    return true;
  });
  screen->bbtExcel->click();
  EXPECT_EQ(fx.messages.lastText(), "저장할 파일 이름을 지정하지 않았습니다.");
  EXPECT_TRUE(offered.contains("KEI130")) << offered.toStdString();

  answer = fx.testDb().folder() + "/outlet.xls";
  fx.messages.clear();
  screen->bbtExcel->click();
  zelu::office::setSaveDialogHandler(previousSave);
  zelu::office::setOpenDocumentHandler(previousOpen);
  EXPECT_EQ(fx.messages.lastText(), "저장한 Excel 파일을 불러올까요?");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(QFileInfo(opened[0]).size() > 0);
}

// Desks paying out at once on the same day never share a bill number.
TEST_P(Kei130, PaymentsSavedAtOnceGetDifferentBillNumbers) {
  QString source = fx.testDb().dataSource();
  if (GetParam() == TestBackend::Postgres)
    source += " options=-csearch_path=" + fx.scalar("SELECT current_schema()") + ",public";
  constexpr int kDesks = 3, kEach = 5;
  std::atomic<int> failures{0};
  std::vector<std::thread> desks;
  for (int desk = 0; desk < kDesks; ++desk)
    desks.emplace_back([&, desk] {
      zelu::db::DbConnection db(QStringLiteral("outlet%1").arg(desk));
      db.setDataSource(source);
      db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"));
      if (!db.open()) {
        ++failures;
        return;
      }
      zelu::db::StoredProc proc(db, "PR_KEI130_01");
      for (int i = 0; i < kEach; ++i) {
        try {
          zelu::db::DbTransaction tx(db);
          for (const auto& [name, value] : {std::pair{"ACASH_CODE", "110"}, {"ASALE_DATE", "20261215"},
                                            {"ASALE_AMT", "1000"}, {"AREMARKS", ""}, {"AU_EMP_NO", "DEMO01"},
                                            {"AU_IP", "10.0.0.1"}})
            proc.setParam(name, value);
          proc.exec();
          tx.commit();
        } catch (const zelu::db::DbError&) {
          ++failures;
        }
      }
    });
  for (std::thread& t : desks) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT BILL_NO) || '/' || MAX(BILL_NO) FROM IA020MS "
                      "WHERE SALE_DATE = '20261215'"),
            "15/15/0015");
}

// The procedure on its own refuses a payment dated after the business date (today, the 21st),
// on no calendar day or on a closed day, a pay code that is no payment to the outlet, and an
// amount of 0 or below: nothing is written.
TEST_P(Kei130, TheProcedureRefusesADayItMayNotPayOnAndAnotherPayCode) {
  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261218', 'Y')");
  const QString closed = kClosedDayText + QStringLiteral(" (마감일자 2026-12-18)\r") +
                         QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
  struct Case {
    const char* day;
    const char* payCode;
    QString refusal;
    const char* amount = "3000";
  };
  const Case cases[] = {
      {"20261219", "110", "지급금액(-3000)은 0보다 커야 합니다.", "-3000"},
      {"20261219", "112", "지급금액(0)은 0보다 커야 합니다.", "0"},
      {"20261231", "110", "지급일자(2026-12-31)가 업무일자(2026-12-21) 이후입니다. 업무일자까지의 날짜로 입력하십시오."},
      {"20270115", "112", "지급일자(2027-01-15)가 업무일자(2026-12-21) 이후입니다. 업무일자까지의 날짜로 입력하십시오."},
      {"20261345", "110", "지급일자이(가) 날짜가 아닙니다 (20261345)."},
      {"20260230", "110", "지급일자이(가) 날짜가 아닙니다 (20260230)."},
      {"", "110", "지급일자이(가) 없습니다."},
      {"20261218", "110", closed},
      {"20261219", "130", "지급 구분(130)은 현금(110)이나 전도금(112)이어야 합니다."},
  };
  const QString before = fx.scalar("SELECT COUNT(*) FROM IA020MS");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.day) + "/" + c.payCode);
    zelu::db::ProcParams params;
    for (const auto& [name, value] : {std::pair{"ACASH_CODE", c.payCode}, {"ASALE_DATE", c.day}, {"ASALE_AMT", c.amount},
                                      {"AREMARKS", ""}, {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
      params.setValue(name, value);
    EXPECT_EQ(zelu::test::RefusalOf(fx.db(), PR_KEI130_01, params).toStdString(), c.refusal.toStdString());
  }
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM IA020MS"), before);
}

// The screen says it before the save: a day after the business date chosen from a list that
// reaches past it.
TEST_P(Kei130, APaymentAfterTheBusinessDateIsRefusedOnTheScreen) {
  for (QDate d(2027, 1, 1); d <= QDate(2027, 1, 31); d = d.addDays(1))
    fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:D, '1')", {{"D", d.toString("yyyyMMdd")}});
  open();
  search("20261201", "20270131");
  for (const char* day : {"20261231", "20270115"}) {
    SCOPED_TRACE(day);
    fx.messages.clear();
    payOnScreen(day, "3000");
    EXPECT_TRUE(fx.messages.lastText().contains(QStringLiteral("업무일자(2026-12-21) 이후입니다")))
        << fx.messages.lastText().toStdString();
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_TRUE(stored(day).isEmpty());
    EXPECT_TRUE(screen->panConfirmSave->isVisible());
    screen->bbt_Menu_Cancel->click();
  }
  // Today itself is paid.
  payOnScreen("20261221", "3000");
  EXPECT_EQ(stored("20261221"), QStringList{"0001|110|1|Y|-3000||DEMO01"});
}

// Paying the outlet is neither a sale nor takings: a day whose sales (10,000) equal its takings
// (10,000) stays balanced after a payment of 3,000 to the outlet, before and after its closing,
// and its closed collections hold the takings only; the slip can be made.
TEST_P(Kei130, AnOutletPaymentLeavesTheDayBalancedThroughItsClosing) {
  fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, SAUP_CODE2, SAUP_CODE3) VALUES "
          "('1001', '콘도', '1010', '101001'), ('9005', '보증금 환급소', '9090', '909001')");
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM5) VALUES ('Z0016', '110', '현금', 'CASH'), "
          "('Z0016', '112', '전도금', NULL)");
  fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261217', 'Y')");
  fx.exec("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES ('20261218', '1001', 'Y')");
  fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT, NET_AMT, VAT_AMT) "
          "VALUES ('20261218', '1001', '01', '0001', 1, 'Y', 10000, 9091, 909)");
  fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
          "VALUES ('20261218', '1001', '01', '0001', 'Y', '110', 1, 10000)");
  fx.writeIni("[CONFIG]\nCLOSE_APPROVER_EMP_NO=APR01\n");
  open();
  search("20261201", "20261221");
  payOnScreen("20261218", "3000");
  payOnScreen("20261218", "500");
  doubleClick("20261218");
  screen->chk_OtherCash->setChecked(true);
  screen->edt_ConfrimAmt->setValue(700);
  screen->bbt_Menu_Save->click();
  ASSERT_EQ(stored("20261218").size(), 3);
  EXPECT_EQ(day("20261218").section('|', 10, 10), "-4200");

  std::unique_ptr<TfrmKEI010> closing(static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
  ASSERT_NE(closing, nullptr);
  closing->resize(1024, 700);
  closing->show();
  const auto balanced = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(closing->nlbMaechul->Value(), 10000);
    EXPECT_EQ(closing->nlbIpgum->Value(), 10000);
    EXPECT_NE(closing->Message(), "판매계와 입금계가 일치하지 않습니다.");
  };
  closing->medSaleDate->setText("20261218");
  closing->bbtSearch->click();
  balanced("open");
  closing->bbtCloseSale->click();
  ASSERT_TRUE(IsDayClosed("20261218")) << fx.messages.lastText().toStdString();
  balanced("closed");
  EXPECT_FALSE(closing->bbtMakeSlip->testAttribute(Qt::WA_ForceDisabled));
  EXPECT_EQ(fx.scalar("SELECT CAST(SUM(TOTAL_AMT) AS BIGINT) || '/' || CAST(SUM(CASH_AMT) AS BIGINT) FROM KF070MS "
                      "WHERE SALE_DATE = '20261218'"),
            "10000/10000");
}

INSTANTIATE_TEST_SUITE_P(Backends, Kei130, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace

