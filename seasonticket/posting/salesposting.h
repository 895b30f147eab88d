#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "payment/paymentline.h"
#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"

// The POS-sales rows of a season-ticket sale and their reversals, written on the caller's
// connection inside the caller's transaction. A season-ticket bill lives on business place
// "5057"; every sale and payment line on POS "01" has a mirror on POS "02" with negated
// quantity and amounts, menu code "000000000" and pay code '401', so a bill sums to zero.
// Every writer throws zelu::db::DbError; the caller rolls back. Every writer refuses (throws
// zelu::db::ProcRefusal before it writes) a row dated on a closed sale day (a row of KE010MS) or
// on no calendar day: the POS rows and their reversals by the bill's SALE_DATE, the KG210MS rows
// by the dates they carry. On PostgreSQL the check keeps a closing out until the transaction ends.
namespace seasonpos {

inline const QString kSeasonUpjang = QStringLiteral("5057");
inline const QString kSalePos = QStringLiteral("01");
inline const QString kMirrorPos = QStringLiteral("02");

// Net part of a gross amount: amount / 1.1 rounded to the nearest won (the sign kept).
qint64 NetOfAmount(qint64 amount);
// VAT on POS sale lines and slips: amount - NetOfAmount(amount).
inline qint64 VatOfAmount(qint64 amount) { return amount - NetOfAmount(amount); }
// VAT a cash-receipt cancel carries: amount - amount / 1.1, truncated (110,000 -> 10,000;
// 1,000 -> 90).
qint64 CashReceiptVat(qint64 amount);
// The VAT included in an amount as the change screens' cancel sends it: the same truncation.
inline qint64 CalcIncludedVat(qint64 amount) { return CashReceiptVat(amount); }

// SALE_DATE, UPJANG_CODE and BILL_NO of a bill; the POS number is given per row.
struct PosBill {
  QString saleDate;  // "YYYYMMDD"
  QString upjang = kSeasonUpjang;
  QString billNo;  // the five-digit reception number
};

// The fee row a sale line carries: menu code and its five menu items.
struct SaleItem {
  QString menuCode;
  QString menuItems[5];
};

// The names the refusals give the dates a row carries: a bill's SALE_DATE, a KG210MS row's
// ACCEPT_DATE, CONFIRM_DATE and CANCEL_DATE; and the change screens' change date, the day a
// transfer or change and their deposit cancel are booked on.
inline const QString kSaleDayLabel = QStringLiteral("매출일자");
inline const QString kAcceptDayLabel = QStringLiteral("접수일자");
inline const QString kConfirmDayLabel = QStringLiteral("입금일자");
inline const QString kCancelDayLabel = QStringLiteral("취소일자");
inline const QString kChangeDayLabel = QStringLiteral("변경일자");

// Pay codes of the season-ticket rows.
inline const QString kPayCash = QStringLiteral("110");       // cash, and every cash receipt
inline const QString kPayCashMethod20 = QStringLiteral("115");  // plain cash of sales method "20"
inline const QString kPayCard = QStringLiteral("120");       // cards and terminal payments
inline const QString kPayMirror = QStringLiteral("401");     // the POS "02" mirror
inline const QString kPayFree = QStringLiteral("000");       // free registration

// Why plain cash cannot be taken under salesMethod: only "10" and "20" record it; empty for
// those.
QString PlainCashNotRecorded(const QString& salesMethod);

// IA010MS: the sale line on POS "01" and its mirror on POS "02".
void WriteSaleLine(zelu::db::DbConnection& db, const PosBill& bill, int billSeq, const SaleItem& item,
                   qint64 unitAmt, qint64 amount);
// IA020MS: the payment line on POS "01" with payCode and its '401' mirror on POS "02".
void WritePaymentLine(zelu::db::DbConnection& db, const PosBill& bill, int paySeq, const QString& payCode,
                      qint64 amount);
// IA035MS: a cash-receipt approval. The identification number goes to CARD_NO and, as the
// network reported it, to TRACK_TWO, both through FN_ZA010MS_03.
void WriteCashReceiptApproval(zelu::db::DbConnection& db, const PosBill& bill, int paySeq, const TPaymentLine& line);
// IA030MS: a card approval; network false for a payment taken on a stand-alone terminal,
// whose track data is never stored (TRACK_TWO holds a protected blank).
void WriteCardApproval(zelu::db::DbConnection& db, const PosBill& bill, int paySeq, const TPaymentLine& line,
                       bool network);

// KG210MS: a season-ticket payment row ("Y"), or a fee row of a cancellation ("N").
struct SeasonPayment {
  QString seasonYear, acceptNo, payCode;
  int paySeq = 0;
  qint64 unitAmt = 0, saleAmt = 0, paidAmt = 0;  // IPGUM_TOT repeats paidAmt
  QString acceptDate, memberNo, memberName, applicantName, seasonTicketNo, remarks;
  QString saleYn = QStringLiteral("Y");
  qint64 changeFee = 0;
  QString cancelDate, rfNumber;  // empty stays NULL
  // Payments of internet receptions: INTERNET_YN "Y", the web application's number and the
  // proof of payment it asked for (TAX_PHONE is stored protected; empty stays NULL).
  QString internetYn = QStringLiteral("N"), afReserveNo, taxGubun, taxPhone, taxComGubun;
  // A change's line: IPGUM_TOT the whole payment while IPGUM_AMT is what is left after the
  // fee, and the chain's first reception (empty: the row's own).
  std::optional<qint64> paidTotal;
  QString orgAcceptNo;
};
void WriteSeasonPayment(zelu::db::DbConnection& db, const SeasonPayment& p);
// WriteSeasonPayment for many rows in one transaction: its statement prepared once.
// Each row's ACCEPT_DATE (and CANCEL_DATE when set) must be a calendar day of an open sale day:
// else zelu::db::ProcRefusal and nothing is written. A writer lives inside one transaction and
// checks each day once.
class SeasonPaymentWriter {
 public:
  explicit SeasonPaymentWriter(zelu::db::DbConnection& db);
  void write(const SeasonPayment& p);

