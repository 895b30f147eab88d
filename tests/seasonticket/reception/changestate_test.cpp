// The change codes act only on a reception in a state they accept, read inside their
// transaction: a refusal says why and changes nothing. A suspended reception is not cancelled
// (its payments would stay suspended beside a cancelled reception), and suspension and
// resumption move only the live or suspended rows, never a cancelled or reversing one.
#include <gtest/gtest.h>

#include <functional>

#include "seasonticket/money/feecancel.h"
#include "seasonticket/reception/receptionstate.h"
#include "tests/seasonticket/common/changefixture.h"
#include "tests/seasonticket/common/paidcancellation.h"

using namespace changecode;
using zelu::test::ReceptionFixture;
using zelu::test::TestBackend;

namespace {

const QString kSuspend[] = {"UPDATE KG220MS SET USE_YN = 'L', PRINT_YN = 'N'", "UPDATE KG210MS SET SALE_YN = 'L'"};

class ChangeStates : public ReceptionFixture {
 protected:
  ChangeOutcome run(const QString& code, const ChangeInput& in) { return RunChangeCode(fx->db(), code, in, {}); }
  ChangeInput shownAs(const QString& state) const {
    ChangeInput in = loaded();
    in.rowUseYn = in.rowSaleYn = state;
    return in;
  }
  receptionstate::Stored stored() {
    zelu::db::DbTransaction tx(fx->db());
    return receptionstate::Read(fx->db(), "2015", "00001");
  }
  // The payment rows as "code/seq/state/paid", in key order.
  QString payments() {
    QStringList rows;
    zelu::db::SqlQuery q(fx->db());
    q.run("SELECT PAY_CODE, PAY_SEQ, SALE_YN, IPGUM_AMT FROM KG210MS ORDER BY PAY_CODE, PAY_SEQ, SALE_YN");
    while (q.next()) rows << q.str(0) + '/' + q.str(1) + '/' + q.str(2) + '/' + q.str(3);
    return rows.join(", ");
  }
  // The same-day cancel stopped after the first payment: 110/1 cancelled beside its reversal.
  void partlyCancelled() {
    fx->exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, "
             "CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, MEMBER_NO, SEASON_TICKET_NO) SELECT SEASON_YEAR, ACCEPT_NO, 'N', "
             "PAY_CODE, PAY_SEQ, -UNIT_AMT, -SALE_AMT, -IPGUM_AMT, CHANGE_FEE, -IPGUM_TOT, ACCEPT_DATE, MEMBER_NO, "
             "SEASON_TICKET_NO FROM KG210MS WHERE PAY_CODE = '110'");
    fx->exec("UPDATE KG210MS SET SALE_YN = 'C' WHERE PAY_CODE = '110' AND SALE_YN = 'Y'");
  }
};

// Each code on a reception in a state its rule refuses: refused with the reason, nothing
// written, the transaction ended.
TEST_P(ChangeStates, EachCodeRefusesAStateItDoesNotAccept) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  struct Case {
    const char* label;
    QString code;
    QStringList setup;
    QString shown;  // the grid row's state
    QString message;
  };
  const QStringList suspended(std::begin(kSuspend), std::end(kSuspend));
  const QStringList disagreeing = {"UPDATE KG210MS SET SALE_YN = 'L' WHERE PAY_CODE = '120'"};
  const QStringList cancelled = {"UPDATE KG220MS SET USE_YN = 'C'", "UPDATE KG210MS SET SALE_YN = 'C'"};
  const Case cases[] = {
      {"10 beside a suspended payment", kReceptionData, disagreeing, "Y", receptionstate::kMsgPaymentsDisagree},
      {"15 of a cancelled reception", kReceptionDate, cancelled, "C", receptionstate::kMsgCancelled},
      {"20 of a suspended ticket", kHandOut, suspended, "L", receptionstate::kMsgSuspended},
      {"30 of a suspended reception", kCancelOnSite, suspended, "L", receptionstate::kMsgSuspended},
      {"50 of a suspended reception", kCancelInternet, suspended, "L", receptionstate::kMsgSuspended},
      {"60 of a suspended reception", kCancelTenPercent, suspended, "L", receptionstate::kMsgSuspended},
      {"70 of a suspended reception", kCancelFlatFee, suspended, "L", receptionstate::kMsgSuspended},
      {"80 of a suspended reception", kSuspension, suspended, "L", receptionstate::kMsgSuspended},
      {"85 of a live reception", kResumption, {}, "Y", receptionstate::kMsgNotSuspended},
      {"90 of a suspended reception", kIssueAgain, suspended, "L", receptionstate::kMsgSuspended},
      {"80 beside a suspended payment", kSuspension, disagreeing, "Y", receptionstate::kMsgPaymentsDisagree},
  };
  for (const Case& c : cases) {
    SetUp();
    for (const QString& sql : c.setup) fx->exec(sql);
    storeInternetFlag("");  // passes the origin test of 30 and 50
    ChangeInput in = shownAs(c.shown);
    in.internetYn.clear();
    const auto before = snapshot();
    const ChangeOutcome outcome = run(c.code, in);
    EXPECT_EQ(outcome.status, ChangeStatus::Refused) << c.label;
    EXPECT_EQ(outcome.message, c.message) << c.label;
    EXPECT_TRUE(snapshot() == before) << c.label;
    EXPECT_FALSE(fx->db().inTransaction()) << c.label;
    TearDown();
  }
}

