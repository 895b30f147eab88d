/*
 * Builds the text of the receipt-printer slips for season-ticket payments and sends the payment
 * slips to the printer. Each slip function takes a finished header line, sets labelled rows under
 * it and joins them with CR, without touching the printer itself. PrintPaymentSlips is the part
 * that does: it opens the port, parses the stored payment texts, prints what the builders return
 * and closes the port. The cancel slips take the approved amount unsigned and negate it
 * themselves.
 */
#include "seasonticket/posting/depositslips.h"

#include <QStringList>

#include "payment/paymentline.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "seasonticket/posting/salesposting.h"
#include "shell/receipt.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace seasonslip {

namespace {

const QString kRule(42, QLatin1Char('='));
const QString kDash(42, QLatin1Char('-'));
const QString kTaxCallCentre = QStringLiteral("국세청 세미래 콜센터 : 126 (내선2번)");
const QString kTaxSite = QStringLiteral("http://www.hometax.go.kr");

// Both texts go into one arg call, so a "%1" or "%2" inside a label or value is printed as it
// stands and not replaced.
QString item(const QString& label, const QString& value) { return QStringLiteral("   %1 : %2").arg(label, value); }

// "yyyy-mm-dd" of an eight-digit date; other texts as they are.
QString dashedDate(const QString& ymd) {
  return ymd.size() == 8 ? ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2) : ymd;
}

// Text left-aligned in width CP949 bytes, as the printer counts columns.
QString padBytes(const QString& text, int width) {
  // Measured in CP949 bytes because a Hangul syllable takes two columns but is one QChar. Longer
  // text is returned whole, so a caller that needs a fixed width must truncate first.
  const int length = zelu::cp949::byteLength(text);
  return length >= width ? text : text + QString(width - length, QLatin1Char(' '));
}

// Both 0 and 1 mean a single payment; 3 gives "3개월 할부".
QString installmentText(int months) {
  return months > 1 ? QString::number(months) + QStringLiteral("개월 할부") : QStringLiteral("일시불");
}

// The room the customer signs in on a company copy taken without a signature.
QStringList signingSpace() { return {QStringLiteral("---- 고객서명 "), QString(), QString(), QString(), QString()}; }

QString cashKind(bool business) { return business ? QStringLiteral("지출증빙") : QStringLiteral("소득공제"); }

}  // namespace

QString GroupedAmount(qint64 amount) {
  // The sign is taken off first so that the commas are counted over digits only.
  QString digits = QString::number(amount < 0 ? -amount : amount);
  // Works from the right, so an insertion does not move the places still to come: 1234567 gets a
  // comma at 4, then at 1, and gives "1,234,567". Three digits or fewer skip the loop.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
  return amount < 0 ? QLatin1Char('-') + digits : digits;
}

QString AmountWithVat(qint64 amount, bool spaced) {
  return GroupedAmount(amount) + (spaced ? QStringLiteral("원 (VAT:") : QStringLiteral("원(VAT:")) +
         GroupedAmount(seasonpos::VatOfAmount(amount)) + QStringLiteral("원 포함");
}

QString SlipHeader(const QString& acceptDate, const QString& billNo) {
  // The time is read when the header is built, so slips sharing one header show the same minute.
  const QString time = zelu::AppClock::now().toString(QStringLiteral("hh:mm"));
  // Ten characters of date and five of time are padded by one blank each. A short bill number is
  // filled with blanks on the left, and the clerk's name is cut to six bytes, then padded to six.
  return padBytes(dashedDate(acceptDate), 11) + padBytes(time, 6) +
         QStringLiteral("%1-%2-%3").arg(seasonpos::kSeasonUpjang, seasonpos::kSalePos, billNo.rightJustified(4)) +
         QStringLiteral(" 담당:") + padBytes(zelu::cp949::truncateToBytes(LoginUserName, 6), 6);
}

QString CashReceiptSlip(const QString& header, const TPaymentLine& line) {
  // Installments holds the receipt kind on cash-receipt lines: 1 is a business proof, as in the
  // INDIVIDUAL_YN value written with the posting.
  return QStringList{QStringLiteral("{Z}현금(") + cashKind(line.Installments == 1) + QStringLiteral("){S}") + header,
                     kRule,
                     item(QStringLiteral("품　　목"), QStringLiteral("시즌권")),
                     item(QStringLiteral("식별번호"), MaskCardNo(line.CardNo)),
                     item(QStringLiteral("승인일자"), dashedDate(line.ApprovalDate)),
                     item(QStringLiteral("승인금액"), AmountWithVat(line.Amount)),
                     item(QStringLiteral("승인번호"), line.ApprovalNo),
                     kDash,
                     kTaxCallCentre,
                     kTaxSite,
                     kRule}
      .join(QLatin1Char('\r'));
}

