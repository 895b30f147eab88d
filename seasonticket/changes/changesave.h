#pragma once
#include "seasonticket/changes/transferbooking.h"

// The change screen's save, without any window and without money: one reversal and one new
// sale line from the replaced reception's first live line, then the ticket rows as a transfer
// writes them with the change's differences. Both steps run inside the caller's transaction.
namespace changesave {

using transferbooking::TransferInput;
using transferbooking::TransferNumbers;

// The new reception and ticket numbers, taken once under the numbering lock (the change date
// as sale date; series "61" from member kind "50" up), after the replaced reception's state and
// the change date are checked (transferbooking::RequireReplaceable): the change's first step.
// Needs the save's open transaction.
TransferNumbers TakeChangeNumbers(zelu::db::DbConnection& db, const TransferInput& in);

// The replaced reception's sale line that the change's two lines are taken from: the first
// live one by pay code and sequence; empty (sequence 0) when it has none.
struct ServingLine {
  QString ticketNo, payCode, internetYn;
  int paySeq = 0;
};
ServingLine ReadServingLine(zelu::db::DbConnection& db, const TransferInput& in);

// The 'T' line under the replaced reception and the 'Y' line under the new one, no money on
// either (IPGUM_AMT, IPGUM_TOT and CHANGE_FEE 0); then every live line of the replaced
// reception to 'C'.
void SaveChangeSaleLines(zelu::db::DbConnection& db, const TransferInput& in, const TransferNumbers& n);
// The reversal, new and replaced KG220MS rows and the guest rows; the new row's INTERNET_YN is
// read back from the replaced row. The replaced ticket's card ends with it.
void SaveChangeTicket(zelu::db::DbConnection& db, const TransferInput& in, const TransferNumbers& n);

// The change screen's save in one transaction: its contract first (the kinds it saves, "40"
// and "50", and what is entered), then TakeChangeNumbers, SaveChangeSaleLines and
// SaveChangeTicket; committed when all went through, else rolled back. Throws zelu::db::ProcRefusal
// with the refusal, zelu::db::DbError when a statement fails. The numbers taken.
TransferNumbers SaveChange(zelu::db::DbConnection& db, const TransferInput& in);

// Registers SaveChange with its contract and a call by parameters (zelu::db::WriterRegistry).
void RegisterChangeWriter();

}  // namespace changesave
