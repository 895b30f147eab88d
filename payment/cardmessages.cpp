/*
 * Converts a card transaction to and from the fixed-position byte messages of three networks. The
 * builders append fields in wire order, so a field of the wrong width shifts everything after it;
 * textField and numberField do the padding. The parsers test a reply's length before they pick
 * fields by position into the caller's transaction. A finished request is then reused as it
 * stands: the reversal functions overwrite its type bytes and the relay functions wrap it into a
 * line.
 */
#include "payment/cardmessages.h"

#include <algorithm>

#include "platform/core/appclock.h"
#include "platform/core/cp949.h"

using namespace zelu::payment;
using zelu::cp949::encode;

namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr char kFs = '\x1C';
constexpr char kCr = '\x0D';

// Bytes 0x80 and 0xFF count as single characters; 0x81 to 0xFE open a two-byte one.
bool isLeadByte(unsigned char c) { return c >= 0x81 && c != 0xFF; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The last byte a reply must hold: NICE up to its approval number (position 239, 12 bytes;
// a 250-byte reply ends there), KSNET up to its acquirer name (position 127, 16 bytes).
constexpr int kNiceRequiredLength = 239 + 12 - 1;
constexpr int kKsnetRequiredLength = 127 + 16 - 1;
// The card reader's own length tests (above 367 bytes for an approval, above 95 for a
// refusal) already cover the card number (337, 30 bytes) and the second message (79, 16).
static_assert(337 + 30 - 1 <= 367 && 79 + 16 - 1 <= 95);

bool refuseMalformed(CardTransaction& t) {
  t.ResultCode = QString::fromLatin1(kFormatErrorCode);
  t.Message = formatErrorMessage();
  return false;
}

QByteArray blanks(int n) { return QByteArray(n, ' '); }

// "mmddhhnnss" and, with withCentiseconds, the first two digits of the milliseconds.
QByteArray timestamp(const QDateTime& now, bool withCentiseconds) {
  // Without an AM/PM mark in the format, hh is the 24-hour clock.
  QByteArray t = now.toString(QStringLiteral("MMddhhmmss")).toLatin1();
  // The milliseconds are padded to three digits before the cut, so 57 ms becomes "057" and then
  // "05", not "57".
  if (withCentiseconds) t += QByteArray::number(now.time().msec()).rightJustified(3, '0').left(2);
  return t;
}

// Characters 3-8 of a "YYYYMMDD" date: YYMMDD.
QString yymmdd(const QString& date) { return date.mid(2, 6); }

// The cancelled approval as KSNET and the card reader carry it: number (12) and YYMMDD (6).
QByteArray cancelledApproval(const CardTransaction& t) {
  // An approval has nothing to cancel, but the 18 blanks must still be there to keep later fields
  // in place.
  if (t.Approve) return blanks(18);
  return textField(t.OrigApprovalNo, 12) + textField(yymmdd(t.OrigApprovalDate), 6);
}

// Positions 73-74 of the KSNET request (193-194 of the card-reader request).
QByteArray ksnetKindField(const CardTransaction& t) {
  if (t.PayKind == kCreditCard) return numberField(t.Installments, 2);
  // One digit for approve or cancel, then the receipt kind: cancelling a business receipt gives
  // "11". The field is two bytes wide only while Installments has one digit.
  return QByteArray(t.Approve ? "0" : "1") + QByteArray::number(t.Installments);
}

}  // namespace

QByteArray CutBytes(const QByteArray& Text, int From, int N) {
  if (From < 1 || N <= 0 || From > Text.size()) return {};
  const QByteArray part = Text.mid(From - 1, N);
  // Walk the characters to find whether byte N starts a double-byte character.
  for (int i = 0; i < part.size();) {
    if (isLeadByte(static_cast<unsigned char>(part[i]))) {
      // Walking from the start is needed because a trail byte can look like a lead byte. Cutting
      // two double-byte characters to N = 3 finds a lead byte at index 2, so the result is the
      // first character and a blank, still 3 bytes.
      if (i == N - 1) return part.left(N - 1) + ' ';
      i += 2;
    } else {
      ++i;
    }
  }
  return part;
}

int TextToInt(const QString& Text) {
  bool ok = false;
  // A number outside the int range fails the conversion too and gives 0.
  const int v = Text.trimmed().toInt(&ok);
  return ok ? v : 0;
}

QString HexText(const QByteArray& Text) { return QString::fromLatin1(Text.toHex().toUpper()); }

namespace zelu::payment {

QString formatErrorMessage() { return QStringLiteral("수신된 전문 형식이 올바르지 않습니다."); }

QByteArray textField(const QString& value, int width, bool rightAligned) {
  // CutBytes returns at most width bytes, so the pad count cannot go negative. An empty value
  // gives a field of blanks.
  QByteArray b = CutBytes(encode(value), 1, width);
  const QByteArray pad = blanks(width - static_cast<int>(b.size()));
  return rightAligned ? pad + b : b + pad;
}

QByteArray numberField(qint64 value, int width) {
  const QByteArray digits = QByteArray::number(value < 0 ? -value : value);
  // The sign stands before the padded digits and adds a byte: -5 at width 4 gives "-0005". A value
  // with more digits than width also lengthens the message.
  return (value < 0 ? QByteArray("-") : QByteArray()) + digits.rightJustified(width, '0');
}

QString replyField(const QByteArray& reply, int pos, int len) {
  // A field that starts inside the reply but runs past its end is returned shortened, so callers
  // that need it whole must test the length first.
  if (pos < 1 || len <= 0 || pos > reply.size()) return {};
  return zelu::cp949::decode(reply.mid(pos - 1, len)).trimmed();
}

QByteArray niceReversal(const QByteArray& request, int payKind) {
  // The first 27 bytes are length (4), tag (3), terminal (10) and timestamp (10). The six bytes
  // after them are replaced by six, so the length field stays true. These codes differ from a
  // normal cancel, which BuildNiceRequest marks "21" or "30".
  return request.left(27) + "0420" + (payKind == kCashReceipt ? "25" : "10") + request.mid(33);
}

QByteArray ksnetReversal(const QByteArray& request) {
  QByteArray r = request;
  // Index 6 is the type letter, after the four length digits, STX and 'J'. The length does not
  // change.
  if (r.size() >= 7) r[6] = 'E';
  return r;
}

QByteArray relayBillReference(const CardTransaction& t) {
  return encode(t.SaleDate) + '-' + encode(t.Upjang) + '-' + encode(t.PosNo) + '-' + numberField(t.BillNo, 4) + '-' +
         QByteArray::number(t.PaySeq);
}

QByteArray niceRelayLine(const CardTransaction& t, const QByteArray& request) {
  const int length = TextToInt(QString::fromLatin1(request.left(4)));
  // The request declares 16 more than its own byte count, and the relay line takes them off again:
  // an unsigned card request of 241 bytes declares 0257 and travels as "Y0241" and the rest. The
  // signature follows the bill reference because the request does not contain it.
  return 'Y' + numberField(length - 16, 4) + request.mid(4) + '|' + relayBillReference(t) + '|' + encode(t.SignData);
}

QByteArray ksnetRelayLine(const CardTransaction& t, const QByteArray& request) {
  // Same condition as in BuildKsnetRequest, so the digit agrees with whether the request carries a
  // signature block.
  const bool signed_ = t.PayKind == kCreditCard && !t.SignData.isEmpty();
  return QByteArray("Y") + (signed_ ? '2' : '1') + relayBillReference(t) + '|' + request;
}

bool niceApprovedUnusable(const QByteArray& reply) {
  // A scratch transaction takes the parsed fields, so this check leaves the caller's result alone.
  CardTransaction t;
  return replyField(reply, 56, 4) == QLatin1String("0000") && !ParseNiceReply(reply, t);
}

bool ksnetApprovedUnusable(const QByteArray& reply) {
  CardTransaction t;
  // The size test comes first because the flag is read by index.
  return reply.size() > 33 && reply[33] == 'O' && !ParseKsnetReply(reply, t);
}

QString unusableApprovalMessage() {
  return QStringLiteral(
      "VAN사에서 처리되었으나 응답 자료가 올바르지 않습니다.\r반드시 재무팀에 연락하여 카드사에 해당 자료가 "
      "있는지 확인한 후 다시 시도하십시오.");
}

KscatOutcome parseKscatReply(const QByteArray& reply, CardTransaction& t, QString* transactionId) {
  // Index 40 is position 41, the approval flag. The length test guarantees that the last field
  // read, the card number ending at position 366, is complete.
  if (reply.size() > 367 && reply[40] == 'O') {
    t.Message = replyField(reply, 63, 16);
    t.ApprovalDate = QStringLiteral("20") + replyField(reply, 50, 6);
    t.ApprovalTime = replyField(reply, 56, 6);
    t.ApprovalNo = replyField(reply, 95, 12);
    if (transactionId) *transactionId = replyField(reply, 107, 20);
    t.MerchantNo = replyField(reply, 127, 15);
    t.IssuerCode = replyField(reply, 142, 2);
    t.IssuerName = replyField(reply, 144, 16);
    t.AcquirerCode = replyField(reply, 160, 2);
    t.AcquirerName = replyField(reply, 162, 16);
    t.CardNo = replyField(reply, 337, 30);
    // No amount is read from the reply; the requested one is taken as approved.
    t.ApprovedAmount = t.Amount;
    return KscatOutcome::Approved;
  }
  // A reply flagged as approved that is too short to record: done at the network, so the
  // cashier is told to have it checked rather than to try again at once.
  const bool approvedFlag = reply.size() > 40 && reply[40] == 'O';
  if (reply.size() > 95) {
    // Zero-based offset 41, the four bytes right after the flag. Replies of 96 to 367 bytes
    // flagged 'O' come here as well and are reported as Refused with the warning text.
    t.ResultCode = zelu::cp949::decode(reply.mid(41, 4));
    t.Message = approvedFlag ? unusableApprovalMessage() : replyField(reply, 63, 16) + '\r' + replyField(reply, 79, 16);
    return KscatOutcome::Refused;
  }
  // Replies of 95 bytes or fewer, an empty one included, hold no complete second message, so a
  // fixed code and text are used.
  t.ResultCode = QStringLiteral("eCAN");
  t.Message = approvedFlag ? unusableApprovalMessage() : QStringLiteral("기타 오류(사용자 취소 또는 KSNET 거절 등)");
  return KscatOutcome::Cancelled;
}

}  // namespace zelu::payment

QByteArray BuildNiceRequest(const CardTransaction& t) {
  QString terminal = t.TerminalId;
  if (zelu::cp949::byteLength(terminal) == 7) terminal += QStringLiteral("001");
  if (zelu::cp949::byteLength(terminal) != 10) return {};
  const bool card = t.PayKind == kCreditCard;
  const bool withSign = !t.SignData.isEmpty();
  const int signLength = TextToInt(t.SignData.left(4));
  // Taken once, because the signature part repeats its minutes and seconds and both must match.
  const QByteArray now = timestamp(zelu::AppClock::now(), false);

  QByteArray m;
  // Each total is the bytes built here plus 16: 240 for a cash receipt, 241 for an unsigned card,
  // 279 for a signed one. The signed total also counts the signature, though it is not appended
  // here.
  m += !card ? QByteArray("0256") : !withSign ? QByteArray("0257") : numberField(signLength + 295, 4);
  m += withSign ? "SIG" : "TAX";
  m += textField(terminal, 10);
  m += now;
  m += t.Approve ? "0200" : "0420";
  m += !card ? "21" : t.Approve ? "10" : "30";
  m += "H1";
  m += blanks(10);
  m += textField(terminal, 10);
  m += t.Keyed ? '@' : 'A';
  m += "37";
  m += textField(!card && t.Keyed ? t.CardData + QStringLiteral("=0000") : t.CardData, 37);
  // Cash receipts are numbered from 1 on the wire: personal 0 becomes "01", business 1 becomes
  // "02".
  m += numberField(card ? t.Installments : t.Installments + 1, 2);
  m += numberField(t.ServiceCharge, 9);
  m += numberField(t.Vat, 9);
  m += numberField(t.Amount, 9);
  // A cash receipt names the approval it cancels only for no number or the general number.
  const bool namesOriginal =
      !t.Approve && (card || t.CardData.isEmpty() || t.CardData == QLatin1String("0100001234"));
  if (namesOriginal) {
    // The field holds eight bytes, so a nine-character number loses its first character rather
    // than its last: "012345678" is sent as "12345678".
    const QString no = t.OrigApprovalNo.size() == 9 ? t.OrigApprovalNo.mid(1) : t.OrigApprovalNo;
    m += textField(no, 8) + textField(yymmdd(t.OrigApprovalDate), 6);
  } else {
    m += blanks(14);
  }
  m += blanks(12);
  m += card ? textField(t.BizRegNo, 10, true) : QByteArray("0000000000");
  m += blanks(80);
  if (!card) return m;
  if (!withSign) return m + 'N';
  m += 'Y';
  // Counts what follows this field: 1 + 10 + 4 + 19 = 34 bytes, plus the signature that is sent
  // separately.
  m += numberField(signLength + 34, 4);
  m += '1';
  m += textField(terminal, 10);
  m += now.mid(6, 4);  // minutes and seconds of the timestamp
  m += textField(t.CardNo, 19);
  return m;
}

bool ParseNiceReply(const QByteArray& Reply, CardTransaction& t) {
  const int length = static_cast<int>(Reply.size());
  const QByteArray header = Reply.mid(4, 3);
  // The two standard lengths are accepted whatever the length field says; other replies must
  // declare their exact size.
  const bool lengthOk = length == 450 || length == 250 || TextToInt(QString::fromLatin1(Reply.left(4))) == length;
  // Every field up to the approval number must lie inside the reply; the message may be cut.
  if (!lengthOk || (header != "TAX" && header != "SIG") || length < kNiceRequiredLength) return refuseMalformed(t);
  t.ResultCode = replyField(Reply, 56, 4);
  t.ApprovedAmount = TextToInt(replyField(Reply, 120, 9));
  t.IssuerCode = replyField(Reply, 168, 2);
  t.IssuerName = replyField(Reply, 170, 20);
  t.AcquirerCode = replyField(Reply, 190, 2);
  t.AcquirerName = replyField(Reply, 192, 20);
  t.MerchantNo = replyField(Reply, 212, 15);
  // Zero-based offset 226 is position 227, directly after the 15-byte merchant number at 212.
  t.ApprovalDate = QStringLiteral("20") + zelu::cp949::decode(Reply.mid(226, 6));
  t.ApprovalTime = replyField(Reply, 233, 6);
  t.ApprovalNo = replyField(Reply, 239, 12);
  // A 250-byte reply ends before this position and leaves the message empty.
  t.Message = replyField(Reply, 264, 40);
  // Fields stay filled on a refusal too, so the return value decides, not their presence.
  return t.ResultCode == QLatin1String("0000") && t.ApprovalNo.size() >= 8;
}

QByteArray BuildKsnetRequest(const CardTransaction& t) {
  const bool card = t.PayKind == kCreditCard;
  QByteArray m;
  m += kStx;
  m += 'J';
  m += card ? (t.Approve ? 'A' : 'C') : (t.Approve ? 'G' : 'I');
  m += textField(t.TerminalId, 10);
  m += blanks(4);
  m += timestamp(zelu::AppClock::now(), true);
  m += t.Keyed ? 'K' : 'S';
  m += textField(t.CardData, 37);
  m += kFs;
  m += ksnetKindField(t);
  m += numberField(t.Amount, 9);
  m += numberField(card ? 0 : t.ServiceCharge, 9);
  m += numberField(card ? 0 : t.Vat, 9);
  // The supply amount: a cash receipt of 11000 with VAT 1000 and no service charge sends 10000.
  // Card requests send zeros in all three split fields.
  m += numberField(card ? 0 : t.Amount - t.ServiceCharge - t.Vat, 9);
  m += "AA";
  m += "0000000000000000";
  m += cancelledApproval(t);
  m += blanks(69);
  m += "N   ";
  m += 'N';
  if (card && !t.SignData.isEmpty()) {
    // Encoded first, because the length in front of it counts bytes, not characters.
    const QByteArray sign = encode(t.SignData);
    m += "S83" + blanks(16) + numberField(sign.size(), 4) + sign;
  } else {
    m += 'N';
  }
  m += kEtx;
  m += kCr;
  // The prefix does not count itself: an unsigned request has 219 bytes after it and starts
  // "0219".
  return numberField(m.size(), 4) + m;
}

bool ParseKsnetReply(const QByteArray& Reply, CardTransaction& t) {
  const int length = static_cast<int>(Reply.size());
  // The length field is four digits not above what follows it, and the reply holds every
  // field read below: a short or garbled reply never reads as an approval.
  const QByteArray lengthField = Reply.left(4);
  // toInt alone would accept signs and blanks, so each character is tested. The size test is
  // needed because all_of is true for an empty field.
  const bool digits = lengthField.size() == 4 && std::all_of(lengthField.begin(), lengthField.end(), isDigit);
  if (!digits || lengthField.toInt() > length - 4 || length < kKsnetRequiredLength) return refuseMalformed(t);
  const bool success = Reply[33] == 'O';
  const QString approvalNo = replyField(Reply, 80, 12);
  if (success && approvalNo.isEmpty()) return refuseMalformed(t);  // an approval always has its number
  // Position 80 holds the approval number on success and the refusal code otherwise, so ApprovalNo
  // is a real number only when the function returns true.
  t.ResultCode = success ? QStringLiteral("0000") : replyField(Reply, 80, 4);
  t.ApprovalNo = approvalNo;
  t.Message = replyField(Reply, 48, 32);
  t.MerchantNo = replyField(Reply, 92, 15);
  t.ApprovalDate = QStringLiteral("20") + replyField(Reply, 35, 6);
  t.ApprovalTime = replyField(Reply, 41, 6);
  t.IssuerCode = QStringLiteral("2") + replyField(Reply, 107, 2);
  t.IssuerName = replyField(Reply, 109, 16);
  t.AcquirerCode = QStringLiteral("2") + replyField(Reply, 125, 2);
  t.AcquirerName = replyField(Reply, 127, 16);
  t.ApprovedAmount = t.Amount;
  return success;
}

QByteArray BuildKscatRequest(const CardTransaction& t) {
  const bool card = t.PayKind == kCreditCard;
  QByteArray m;
  m += kStx;
  m += card ? "IC" : "HK";
  m += "01";
  m += t.Approve ? "0200" : "0420";
  m += 'N';
  m += textField(t.TerminalId, 10);
  m += blanks(4);
  m += timestamp(zelu::AppClock::now(), true);
  m += card && t.Keyed ? 'K' : ' ';
  m += blanks(40);
  m += !card && !t.CardData.isEmpty() ? '9' : ' ';
  m += blanks(72);
  m += textField(t.CardData, 37);
  m += kFs;
  m += ksnetKindField(t);
  m += numberField(t.Amount, 12);
  m += numberField(t.ServiceCharge, 12);
  m += numberField(t.Vat, 12);
  // Unlike the KSNET request, service charge and VAT above are sent for cards too; only this
  // remainder is zero for them.
  m += numberField(card ? 0 : t.Amount - t.ServiceCharge - t.Vat, 12);
  m += numberField(0, 12);
  m += blanks(18);
  m += cancelledApproval(t);
  m += blanks(163);
  // The limit itself is excluded: a card amount of 50000 gives 'X', 50001 gives 'F'.
  m += !card ? ' ' : t.Amount > 50000 ? 'F' : 'X';
  m += kEtx;
  m += kCr;
  return numberField(m.size(), 4) + m;
}
