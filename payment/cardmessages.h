#pragma once
#include <QByteArray>
#include <QString>

#include "payment/cardtransaction.h"

// The messages the card unit exchanges with the network modules and the leased-line relay.
// Every message is code-page 949 bytes; positions and widths count bytes. "Now" is the
// program clock (zelu::AppClock).

// The N bytes of Text from the 1-based position From; when byte N is the lead byte of a
// double-byte character, the first N-1 bytes and a blank.
QByteArray CutBytes(const QByteArray& Text, int From, int N);
// The trimmed text as an integer; 0 when it is empty or not a number.
int TextToInt(const QString& Text);
// Every byte as two upper-case hexadecimal digits.
QString HexText(const QByteArray& Text);

// Requests. BuildNiceRequest gives an empty message when the terminal id (after "001" is
// appended to a 7-character id) is not 10 characters long.
QByteArray BuildNiceRequest(const zelu::payment::CardTransaction& t);
QByteArray BuildKsnetRequest(const zelu::payment::CardTransaction& t);
QByteArray BuildKscatRequest(const zelu::payment::CardTransaction& t);

// Replies: set ResultCode and the result fields; "eFMT" with its message when the reply
// fails the form test. The result is the network's success rule.
bool ParseNiceReply(const QByteArray& Reply, zelu::payment::CardTransaction& t);
bool ParseKsnetReply(const QByteArray& Reply, zelu::payment::CardTransaction& t);

namespace zelu::payment {

inline const char kFormatErrorCode[] = "eFMT";
QString formatErrorMessage();

// The card-reader reply: approved (result fields and the transaction id set, ResultCode
// left empty), refused (code and two-part message) or cancelled ("eCAN").
enum class KscatOutcome { Approved, Refused, Cancelled };
KscatOutcome parseKscatReply(const QByteArray& reply, CardTransaction& t, QString* transactionId);

// A reply that reads as done (NICE code "0000", KSNET flag "O") and yet is no usable result
// (its parser said no): the network took the money (or gave it back), so the run reverses an
// approval where it can and otherwise tells the cashier to have it checked.
bool niceApprovedUnusable(const QByteArray& reply);
bool ksnetApprovedUnusable(const QByteArray& reply);
QString unusableApprovalMessage();

// The reversal sent on a retry: NICE message type "0420" with "25" (cash receipt) or "10"
// (card); KSNET transaction type "E".
QByteArray niceReversal(const QByteArray& request, int payKind);
QByteArray ksnetReversal(const QByteArray& request);

// The relay lines, without their closing CR LF.
QByteArray niceRelayLine(const CardTransaction& t, const QByteArray& request);
QByteArray ksnetRelayLine(const CardTransaction& t, const QByteArray& request);
// "SaleDate-Upjang-PosNo-BillNo(4 digits)-PaySeq", the bill reference of both relay lines.
QByteArray relayBillReference(const CardTransaction& t);

// A text field: left-aligned (or right-aligned) and blank-padded, cut to width by CutBytes.
QByteArray textField(const QString& value, int width, bool rightAligned = false);
// A numeric field: decimal, right-aligned, zero-padded (never cut).
QByteArray numberField(qint64 value, int width);
// The bytes at 1-based position pos, len long, decoded and trimmed.
QString replyField(const QByteArray& reply, int pos, int len);

}  // namespace zelu::payment