 private:
  void requireDay(const QString& label, const QString& day);
  zelu::db::DbConnection& db_;
  zelu::db::SqlQuery q_;
  QSet<QString> openDays_;
};

// A paid registration as the payment dialog handed it back, and what the screen adds.
struct DepositPosting {
  PosBill bill;
  QString salesMethod;  // "10" cash posted to POS; "20" cash only on the season-ticket row
  SaleItem item;
  qint64 unitAmt = 0, saleAmt = 0;  // list price and sale amount of the fee
  SeasonPayment payment;            // season year, reception, member, applicant, ticket, remarks
  qint64 cashTotal = 0;
  QList<TPaymentLine> cashReceipts, cards, terminals;  // read lines, posted first
  QStringList cashReceiptLines, cardLines, terminalLines;  // lines as text, read here
};
struct PostingResult {
  int badLines = 0;  // paid lines that did not parse: neither posted nor numbered
  int posted = 0;    // payments posted (the next sequence is posted + 1)
};
// Writes the KG210MS row of one posted payment: its pay code, sequence and amount.
using SeasonRowWriter =
    std::function<void(zelu::db::DbConnection& db, const QString& payCode, int paySeq, qint64 amount)>;
// The registration's writer: a "Y" row from d.payment with the fee's unit and sale amounts
// and the payment's amount.
SeasonRowWriter PaymentRowWriter(const DepositPosting& d);
// Posts every payment in the order plain cash (the cash total less the cash receipts),
// cash receipts, cards, terminal payments with sequences from 1, each with the caller's
// KG210MS row; a payment that writes nothing or does not parse takes no sequence.
PostingResult PostDeposit(zelu::db::DbConnection& db, const DepositPosting& d, const SeasonRowWriter& writeRow);
inline PostingResult PostDeposit(zelu::db::DbConnection& db, const DepositPosting& d) {
  return PostDeposit(db, d, PaymentRowWriter(d));
}

// ---------------------------------------------------------------- reversals

// A cash receipt of the bill not reversed yet, read back for its cancel.
struct LiveCashReceipt {
  int paySeq = 0;
  qint64 amount = 0;
  QString trackTwo, cardNo;  // in clear (FN_ZA010MS_04)
  QString individualYn, agreeNo, agreeDate;
  // The number the cancel is sent with: TRACK_TWO unless blank, else CARD_NO.
  QString idNo() const { return trackTwo.trimmed().isEmpty() ? cardNo : trackTwo; }
};
QList<LiveCashReceipt> LiveCashReceipts(zelu::db::DbConnection& db, const PosBill& bill);

struct LiveCardApproval {
  int paySeq = 0;
  QString agreeNo, agreeDate;
  qint64 amount = 0;
  QString cardNo, validThru, trackTwo;  // in clear (FN_ZA010MS_04)
  int installments = 0;
  bool online = true;  // NORMAL_AGREE_YN "Y"; "N": keyed on a stand-alone terminal
  QString acquirerName, merchantNo;
  // What the cancel is sent with: TRACK_TWO unless blank, else CARD_NO "=" VALID_THRU (keyed).
  bool keyed() const { return trackTwo.trimmed().isEmpty(); }
  QString cardData() const { return keyed() ? cardNo + QLatin1Char('=') + validThru : trackTwo; }
};
QList<LiveCardApproval> LiveCardApprovals(zelu::db::DbConnection& db, const PosBill& bill);

// The sale dates of the POS bill of the reception's desk payments (cash and cards, not the
// web's), read from its payment rows other than reversals: the date the money was taken
// (CONFIRM_DATE, the row's ACCEPT_DATE where it is missing), which a later change of the
// reception date leaves as it was. Rows without money (a change saved without a payment) went
// to no bill. Empty when nothing of the reception went to POS.
QStringList PostedBillDates(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo);
// Why a reversal of the reception's payments may not be written, or empty: the bill's sale date
// (when there is a bill) and the ACCEPT_DATE and CONFIRM_DATE of the reception's 'Y' rows, which
// the reversal copies, must each be a calendar day of an open sale day. For a cancel to ask
// before anything goes to the card network; the writers check again.
QString ReversalDayRefusal(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                           const std::optional<PosBill>& bill);
// Whether the bill has a sale or payment line on POS "01" without its reversal.
bool BillIsLive(zelu::db::DbConnection& db, const PosBill& bill);

// How a KG210MS row of a cancelled payment is reversed. Closed: the copy counts its sequence on
// from the highest reversal of the pay code and the row is set to 'C' at once (cancel date the
// reception date), so a cancel pressed again never reverses it twice. SameSequence: the copy
// keeps the row's sequence, which marks the row as reversed; the row is closed later
// (CloseSeasonPayments).
enum class SeasonRowReversal { Closed, SameSequence };

// The reversal of one cancelled cash receipt: its IA020MS '110' and '401' lines, the IA035MS
// row with the cancel's approval, and its KG210MS '110' row.
void ReverseCashReceiptPayment(zelu::db::DbConnection& db, const PosBill& bill, const QString& seasonYear,
                               const LiveCashReceipt& receipt, const QString& cancelApprovalNo,
                               const QString& cancelApprovalDate,
                               SeasonRowReversal seasonRow = SeasonRowReversal::Closed);
// The reversal of a card approval: IA020MS '120' and '401' lines and the IA030MS row
// (CARD_REMARKS 'VOID', the row's approval as the original one). The copy carries the
// network's cancel approval when given, else the row's own approval.
void ReverseCardPayment(zelu::db::DbConnection& db, const PosBill& bill, const LiveCardApproval& card,
                        const QString& cancelApprovalNo = {}, const QString& cancelApprovalDate = {});
// Reverses every IA020MS line of POS "01" still without a reversal, with its '401' mirror.
void ReverseRemainingPaymentLines(zelu::db::DbConnection& db, const PosBill& bill);
// Reverses every IA010MS sale line of POS "01" still without a reversal, with its mirror.
void ReverseSaleLines(zelu::db::DbConnection& db, const PosBill& bill);
// Reverses every KG210MS 'Y' row of the reception and sets them to 'C'.
void ReverseSeasonPayments(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo);
// The copy of one KG210MS 'Y' row (pay code, sequence): SameSequence when it has none yet;
// Closed, the row to 'C' with it.
void ReverseSeasonPayment(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                          const QString& payCode, int paySeq,
                          SeasonRowReversal how = SeasonRowReversal::SameSequence);
// The SameSequence copy of every KG210MS 'Y' row of the reception without an 'N' row of the
// same pay code and sequence.
void ReverseUnreversedSeasonPayments(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo);
// Every KG210MS 'Y' row of the reception to 'C' with the given cancel date; the insert audit
// columns take the writing workstation too.
void CloseSeasonPayments(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                         const QString& cancelDate);
// Copies the KG220MS 'Y' row as 'N' with negated amounts and sets it to 'C'.
void ReverseReception(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                      const QString& acceptDate);
// Rows of the reception in KG220MS (every use state).
int ReceptionRowCount(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo);

}  // namespace seasonpos
