// A manual match of the transaction reconciliation removes the network's row: it is taken only
// when the POS amount is the network's, so no charged won vanishes; on both backends.
#include <gtest/gtest.h>

#include "accounting/cards/kai044.h"
#include "platform/core/appclock.h"
#include "platform/grid/gridmodel.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/proccall.h"

// Drives the manual match of a POS sale with a network transaction, once through the screen and
// once by calling the procedure by name. The fixture puts one unmatched row of each side in
// KA100MS, and a one-line digest of the table taken before and after shows whether a match was
// stored or refused. A match folds two rows into one, so unequal amounts or a second pairing must
// leave the table as it was.
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class Kai044Amounts : public ::testing::TestWithParam<TestBackend> {
 protected:
  Kai044Amounts() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1001', '프런트', 'Y')");
  }
  // Destroys the screen while the fixture and its database still exist.
  void TearDown() override { screen.reset(); }
  // The POS sale without its network transaction, and the network transaction no POS sale has.
  void rows(qint64 posAmount, qint64 networkAmount) {
    // The amount cases run in one test on one database, so each starts again from exactly two
    // rows.
    fx.exec("DELETE FROM KA100MS");
    // Both rows share the card and approval number, which leaves the amounts as what varies
    // between cases.
    const char* insert =
        "INSERT INTO KA100MS (SLS_DT, BRS_CD, POS_NO, SEQ, CRD_NO, POS_ENR_DT, POS_ENR_TM, TR_DT, TR_TM, APRV_AMT, "
        "APRV_NO, TR_GUBUN, TMN_NO, POS_TR_EXS_YN, MYJ_TR_EXS_YN, MYJ_TR_SNO) "
        "VALUES (:S, '1001', '01', :Q, '4444-12**-****-1234', '20261201', '100000', :TD, :TT, :A, '30000002', 'D', "
        ":TMN, 'Y', :M, :SNO)";
    fx.exec(insert, {{"S", "20261201"}, {"Q", "000002"}, {"TD", QString()}, {"TT", QString()}, {"A", posAmount},
                     {"TMN", QString()}, {"M", "N"}, {"SNO", QString()}});
    fx.exec(insert, {{"S", QString()}, {"Q", "000009"}, {"TD", "20261201"}, {"TT", "121500"}, {"A", networkAmount},
                     {"TMN", "D001"}, {"M", QString()}, {"SNO", "S-NET-1"}});
  }
  // Emits the view's signal directly instead of sending mouse events; the current cell is set
  // first, as a real double click would do.
  void doubleClick(zelu::grid::Grid* grid, int row) {
    grid->setCurrentCell(row, 0);
    emit grid->view()->doubleClicked(grid->gridModel()->index(row, 0));
  }
  int summaryRow(const QString& gubun) {
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r)
      if (screen->rgrGrid->cell(r, 2) == gubun) return r;
    return -1;
  }
  // Row count, amount total and number of rows flagged as having a network transaction: 25,000 on
  // both sides gives "2|50000|0" before a match and "1|25000|1" after it.
  QString stored() {
    return fx.scalar("SELECT COUNT(*) || '|' || SUM(APRV_AMT) || '|' || "
                     "SUM(CASE WHEN MYJ_TR_EXS_YN = 'Y' THEN 1 ELSE 0 END) FROM KA100MS");
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKAI044> screen;
};

TEST_P(Kai044Amounts, AMatchIsTakenOnlyWhenThePosAmountIsTheNetworks) {
  // A POS amount below the network's and one above it are both refused; only equality passes.
  const struct {
    qint64 pos, network;
    const char* message;  // empty: matched
  } cases[] = {
      {20000, 25000, "POS 금액이 KSNET 승인금액(25000)과 다릅니다."},
      {30000, 25000, "POS 금액이 KSNET 승인금액(25000)과 다릅니다."},
      {25000, 25000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 against %2").arg(c.pos).arg(c.network).toStdString());
    rows(c.pos, c.network);
    const QString before = stored();
    screen.reset(static_cast<TfrmKAI044*>(ScreenFactory::createProgram("KAI044")));
    ASSERT_NE(screen, nullptr);
    screen->resize(1024, 700);
    screen->show();
    screen->bbtSearch->click();
    // The summary row chosen decides what the lists show, so each side is picked under its own
    // row: the network transaction first, then the POS sale.
    screen->rgrGrid->setCurrentCell(summaryRow("KS_NET만 존재"), 0);
    doubleClick(screen->RealGrid2, 0);
    screen->rgrGrid->setCurrentCell(summaryRow("프런트"), 0);
    ASSERT_EQ(screen->RealGrid1->rowCount(), 1);
    doubleClick(screen->RealGrid1, 0);
    // Drops earlier messages so that lastText() can only come from the save.
    fx.messages.clear();
    screen->panEachMenu->bbt_Menu_Save->click();
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    if (*c.message) {
      EXPECT_TRUE(fx.messages.lastText().startsWith(c.message)) << fx.messages.lastText().toStdString();
      EXPECT_EQ(stored(), before);
    } else {
      EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
      EXPECT_EQ(stored(), "1|25000|1");
    }
  }
}

// Called by name: a POS row that already has its network transaction is not paired with a
// second one, whose data would overwrite the first's and whose row would be removed.
TEST_P(Kai044Amounts, APosRowPairsWithOneNetworkTransaction) {
  // Equal amounts, so the refusal cannot come from the amount check.
  rows(25000, 25000);
  fx.exec("UPDATE KA100MS SET MYJ_TR_EXS_YN = 'Y', TR_DT = '20261201', MYJ_TR_SNO = 'S-FIRST' WHERE SEQ = '000002'");
  // ABILL_NO carries the POS row's SEQ.
  const zelu::test::ProcArgs match{{"AGUBUN", "2"},          {"ASALE_DATE", "20261201"}, {"AUPJANG_CODE", "1001"},
                                   {"APOS_NO", "01"},        {"ABILL_NO", "000002"},     {"AAGREE_DATE", "20261201"},
                                   {"ACARD_NO", "4444-12**-****-1234"}, {"AAGREE_NO", "30000002"},
                                   {"AU_EMP_NO", "DEMO01"},  {"AU_IP", "10.0.0.1"}};
  const QString before = stored();
  EXPECT_EQ(zelu::test::CallProcedure(fx.db(), "PR_KAI043_02", match),
            "이미 KSNET 거래와 대사된 POS 거래입니다. (판매일자 20261201, 업장 1001, POS 01, BILL 000002)");
  EXPECT_EQ(stored(), before);
  // The digest holds no serial number, so an overwritten one would show only here.
  EXPECT_EQ(fx.scalar("SELECT MYJ_TR_SNO FROM KA100MS WHERE SEQ = '000002'"), "S-FIRST");
}

INSTANTIATE_TEST_SUITE_P(Backends, Kai044Amounts, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
