#pragma once
#include "payment/zzh051.h"

namespace kgi150 {
// The payment dialog as "입금등록" opens it; tests put a stand-in here.
inline bool (*DepositPaymentDialog)(const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo,
                                    const QString& TerminalId, int SignPadPort, qint64& CashTotal,
                                    QStringList& CashReceiptLines, QStringList& CardLines,
                                    QStringList& TerminalLines) = &ShowPaymentDialog;
}  // namespace kgi150
