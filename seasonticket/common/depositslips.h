#pragma once
#include <QString>
#include <QStringList>
#include <functional>

struct TPaymentLine;

// Receipt-printer slips of season-ticket payments (ReceiptMarkup, lines joined by CR).
// Card and identification numbers print only through MaskCardNo.
namespace seasonslip {

// "1,234,567" (a leading "-" for negative amounts).
QString GroupedAmount(qint64 amount);
// "110,000원(VAT:10,000원 포함": the amount with the VAT of POS sale lines.
QString AmountWithVat(qint64 amount);

// The header line of every slip: reception date, time now, "5057-01-" + bill number and the
// first six CP949 bytes of the clerk's name.
QString SlipHeader(const QString& acceptDate, const QString& billNo);

// One slip per cash-receipt line ("지출증빙" for a business-proof receipt, else "소득공제").
QString CashReceiptSlip(const QString& header, const TPaymentLine& line);
// The customer copy, or the company copy with room for a signature when none was taken.
QString CardSlip(const QString& header, const TPaymentLine& line, bool companyCopy);
// The slip of a cancelled cash receipt: the amount and its VAT negated.
QString CashReceiptCancelSlip(const QString& header, bool business, const QString& idNo,
                              const QString& cancelApprovalDate, const QString& cancelApprovalNo, qint64 amount);

// The slips of a payment, when the receipt printer is set up and opens: one per cash receipt,
// then a customer and a company copy per card. A line that does not parse gets no slip but a
// call of badLine.
void PrintPaymentSlips(const QString& header, const QStringList& receiptLines, const QStringList& cardLines,
                       const std::function<void()>& badLine);

}  // namespace seasonslip
