#pragma once
#include "payment/zzh051.h"

namespace earlier {
// The payment dialog as "시즌권취소" opens it; tests put a stand-in here.
inline bool (*FeePaymentDialog)(bool Flag, const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo,
                                const QString& TerminalId, int SignPadPort, qint64& CashTotal,
                                QStringList& CashReceiptLines, QStringList& CardLines,
                                QStringList& TerminalLines) = &ShowPaymentDialog;
}  // namespace earlier
