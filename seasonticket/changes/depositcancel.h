#pragma once
// "입금취소" of both change screens: TfrmChangeForm::bbtDeleteClick, defined in
// depositcancel.cpp, asks, opens the receipt printer, runs the deposit service's cancel and
// prints its slips and shows its messages once its transaction has ended.
#include <QList>

#include "seasonticket/money/deposit.h"

namespace changedeposit {

// The messages of a save or a cancel, in order; called after its transaction has ended.
void ShowMessages(const QList<seasondeposit::Message>& messages);

// Why "입금취소" may not run, said before the question and before anything goes to the network:
// the reception's state (receptionstate, ChangeDepositCancel), the change date, stored as the
// sale lines' cancel date, a calendar day of an open sale day, and the days of the bill, where
// the reversals are booked, open. Empty when it may. In a transaction of its own that writes
// nothing. Throws zelu::db::DbError.
QString CancelRefusal(zelu::db::DbConnection& db, const seasondeposit::SameDayCancelInput& in);

}  // namespace changedeposit
