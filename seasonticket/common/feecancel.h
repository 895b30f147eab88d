#pragma once
#include "seasonticket/common/changecode.h"
#include "seasonticket/common/deposit.h"

// A season ticket cancelled against a fee taken at the desk: the fee sale posted to the POS
// tables under the reserved bill number, one "N" fee row of the reception per payment, and
// the reception reversed, all in one transaction of the deposit service.
namespace seasondeposit {

struct CancellationInput {
  // The payment: acceptNo the reserved bill number; reception.seasonYear and
  // reception.acceptDate (the business date, the sale date of the bill); salesMethod, item,
  // cash total, lines, unreadable lines and the slip header.
  DepositInput paid;
  const changecode::ChangeRules* rules = nullptr;
  changecode::ChangeInput reception;  // the shown reception, its amounts and card
  QString memberName;                 // wlbMemberName
  qint64 fee = 0;                     // edt_FeeAmt
};

// The fee rows of the reception: SALE_YN "N", the block's pay code and number; the ticket's
// unit and sale amounts negated, the paid amount and its total (the sale amount negated) and
// the fee on the first row only, 0 on the rows of further payments, so that every sum over
// the rows counts the cancellation once.
seasonpos::SeasonRowWriter FeeRowWriter(const CancellationInput& in);

// Posts the fee, reverses the reception and commits; on failure gives the money back as
// SaveDeposit does. Messages come in result.messages, to be shown after it returns.
DepositResult SaveCancellation(zelu::db::DbConnection& db, const CancellationInput& in, const DepositHooks& hooks = {});

}  // namespace seasondeposit