// A suspended reception is refused by every cancellation, the fee cancellation included (its
// money given back); resumed, it is cancelled with its payments.
TEST_P(ChangeStates, ASuspendedReceptionIsResumedBeforeItIsCancelled) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  ASSERT_TRUE(run(kSuspension, loaded()).done());
  const auto suspended = snapshot();

  int givenBack = 0;
  seasondeposit::CancellationInput fee;
  fee.rules = &zelu::test::FlatFeeCancelRules();
  fee.fee = 20000;
  fee.reception = shownAs("L");
  fee.paid.acceptNo = "00077";
  zelu::test::ReserveBill(fx->db(), "2015", fee.paid.acceptNo);
  fee.paid.reception.seasonYear = "2015";
  fee.paid.salesMethod = "10";
  fee.paid.item.menuCode = "601030100";
  fee.paid.cashTotal = 300000;
  seasondeposit::DepositHooks hooks;
  hooks.cancel = [&](const seasondeposit::DepositInput&) {
    ++givenBack;
    return seasondeposit::CancelOutcome{};
  };
  const auto result = seasondeposit::SaveCancellation(fx->db(), fee, hooks);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(givenBack, 1);
  ASSERT_FALSE(result.messages.isEmpty());
  EXPECT_TRUE(result.messages[0].text.contains(receptionstate::kMsgSuspended)) << result.messages[0].text.toStdString();
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM IA010MS"), "0");
  EXPECT_TRUE(snapshot() == suspended);

  ASSERT_TRUE(run(kResumption, shownAs("L")).done());
  ASSERT_TRUE(run(kCancelTenPercent, loaded()).done());
  const receptionstate::Stored after = stored();
  EXPECT_EQ(after.reception, receptionstate::kCancelled);
  EXPECT_TRUE(receptionstate::Agrees(after));
  EXPECT_EQ(payments(), "110/1/C/100000, 110/1/N/-100000, 120/2/C/200000, 120/2/N/-200000");
}

// Over a same-day cancel that stopped part way, suspension and resumption move the live
// payment only: the cancelled row and its reversal keep their states.
TEST_P(ChangeStates, SuspensionAndResumptionLeaveAReversalAlone) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  partlyCancelled();
  ASSERT_TRUE(run(kSuspension, loaded()).done());
  EXPECT_EQ(payments(), "110/1/C/100000, 110/1/N/-100000, 120/2/L/200000");
  EXPECT_TRUE(receptionstate::Agrees(stored()));
  ASSERT_TRUE(run(kResumption, shownAs("L")).done());
  EXPECT_EQ(payments(), "110/1/C/100000, 110/1/N/-100000, 120/2/Y/200000");
  EXPECT_EQ(stored().reception, receptionstate::kLive);
  EXPECT_TRUE(receptionstate::Agrees(stored()));
}

INSTANTIATE_TEST_SUITE_P(Backends, ChangeStates, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
