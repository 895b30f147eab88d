#pragma once
#include "payment/zzh051.h"
#include "seasonticket/money/deposit.h"

namespace kgi150 {
// The payment dialog as "입금등록" opens it; tests put a stand-in here.
inline bool (*DepositPaymentDialog)(const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo,
                                    const QString& TerminalId, int SignPadPort, qint64& CashTotal,
                                    QStringList& CashReceiptLines, QStringList& CardLines,
                                    QStringList& TerminalLines) = &ShowPaymentDialog;
// Shows the deposit service's messages in their order, once its transaction has ended.
void ShowDepositMessages(const QList<seasondeposit::Message>& messages);
}  // namespace kgi150
