#pragma once
// "입금취소" of both change screens: TfrmChangeForm::bbtDeleteClick, defined in
// depositcancel.cpp, asks, opens the receipt printer, runs the deposit service's cancel and
// prints its slips and shows its messages once its transaction has ended.
#include <QList>

#include "seasonticket/common/deposit.h"

namespace changedeposit {

// The messages of a save or a cancel, in order; called after its transaction has ended.
void ShowMessages(const QList<seasondeposit::Message>& messages);

}  // namespace changedeposit
