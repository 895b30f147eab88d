#pragma once
#include "seasonticket/money/deposit.h"
#include "seasonticket/reception/changecode.h"

// A season ticket cancelled against a fee taken at the desk: the fee sale posted to the POS
// tables under the reserved bill number, one "N" fee row of the reception per payment, and
// the reception reversed, all in one transaction of the deposit service.
namespace seasondeposit {

// The fee a cancellation records: the screen sets it, the writer refuses another.
inline constexpr qint64 kCancellationFee = 20000;

struct CancellationInput {
  // The payment: acceptNo the reserved bill number; reception.seasonYear; salesMethod, item,
  // cash total, lines, unreadable lines and the slip header. The bill's sale date is the
  // program clock's business date, whatever reception.acceptDate says.
  DepositInput paid;
  const changecode::ChangeRules* rules = nullptr;
  changecode::ChangeInput reception;  // the shown reception, its amounts and card
  QString memberName;                 // wlbMemberName
  qint64 fee = 0;                     // edt_FeeAmt
};

// The fee rows of the reception, dated with the business date: SALE_YN "N", the block's pay
// code and number; the ticket's unit and sale amounts negated, the paid amount and its total
// (the sale amount negated) and the fee on the first row only, 0 on the rows of further
// payments, so that every sum over the rows counts the cancellation once.
seasonpos::SeasonRowWriter FeeRowWriter(const CancellationInput& in, const QString& businessDate);


// Posts the fee on the program clock's business date, reverses the reception and commits;
// its first check is its contract (the reception's key and the fields its rows copy, the
// amounts, the payment); refuses a fee not asked, plain cash the sales method does not record,
// a closed sale day or a reception in a state a cancellation does not accept; on failure or
// refusal gives the money back as SaveDeposit does. Messages come in
// result.messages, to be shown after it returns.
DepositResult SaveCancellation(zelu::db::DbConnection& db, const CancellationInput& in, const DepositHooks& hooks = {});

// Registers SaveCancellation with its contract (zelu::db::WriterRegistry).
void RegisterCancellationWriter();

}  // namespace seasondeposit