// Expects the positive approved amount: 110000 prints as -110,000. An amount negated by the caller
// would come out positive again.
QString CardCancelSlip(const QString& header, const CardCancel& c, bool companyCopy) {
  QStringList lines{companyCopy ? QStringLiteral("{Z}신용카드 취소전표{S}(회사용)")
                                : QStringLiteral("{Z}신용카드 취소전표{S}(고객용)"),
                    header,
                    kRule,
                    item(QStringLiteral("품　　목"), QStringLiteral("시즌권")),
                    item(QStringLiteral("카드종류"), c.acquirerName),
                    item(QStringLiteral("카드번호"), MaskCardNo(c.cardNo)),
                    item(QStringLiteral("승인일자"), dashedDate(c.approvalDate)),
                    item(QStringLiteral("할부기간"), installmentText(c.installments)),
                    item(QStringLiteral("승인금액"), AmountWithVat(-c.amount, true)),
                    item(QStringLiteral("승인번호"), c.approvalNo),
                    item(QStringLiteral("가맹번호"), c.merchantNo)};
  // The signing lines go in just before the closing rule, and on the company copy only.
  if (companyCopy && !c.customerSigned) lines << signingSpace();
  lines << kRule;
  return lines.join(QLatin1Char('\r'));
}

QString CardSlip(const QString& header, const TPaymentLine& line, bool companyCopy) {
  QStringList lines{companyCopy ? QStringLiteral("{Z}신용카드 승인전표{S}(회사용)")
                                : QStringLiteral("{Z}신용카드 승인전표{S}(고객용)"),
                    header,
                    kRule,
                    item(QStringLiteral("품　　목"), QStringLiteral("시즌권")),
                    item(QStringLiteral("카드종류"), line.AcquirerName),
                    // Both copies show the number masked: the company copy is kept on paper.
                    item(QStringLiteral("카드번호"), MaskCardNo(line.CardNo)),
                    item(QStringLiteral("승인일자"), dashedDate(line.ApprovalDate)),
                    item(QStringLiteral("할부기간"), installmentText(line.Installments)),
                    item(QStringLiteral("승인금액"), AmountWithVat(line.Amount)),
                    item(QStringLiteral("승인번호"), line.ApprovalNo),
                    item(QStringLiteral("가맹번호"), line.MerchantNo)};
  // An empty SignFileName stands for a payment taken without a signature, the counterpart of
  // customerSigned on the cancel slip.
  if (companyCopy && line.SignFileName.isEmpty()) lines << signingSpace();
  lines << kRule;
  return lines.join(QLatin1Char('\r'));
}

// The date and number shown are those of the cancel approval, not of the original receipt; the
// amount is passed positive and negated here.
QString CashReceiptCancelSlip(const QString& header, bool business, const QString& idNo,
                              const QString& cancelApprovalDate, const QString& cancelApprovalNo, qint64 amount,
                              bool spacedVat) {
  return QStringList{QStringLiteral("{Z}현금(") + cashKind(business) + QStringLiteral("){S}") + header,
                     kRule,
                     item(QStringLiteral("품　　목"), QStringLiteral("시즌권 취소")),
                     item(QStringLiteral("식별번호"), MaskCardNo(idNo)),
                     item(QStringLiteral("승인일자"), dashedDate(cancelApprovalDate)),
                     item(QStringLiteral("승인금액"), AmountWithVat(-amount, spacedVat)),
                     item(QStringLiteral("승인번호"), cancelApprovalNo),
                     kDash,
                     kTaxCallCentre,
                     kTaxSite,
                     kRule}
      .join(QLatin1Char('\r'));
}

void PrintPaymentSlips(const QString& header, const QStringList& receiptLines, const QStringList& cardLines,
                       const std::function<void()>& badLine) {
  const int port = ReadPrinterPort();
  // Without a usable port nothing is parsed either, so badLine is not called and silence does not
  // mean that the lines were good.
  if (port <= 0 || !OpenReceiptPrinter(port, 9600)) return;
  for (const QString& text : receiptLines) {
    if (const auto line = TPaymentLine::parse(text))
      PrintReceipt(CashReceiptSlip(header, *line), 3, true);
    else
      badLine();
  }
  for (const QString& text : cardLines) {
    // A bad text costs only its own two slips; the loop goes on with the next card.
    if (const auto line = TPaymentLine::parse(text)) {
      PrintReceipt(CardSlip(header, *line, false), 3, true);
      PrintReceipt(CardSlip(header, *line, true), 3, true);
    } else {
      badLine();
    }
  }
  CloseReceiptPrinter();
}

}  // namespace seasonslip
