// The card reconciliation against network approvals, driven as the office drives it, on a fixture
// of 1-3 December 2026 (today the 4th) with matches, gaps on both sides, two card payments of one
// bill, an ambiguous pair, a full and a partial cancellation; on both backends.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QProgressBar>

#include "accounting/cards/kai043.h"
#include "accounting/cards/kas041.h"
#include "platform/core/appclock.h"
#include "platform/grid/gridmodel.h"
#include "platform/db/storedproc.h"
#include "shell/screenfactory.h"
#include "tests/accounting/cards/cardofficefixture.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class Kai043 : public CardOfficeTest {
 protected:
  void SetUp() override {
    CardOfficeTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('3010', '스키 렌탈', 'Y'), "
            "('5057', '시즌권', 'Y')");
    // 1001: a unique match, an own 30,000 against a network 50,000, an ambiguous pair.
    own("20261201", "1001", "0001", "Y", 1, 50000, "1111222233334444", "10000001");
    net("20261201", "10000001", "1111-22**-****-4444", 50000);
    own("20261201", "1001", "0002", "Y", 1, 30000, "1111222233335555", "10000002");
    net("20261201", "10000002", "1111-22**-****-5555", 50000);
    own("20261201", "1001", "0004", "Y", 1, 10000, "9999000000008888", "10000005");
    own("20261201", "1001", "0005", "Y", 1, 10000, "9999000000008888", "10000005");
    net("20261201", "10000005", "9999-00**-****-8888", 10000);
    // 3010: two card payments of one bill, and an own approval the network lacks.
    own("20261202", "3010", "0003", "Y", 1, 20000, "2222000000006666", "10000003");
    own("20261202", "3010", "0003", "Y", 2, 15000, "3333000000007777", "10000004");
    net("20261202", "10000003", "2222-00**-****-6666", 20000);
    net("20261202", "10000004", "3333-00**-****-7777", 15000);
    own("20261202", "3010", "0008", "Y", 1, 12000, "4444000000001212", "10000008");
    // 5057: a full cancellation on both sides, a partial one the network alone has.
    own("20261202", "5057", "0006", "Y", 1, 40000, "5555000000009999", "10000006");
    own("20261202", "5057", "0006", "N", 1, -40000, "5555000000009999", "20000006", "20261202", "10000006");
    net("20261202", "10000006", "5555-00**-****-9999", 40000);
    net("20261202", "10000006", "5555-00**-****-9999", -40000, "N");
    own("20261203", "5057", "0007", "Y", 1, 60000, "6666000000001313", "10000007");
    net("20261203", "10000007", "6666-00**-****-1313", 60000);
    net("20261203", "10000007", "6666-00**-****-1313", -20000, "N");
    // The network alone.
    net("20261203", "10000009", "5555-66**-****-8888", 25000);
  }
  void TearDown() override {
    testers.clear();
    screen.reset();
  }

  void own(const char* date, const char* place, const char* bill, const char* saleYn, int paySeq, qint64 amount,
           const char* card, const char* agreeNo, const char* orgDate = nullptr, const char* orgNo = nullptr) {
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, CARD_NO, "
            "AGREE_NO, AGREE_DATE, ORG_AGREE_DATE, ORG_AGREE_NO, CARD_COMPANY_CODE) "
            "VALUES (:D, :U, '01', :B, :Y, :S, :A, FN_ZA010MS_03(:C), :N, :D, :OD, :ON, '01')",
            {{"D", date}, {"U", place}, {"B", bill}, {"Y", saleYn}, {"S", paySeq}, {"A", amount}, {"C", card},
             {"N", agreeNo}, {"OD", orgDate ? QString(orgDate) : QString()}, {"ON", orgNo ? QString(orgNo) : QString()}});
  }
  void net(const char* date, const char* agreeNo, const char* card, qint64 amount, const char* cancelYn = "Y") {
    fx.exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, CANCEL_YN, CARD_COMPANY_NAME) "
            "VALUES (:D, :N, :C, :A, :Y, 'BC')",
            {{"D", date}, {"N", agreeNo}, {"C", card}, {"A", amount}, {"Y", cancelYn}});
  }
  // Every network row as "approval no|amount|sale date|place|bill|sale flag|sale amount|compare date".
  QStringList networkRows() {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT AGREE_NO, AGREE_AMT, SALE_DATE, UPJANG_CODE, BILL_NO, SALE_YN, SALE_AMT, COMPARE_DATE, REMARKS "
          "FROM KA040MS ORDER BY AGREE_NO, AGREE_AMT DESC, SALE_DATE");
    QStringList rows;
    while (q.next()) {
      QStringList cells;
      for (int c = 0; c < 9; ++c) cells << q.str(c);
      rows << cells.join('|');
    }
    return rows;
  }

  void open() {
    screen.reset(static_cast<TfrmKAI043*>(ScreenFactory::createProgram("KAI043")));
    ASSERT_NE(screen, nullptr);
    screen->resize(1024, 700);
    screen->show();
    for (auto* grid : {screen->rgrGrid, screen->RealGrid1, screen->RealGrid2})
      testers.push_back(std::make_unique<QAbstractItemModelTester>(
          grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::Warning));
    screen->med_sale_date_from->setText("20261201");
    screen->med_sale_date_to->setText("20261203");
  }
  static QStringList rows(zelu::grid::Grid* grid, std::initializer_list<int> cols) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c : cols) cells << grid->cell(r, c);
      out << cells.join('|');
    }
    return out;
  }
  QStringList ownSide() { return rows(screen->RealGrid1, {0, 1, 5, 6, 7, 8, 9}); }
  QStringList networkSide() {
    QStringList out = rows(screen->RealGrid2, {0, 1, 3, 5});
    out.sort();
    return out;
  }
  void doubleClick(zelu::grid::Grid* grid, int row) {
    grid->setCurrentCell(row, 0);
    emit grid->view()->doubleClicked(grid->gridModel()->index(row, 0));
  }
  int rowWith(zelu::grid::Grid* grid, int col, const QString& text) {
    for (int r = 0; r < grid->rowCount(); ++r)
      if (grid->cell(r, col) == text) return r;
    return -1;
  }

  std::unique_ptr<TfrmKAI043> screen;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_P(Kai043, TheComparisonMatchesSingleCandidatesOnlyAndASecondRunChangesNothing) {
  compare();
  const QStringList after = networkRows();
  EXPECT_EQ(after, (QStringList{
                       "10000001|50000|20261201|1001|0001|Y|50000|20261204|",
                       "10000002|50000||||||20261204|",
                       "10000003|20000|20261202|3010|0003|Y|20000|20261204|",
                       "10000004|15000|20261202|3010|0003|Y|15000|20261204|",
                       // Two own rows fit: left for the panel.
                       "10000005|10000||||||20261204|",
                       "10000006|40000|20261202|5057|0006|Y|40000|20261204|",
                       "10000006|-40000|20261202|5057|0006|N|-40000|20261204|",
                       "10000007|60000|20261203|5057|0007|Y|60000|20261204|",
                       "10000007|-20000||||||20261204|",
                       "10000009|25000||||||20261204|",
                   }));
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 4), QTime(16, 0)));
  compare();
  EXPECT_EQ(networkRows(), after);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA040MS WHERE U_DATE > :T",
                      {{"T", QDateTime(QDate(2026, 12, 4), QTime(10, 0))}}),
            "0")
      << "a second run writes no row";
}

