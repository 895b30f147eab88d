// A ticket's card follows its ticket through the change codes, on both backends: code 75 ends
// the card of a refunded ticket and says when there is none, a suspension and resumption bring
// back only the card they held, and a suspended or cancelled ticket is not handed out.
#include <gtest/gtest.h>

#include <functional>

#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/reception/ticketcards.h"
#include "tests/seasonticket/common/changefixture.h"

using namespace changecode;
using zelu::test::ReceptionFixture;
using zelu::test::TestBackend;

namespace {

class TicketCards : public ReceptionFixture {
 protected:
  // One press of a change code on the reception as the grid shows it in the given state.
  ChangeOutcome press(const QString& code, const QString& shownState = QStringLiteral("Y"),
                      const QString& internetYn = QStringLiteral("N")) {
    // The screen shows the stored flag.
    fx->exec("UPDATE KG220MS SET INTERNET_YN = :F WHERE USE_YN = :U", {{"F", internetYn}, {"U", shownState}});
    ChangeInput in = loaded();
    in.rowUseYn = in.rowSaleYn = shownState;
    in.internetYn = internetYn;
    in.changeName = QStringLiteral("코드") + code;
    return RunChangeCode(fx->db(), code, in, {});
  }
  QString card() { return fx->scalar("SELECT USE_YN FROM BB020MS WHERE RF_NUMBER = 'RF12345678'"); }
  QString printed() { return fx->scalar("SELECT PRINT_YN FROM KG220MS WHERE USE_YN IN ('Y', 'L')"); }
};

// A refunded ticket's card: codes 30 and 50 leave it valid, code 75 then ends it.
TEST_P(TicketCards, CodeSeventyFiveEndsTheCardOfACancelledTicket) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const struct {
    QString cancel, internetYn;
  } cases[] = {{kCancelOnSite, "N"}, {kCancelInternet, "Y"}};
  for (const auto& c : cases) {
    const std::string label = "after code " + c.cancel.toStdString();
    SetUp();
    ASSERT_TRUE(press(c.cancel, "Y", c.internetYn).done()) << label;
    ASSERT_EQ(card(), "Y") << label;
    const ChangeOutcome outcome = press(kCardInvalidated, "C", c.internetYn);
    EXPECT_EQ(outcome.status, ChangeStatus::Done) << label << ": " << outcome.message.toStdString();
    EXPECT_EQ(fx->scalar("SELECT USE_YN || REASON FROM BB020MS"), QStringLiteral("N코드75")) << label;
    // Pressed again there is no card left to end: refused, nothing written.
    const auto before = snapshot();
    const ChangeOutcome again = press(kCardInvalidated, "C", c.internetYn);
    EXPECT_EQ(again.status, ChangeStatus::Refused) << label;
    EXPECT_EQ(again.message, ticketcards::kMsgNoCardInUse) << label;
    EXPECT_TRUE(snapshot() == before) << label;
    TearDown();
  }
}

// Suspension and resumption toggle only the card the suspension held: a card ended by code 75,
// before or during the suspension, stays ended and the ticket waits for a new card.
TEST_P(TicketCards, ResumptionBringsBackOnlyTheCardTheSuspensionHeld) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  struct Step {
    QString code, shownState;
  };
  const struct {
    const char* label;
    std::vector<Step> steps;
    QString card, printed;
  } cases[] = {
      {"80, 85", {{kSuspension, "Y"}, {kResumption, "L"}}, "Y", "Y"},
      {"75, 80, 85", {{kCardInvalidated, "Y"}, {kSuspension, "Y"}, {kResumption, "L"}}, "N", "N"},
      {"80, 75, 85", {{kSuspension, "Y"}, {kCardInvalidated, "L"}, {kResumption, "L"}}, "N", "N"},
  };
  for (const auto& c : cases) {
    SetUp();
    for (const Step& step : c.steps) {
      const ChangeOutcome outcome = press(step.code, step.shownState);
      ASSERT_TRUE(outcome.done()) << c.label << " at " << step.code.toStdString() << ": "
                                  << outcome.message.toStdString();
    }
    EXPECT_EQ(card(), c.card) << c.label;
    EXPECT_EQ(printed(), c.printed) << c.label;
    EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM BB020MS WHERE SUSPEND_YN IS NOT NULL"), "0") << c.label;
    TearDown();
  }
}

// The hand-out of code 20 and of the hand-out screen refuse a suspended or cancelled ticket.
TEST_P(TicketCards, ASuspendedOrCancelledTicketIsNotHandedOut) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const struct {
    const char* label;
    QString code, shownState, message;
  } before[] = {
      {"suspended", kSuspension, "L", receptionstate::kMsgSuspended},
      {"cancelled", kCancelOnSite, "C", receptionstate::kMsgCancelled},
  };
  const struct {
    const char* name;
    std::function<ChangeOutcome(const ChangeInput&)> handOut;
  } ways[] = {
      {"code 20", [&](const ChangeInput& in) { return RunChangeCode(fx->db(), kHandOut, in, {}); }},
      {"hand-out screen",
       [&](const ChangeInput& in) {
         zelu::db::DbTransaction tx(fx->db());
         const ChangeOutcome outcome = RecordHandOut(fx->db(), in);
         if (outcome.done()) tx.commit();
         return outcome;
       }},
  };
  for (const auto& b : before) {
    for (const auto& way : ways) {
      const std::string label = std::string(b.label) + " by " + way.name;
      SetUp();
      ASSERT_TRUE(press(b.code).done()) << label;
      ChangeInput in = loaded();
      in.rowUseYn = in.rowSaleYn = b.shownState;
      const auto stored = snapshot();
      const ChangeOutcome outcome = way.handOut(in);
      EXPECT_EQ(outcome.status, ChangeStatus::Refused) << label;
      EXPECT_EQ(outcome.message, b.message) << label;
      EXPECT_TRUE(snapshot() == stored) << label;
      EXPECT_FALSE(fx->db().inTransaction()) << label;
      TearDown();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, TicketCards, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
