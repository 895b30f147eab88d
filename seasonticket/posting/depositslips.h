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
// "110,000원(VAT:10,000원 포함": the amount with the VAT of POS sale lines; the change
// cancel's slips print "원 (VAT:".
QString AmountWithVat(qint64 amount, bool spaced = false);

// The header line of every slip: reception date, time now, "5057-01-" + bill number and the
// first six CP949 bytes of the clerk's name.
QString SlipHeader(const QString& acceptDate, const QString& billNo);

// One slip per cash-receipt line ("지출증빙" for a business-proof receipt, else "소득공제").
QString CashReceiptSlip(const QString& header, const TPaymentLine& line);
// The customer copy, or the company copy with room for a signature when none was taken.
QString CardSlip(const QString& header, const TPaymentLine& line, bool companyCopy);
// The slip of a cancelled cash receipt: the amount and its VAT negated.
QString CashReceiptCancelSlip(const QString& header, bool business, const QString& idNo,
                              const QString& cancelApprovalDate, const QString& cancelApprovalNo, qint64 amount,
                              bool spacedVat = false);

// A card payment cancelled: what its cancel slips show.
struct CardCancel {
  QString acquirerName, cardNo, approvalDate, approvalNo, merchantNo;
  int installments = 0;
  qint64 amount = 0;    // the approved amount, printed negated
  bool customerSigned = false;  // a signature was taken: no signing space on the company copy
};
// "신용카드 취소전표", the customer copy or the company copy; both show the card number masked.
QString CardCancelSlip(const QString& header, const CardCancel& c, bool companyCopy);

// The slips of a payment, when the receipt printer is set up and opens: one per cash receipt,
// then a customer and a company copy per card. A line that does not parse gets no slip but a
// call of badLine.
void PrintPaymentSlips(const QString& header, const QStringList& receiptLines, const QStringList& cardLines,
                       const std::function<void()>& badLine);

}  // namespace seasonslip