// The comparison matches on the last four digits kept beside the protected number: a corrected
// card number moves them along.
TEST_P(Kai043, AComparisonAfterACardCorrectionMatchesOnTheCorrectedNumber) {
  net("20261202", "10000008", "4444-00**-****-3434", 12000);
  compare();
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA040MS WHERE AGREE_NO = '10000008' AND SALE_DATE IS NULL"), "1");
  zelu::db::StoredProc proc(fx.db(), "PR_KAI043_02");
  for (const auto& [name, value] :
       {std::pair{"AGUBUN", "1"}, {"ASALE_DATE", "20261202"}, {"AUPJANG_CODE", "3010"}, {"APOS_NO", "01"},
        {"ABILL_NO", "0008"}, {"ASALE_YN", "Y"}, {"APAY_SEQ", "1"}, {"ACARD_NO", "4444000000003434"},
        {"AAGREE_NO", "10000008"}, {"ASALE_AMT", "12000"}, {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
    proc.setParam(name, value);
  {
    zelu::db::DbTransaction tx(fx.db());
    proc.exec();
    tx.commit();
  }
  EXPECT_EQ(fx.scalar("SELECT CARD_LAST4 FROM IA030MS WHERE BILL_NO = '0008'"), "3434");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM IA030MS WHERE CARD_LAST4 IS NULL OR LENGTH(CARD_LAST4) <> 4"), "0");
  compare();
  EXPECT_EQ(fx.scalar("SELECT BILL_NO || '|' || SALE_AMT FROM KA040MS WHERE AGREE_NO = '10000008'"), "0008|12000");
}

// A manual match stores the amount the pair holds: the own payment's where it is less than the
// network's, else the network's. Another amount sent is refused and nothing is stored.
TEST_P(Kai043, AManualMatchStoresThePairsAmountAndRefusesAnother) {
  const auto match = [&](const char* saleAmt, const char* spare) {
    zelu::db::StoredProc proc(fx.db(), "PR_KAI043_02");
    for (const auto& [name, value] :
         {std::pair{"AGUBUN", "2"}, {"ASALE_DATE", "20261201"}, {"AUPJANG_CODE", "1001"}, {"APOS_NO", "01"},
          {"ABILL_NO", "0002"}, {"ASALE_YN", "Y"}, {"APAY_SEQ", "1"}, {"AAGREE_DATE", "20261201"},
          {"ACARD_NO", "1111-22**-****-5555"}, {"AAGREE_NO", "10000002"}, {"ACANCEL_YN", "Y"}, {"ASALE_AMT", saleAmt},
          {"ASPARE_AMT", spare}, {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
      proc.setParam(name, value);
    try {
      zelu::db::DbTransaction tx(fx.db());
      proc.exec();
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      return e.message();
    }
    return QString();
  };
  const QStringList before = networkRows();
  // An own 30,000 against a network 50,000: neither the network's amount nor a split other than
  // the own payment's is the pair's.
  for (const auto& [saleAmt, spare] : {std::pair{"50000", ""}, {"40000", "10000"}}) {
    EXPECT_TRUE(match(saleAmt, spare).startsWith("승인금액(" + QString(saleAmt) + ")이(가) 결제금액과 KSNET 승인금액 중 작은 금액(30000)과 다릅니다."))
        << saleAmt;
    EXPECT_EQ(networkRows(), before);
  }
  EXPECT_EQ(match("30000", "20000"), "");
  QStringList stored = networkRows().filter(QRegularExpression("^10000002"));
  stored.sort();
  EXPECT_EQ(stored, (QStringList{"10000002|20000|||||||", "10000002|30000|20261201|1001|0002|Y|30000|20261204|"}));
}

// Called by name, a manual match leaves open what the network charged beyond the matched amount
// and is compared today, whatever spare amount and comparison day the call sends.
TEST_P(Kai043, AManualMatchDerivesItsSpareAndDay) {
  own("20261202", "3010", "0021", "Y", 1, 30000, "5555000000002222", "10000021");
  net("20261202", "10000021", "5555-00**-****-2222", 50000);
  zelu::db::ProcParams p;
  for (const auto& [name, value] :
       {std::pair{"AGUBUN", "2"}, {"ASALE_DATE", "20261202"}, {"AUPJANG_CODE", "3010"}, {"APOS_NO", "01"},
        {"ABILL_NO", "0021"}, {"ASALE_YN", "Y"}, {"APAY_SEQ", "1"}, {"AAGREE_DATE", "20261202"},
        {"ACARD_NO", "5555-00**-****-2222"}, {"AAGREE_NO", "10000021"}, {"ACANCEL_YN", "Y"}, {"ASALE_AMT", "30000"},
        {"ASPARE_AMT", "7"}, {"ACOMPARE_DATE", "20261101"}, {"ACARD_COMPANY_CODE", "99"}, {"AREMARKS", "확인"},
        {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
    p.setValue(name, value);
  zelu::db::ProcRegistry::find("PR_KAI043_02")(fx.db(), p);
  QStringList stored = networkRows().filter(QRegularExpression("^10000021"));
  stored.sort();
  EXPECT_EQ(stored, (QStringList{"10000021|20000|||||||", "10000021|30000|20261202|3010|0021|Y|30000|20261204|확인"}));
}

// A month's comparison shows its steps while it runs, each after the work it counts, and the
// panel is gone before the message.
TEST_P(Kai043, AMonthsComparisonShowsItsStepsWhileItRuns) {
  open();
  screen->med_sale_date_to->setText("20261231");
  QStringList seen;
  QObject::connect(screen->panTask->prbTask, &QProgressBar::valueChanged, screen.get(), [&](int value) {
    seen << QString("%1 %2 %3 matched %4")
                .arg(screen->panTask->lblTask->text())
                .arg(value)
                .arg(screen->panTask->isVisible())
                .arg(fx.scalar("SELECT COUNT(*) FROM KA040MS WHERE SALE_DATE IS NOT NULL"));
  });
  fx.messages.answerNext(true);
  screen->bbtCheck->click();
  EXPECT_EQ(seen, (QStringList{"카드자료 비교 중.. (0/3) 0 1 matched 0", "카드자료 비교 중.. (1/3) 1 1 matched 0",
                               "카드자료 비교 중.. (2/3) 2 1 matched 6", "카드자료 비교 중.. (3/3) 3 1 matched 6"}));
  EXPECT_FALSE(screen->panTask->isVisible());
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
}

// The network may send a row twice: both copies find the one own row, so neither is matched.
TEST_P(Kai043, ANetworkRowSentTwiceIsLeftForThePanel) {
  own("20261202", "3010", "0011", "Y", 1, 33000, "5555000000001111", "10000011");
  net("20261202", "10000011", "5555-00**-****-1111", 33000);
  net("20261202", "10000011", "5555-00**-****-1111", 33000);
  compare();
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA040MS WHERE AGREE_NO = '10000011' AND SALE_DATE IS NULL "
                      "AND COMPARE_DATE = '20261204'"),
            "2");
}

TEST_P(Kai043, TheListsShowBothGapsAndTheFiltersKeepFullCancellationsOut) {
  open();
  screen->bbtSearch->click();
  ASSERT_EQ(screen->cdsQuery.rowCount(), 3);
  EXPECT_EQ(rows(screen->rgrGrid, {5, 0, 1, 2, 3, 4}),
            (QStringList{"1001||4|100000||", "3010|스키 렌탈|3|47000||", "5057|시즌권|1|60000||"}));
  EXPECT_EQ(screen->rgrGrid->footerText(0), "3");
  EXPECT_EQ(screen->rgrGrid->footerText(2), "207,000");
  // Before the comparison every own key is open; the full cancellation stays out all the same.
  EXPECT_EQ(screen->RealGrid1->rowCount(), 10);
  EXPECT_EQ(networkSide(), (QStringList{"20261201|10000|10000005|Y", "20261201|50000|10000001|Y",
                                        "20261201|50000|10000002|Y", "20261202|15000|10000004|Y",
                                        "20261202|20000|10000003|Y", "20261203|-20000|10000007|N",
                                        "20261203|25000|10000009|Y", "20261203|60000|10000007|Y"}));
  screen->edt_AgreeAmt2->setText("40000");
  screen->bbt_NiceCardSearch->click();
  EXPECT_EQ(screen->RealGrid2->rowCount(), 0);

  fx.messages.answerNext(true);
  screen->bbtCheck->click();
  EXPECT_EQ(fx.messages.boxes().first().text, "KSNET 승인일자와 비교처리 하시겠습니까?");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  EXPECT_EQ(rows(screen->rgrGrid, {5, 3, 4}), (QStringList{"1001|1|50000", "3010|2|35000", "5057|1|60000"}));
  // Own side: exactly the unmatched bill keys.
  EXPECT_EQ(ownSide(), (QStringList{"2026-12-01|1001|0002|1|30000|1111222233335555|10000002",
                                    "2026-12-01|1001|0004|1|10000|9999000000008888|10000005",
                                    "2026-12-01|1001|0005|1|10000|9999000000008888|10000005",
                                    "2026-12-02|3010|0008|1|12000|4444000000001212|10000008"}));
  EXPECT_EQ(screen->RealGrid1->footerText(7), "62,000");
  EXPECT_EQ(screen->RealGrid1->cell(0, 11), "비씨카드");
  EXPECT_EQ(networkSide(), (QStringList{"20261201|10000|10000005|Y", "20261201|50000|10000002|Y",
                                        "20261203|-20000|10000007|N", "20261203|25000|10000009|Y"}));

  // Filters: the approval number anywhere, the card number at its start, the amount equal.
  const struct {
    const char* card;
    const char* agreeNo;
    const char* amount;
    int expected;
  } filters[] = {{"", "0009", "", 1},  {"", "1000000", "", 4}, {"5555", "", "", 1},     {"8888", "", "", 0},
                 {"", "", "25000", 1}, {"", "", "-20000", 1},  {"", "", "40000", 0},    {"5555-00", "", "", 0}};
  for (const auto& f : filters) {
    screen->edt_CardNo2->setText(f.card);
    screen->edt_AgreeNo2->setText(f.agreeNo);
    screen->edt_AgreeAmt2->setText(f.amount);
    screen->bbt_NiceCardSearch->click();
    EXPECT_EQ(screen->RealGrid2->rowCount(), f.expected) << f.card << "/" << f.agreeNo << "/" << f.amount;
  }
  // Moving in the summary clears the filters and keeps the lists of the whole period.
  screen->rgrGrid->setCurrentCell(2, 0);
  EXPECT_EQ(screen->edt_AgreeAmt2->text(), "");
  EXPECT_EQ(screen->RealGrid1->rowCount(), 4);
  EXPECT_EQ(screen->RealGrid2->rowCount(), 4);

  // Period checks.
  screen->med_sale_date_to->setText("20261130");
  screen->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "발생일자 범위를을(를) 정확히 입력하십시오.");
  screen->med_sale_date_to->setText("20261399");
  screen->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "* 발생일자을(를) 정확히 입력하십시오.");
}

// The network approved 40,000 and cancelled it in full; the point of sale recorded the sale and
// never the cancel. The comparison matches the approval to the sale; the cancellation is the
// 40,000 the card company will never pay: the network list shows it, and the deposit comparison
// sets it beside the sale.
TEST_P(Kai043, ACancellationTheOwnSideLacksIsAGapThoughItsApprovalIsMatched) {
  own("20261203", "1001", "0010", "Y", 1, 40000, "7777000000002020", "10000010");
  net("20261203", "10000010", "7777-00**-****-2020", 40000);
  net("20261203", "10000010", "7777-00**-****-2020", -40000, "N");
  compare();
  open();
  screen->bbtSearch->click();
  const QStringList network = networkSide();
  EXPECT_TRUE(network.contains("20261203|-40000|10000010|N")) << network.join(' ').toStdString();
  EXPECT_FALSE(network.contains("20261203|40000|10000010|Y")) << network.join(' ').toStdString();
  for (const QString& row : ownSide()) EXPECT_FALSE(row.endsWith("|10000010")) << row.toStdString();
  // Filtered to the cancellation's amount alone, it stays.
  screen->edt_AgreeAmt2->setText("-40000");
  screen->bbt_NiceCardSearch->click();
  EXPECT_EQ(rows(screen->RealGrid2, {0, 1, 3, 5}), QStringList{"20261203|-40000|10000010|N"});

  std::unique_ptr<TfrmKAS041> deposits(static_cast<TfrmKAS041*>(ScreenFactory::createProgram("KAS041")));
  ASSERT_NE(deposits, nullptr);
  deposits->resize(1024, 700);
  deposits->show();
  deposits->med_sale_date_from->setText("20261203");
  deposits->med_sale_date_to->setText("20261203");
  deposits->combgu->setCurrentIndex(1);  // 차이부분
  deposits->bbtSearch->click();
  QStringList lines;
  for (int r = 0; r < deposits->rgrGrid->rowCount(); ++r)
    if (deposits->rgrGrid->cell(r, 2) == "10000010")
      lines << deposits->rgrGrid->cell(r, 3) + '/' + deposits->rgrGrid->cell(r, 9);
  EXPECT_EQ(lines, QStringList{"40000/-40000"});
}

// The right-hand lists stay on the searched period whatever is typed in the dates after the
// search: a move in the summary, the network filter and a panel save read the last search.
TEST_P(Kai043, TheListsKeepTheSearchedPeriodWhenADateIsTypedAfterTheSearch) {
  open();
  screen->bbtSearch->click();
  ASSERT_EQ(screen->RealGrid1->rowCount(), 10);
  const QStringList own = ownSide(), network = networkSide();
  ASSERT_EQ(network.size(), 8);
  screen->med_sale_date_from->setText("20261202");
  screen->med_sale_date_to->setText("20261202");
  screen->rgrGrid->setCurrentCell(1, 0);
  EXPECT_EQ(ownSide(), own);
  EXPECT_EQ(networkSide(), network);
  screen->bbt_NiceCardSearch->click();
  EXPECT_EQ(networkSide(), network);
  EXPECT_EQ(screen->cdsQuery.rowCount(), 3);  // the summary of the searched period
}

TEST_P(Kai043, TheMatchingPanelSplitsCorrectsAndRollsBackAKeyWithoutRow) {
  open();
  screen->bbtSearch->click();
  CardMatchPanel& p = *screen->panEachMenu;
  // A network 50,000 against an own 30,000: 30,000 matched, 20,000 left open.
  doubleClick(screen->RealGrid2, rowWith(screen->RealGrid2, 3, "10000002"));
  EXPECT_EQ(p.grbDefault->title(), "[개별 카드 승인정보 매칭]");
  doubleClick(screen->RealGrid1, rowWith(screen->RealGrid1, 9, "10000002"));
  EXPECT_EQ(p.grbDefault->title(), "[개별 카드 승인정보 매칭]");
  EXPECT_EQ(p.lbl_date->text(), "20261201");
  EXPECT_EQ(p.edt_AgreeAmt->text(), "30000");
  EXPECT_EQ(p.edt_AmtSpare->text(), "20000");
  p.Card_Remarks->setText("부분 매칭");
  screen->panEachMenu->bbt_Menu_Save->click();
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  EXPECT_FALSE(p.isVisible());
  QStringList stored = networkRows().filter(QRegularExpression("^10000002"));
  stored.sort();
  EXPECT_EQ(stored, (QStringList{"10000002|20000|||||||", "10000002|30000|20261201|1001|0002|Y|30000|20261204|부분 매칭"}));
  EXPECT_EQ(fx.scalar("SELECT SUM(AGREE_AMT) FROM KA040MS WHERE AGREE_NO = '10000002'"), "50000");
  EXPECT_EQ(rowWith(screen->RealGrid1, 9, "10000002"), -1);
  // The matched bill left the list; its remark did not move onto the bill now in its place.
  EXPECT_EQ(rowWith(screen->RealGrid1, 12, "부분 매칭"), -1);

  // A new match starts with an empty spare amount.
  doubleClick(screen->RealGrid2, rowWith(screen->RealGrid2, 3, "10000009"));
  EXPECT_EQ(p.edt_AmtSpare->text(), "");
  // Its own keys are empty: refused naming the first, nothing stored, the message shown.
  const QStringList before = networkRows();
  screen->panEachMenu->bbt_Menu_Save->click();
  EXPECT_EQ(fx.messages.lastText(), "매출일자이(가) 없습니다.");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(networkRows(), before);
  EXPECT_FALSE(p.isVisible());

  // A correction's approval date is a calendar day or none.
  doubleClick(screen->RealGrid1, rowWith(screen->RealGrid1, 9, "10000008"));
  p.edt_AgreeDate->setText("20261345");
  screen->panEachMenu->bbt_Menu_Save->click();
  EXPECT_EQ(fx.messages.lastText(), "승인일자을(를) 정확히 입력하십시오.");
  // An approval's amount is a number above 0.
  for (const auto& [amount, refusal] : {std::pair{"-12000", "승인금액을(를) 정확히 입력하십시오."},
                                        std::pair{"12O00", "승인금액이(가) 숫자가 아닙니다 (12O00)."}}) {
    doubleClick(screen->RealGrid1, rowWith(screen->RealGrid1, 9, "10000008"));
    p.edt_AgreeAmt->setText(amount);
    screen->panEachMenu->bbt_Menu_Save->click();
    EXPECT_TRUE(fx.messages.lastText().startsWith(QString::fromUtf8(refusal))) << amount;
  }
  EXPECT_EQ(fx.scalar("SELECT AGREE_DATE || '|' || SALE_AMT FROM IA030MS WHERE BILL_NO = '0008'"), "20261202|12000");

  // Correction mode changes the own row and its remark.
  doubleClick(screen->RealGrid1, rowWith(screen->RealGrid1, 9, "10000008"));
  EXPECT_EQ(p.grbDefault->title(), "[카드입금정보 수정]");
  EXPECT_EQ(p.edt_CardNo->text(), "4444000000001212");
  p.edt_AgreeNo->setText("10000010");
  p.Card_Remarks->setText("승인번호 정정");
  screen->panEachMenu->bbt_Menu_Save->click();
  EXPECT_EQ(fx.scalar("SELECT AGREE_NO || '|' || CARD_REMARKS || '|' || SALE_AMT || '|' || FN_ZA010MS_04(CARD_NO) "
                      "FROM IA030MS WHERE BILL_NO = '0008'"),
            "10000010|승인번호 정정|12000|4444000000001212");
  const int row = rowWith(screen->RealGrid1, 5, "0008");
  ASSERT_GE(row, 0);
  EXPECT_EQ(screen->RealGrid1->cell(row, 12), "승인번호 정정");
  EXPECT_EQ(rows(screen->RealGrid1, {12}).count("승인번호 정정"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, Kai043, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
