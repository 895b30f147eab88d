/*
 * Checks the state rules on plain strings, with no database fixture. One test gives Refusal an
 * operation, a reception state and its payment states and compares the message; the other walks
 * Rules() for a missing or doubled rule.
 */
#include <gtest/gtest.h>

#include "seasonticket/reception/receptionstate.h"

using namespace receptionstate;

namespace {

struct Case {
  Operation op;
  // Empty, with no payments, stands for a reception that is not there and yields kMsgNoReception.
  QString reception;
  QStringList payments;
  QString refusal;  // empty: accepted
};

// The table's answers for the states the desk leaves behind: suspended, cancelled, partly
// cancelled, transferred, and payments that disagree with their reception.
TEST(ReceptionStates, EachOperationAcceptsOnlyItsStates) {
  // A live payment beside a cancelled one and its reversing row: SameDayCancel and Suspend accept
  // this mix, TransferOrChange refuses it.
  const QStringList partlyCancelled = {"Y", "C", "N"};
  const Case cases[] = {
      {Operation::SameDayCancel, "Y", {"Y"}, {}},
      {Operation::SameDayCancel, "Y", partlyCancelled, {}},
      {Operation::SameDayCancel, "L", {"L"}, kMsgSuspended},
      {Operation::SameDayCancel, "C", {"C", "N"}, kMsgCancelled},
      {Operation::SameDayCancel, "", {}, receptionstate::kMsgNoReception},
      {Operation::Cancel, "L", {"L"}, kMsgSuspended},
      {Operation::Cancel, "T", {"T"}, kMsgTransferred},
      {Operation::Cancel, "Y", {"Y", "L"}, kMsgPaymentsDisagree},
      {Operation::Suspend, "Y", partlyCancelled, {}},
      {Operation::Suspend, "L", {"L"}, kMsgSuspended},
      {Operation::Resume, "L", {"L", "C", "N"}, {}},
      {Operation::Resume, "Y", {"Y"}, kMsgNotSuspended},
      {Operation::Resume, "L", {"Y"}, kMsgPaymentsDisagree},
      {Operation::CardEnd, "C", {"C", "N"}, {}},
      {Operation::CardEnd, "L", {"L"}, {}},
      {Operation::HandOut, "L", {"L"}, kMsgSuspended},
      {Operation::HandOut, "C", {"C", "N"}, kMsgCancelled},
      {Operation::CardPrint, "Y", {"Y"}, {}},
      {Operation::ChangeData, "L", {"L"}, {}},
      {Operation::TransferOrChange, "C", {"C"}, kMsgCancelled},
      {Operation::TransferOrChange, "Y", {"Y"}, {}},
      {Operation::TransferOrChange, "Y", partlyCancelled, kMsgCancelUnfinished},
      {Operation::ChangeDepositCancel, "Y", partlyCancelled, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 on %2 / %3").arg(int(c.op)).arg(c.reception, c.payments.join(',')).toStdString());
    // QString's == treats null and empty alike, so either passes for an accepted case.
    EXPECT_EQ(Refusal(c.op, {c.reception, c.payments}), c.refusal);
  }
}

TEST(ReceptionStates, EveryOperationHasOneRule) {
  // The bound must follow the last enumerator: an operation added after AmountCorrection would go
  // unchecked.
  for (int op = 0; op <= int(Operation::AmountCorrection); ++op) {
    int rules = 0;
    // Each match adds 1, so a missing rule gives 0 and a duplicate 2.
    for (const Rule& r : Rules()) rules += int(r.op) == op;
    EXPECT_EQ(rules, 1) << op;
  }
}

}  // namespace
