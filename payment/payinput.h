#pragma once
#include <QString>

// The rules the payment dialog applies to what the cashier types or the card reader sends.
namespace zelu::payment {

// A magnetic card track: ";" and "?" around it are sentinels; the card number (14 to 16
// characters) stands before the first "=", which must be the 15th, 16th or 17th character,
// and the expiry (YYMM) is the four characters after it.
struct CardTrack {
  bool accepted = false;
  QString track;  // without its sentinels
  QString cardNo;
  QString expiry;
};
CardTrack ParseCardTrack(const QString& text);

// What an identification number for a cash receipt is.
enum class IdNumberKind { Refused, Empty, Mobile, Resident, Business, Card };
struct IdNumberClass {
  IdNumberKind kind = IdNumberKind::Refused;
  QString status;    // the status message of an accepted number ("휴대폰 번호", ...)
  QString held;      // the text the dialog keeps for the approval (a track without sentinels)
  QString shown;     // what the field shows: the card number of a track, else the text
};
// A mobile number (10 or 11 characters starting 010, 011, 016-019), a resident number (13
// digits, check digit) or business number (10 digits, check digit), a card track longer than
// 16 characters, or nothing.
IdNumberClass ClassifyIdNumber(const QString& text);

// The VAT contained in an amount that includes 10 % VAT: amount - amount / 1.1, truncated
// toward zero (10,000 gives 909; 11,000 gives 1,000).
qint64 CalcVat(qint64 amount);

}  // namespace zelu::payment
