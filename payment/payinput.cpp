/*
 * Sorts typed or card-reader text into the kinds of number the payment dialog accepts, and works
 * out the VAT inside an amount. ClassifyIdNumber tries the kinds in a fixed order and passes long
 * text to ParseCardTrack. Results start out as refused and are filled only on a match.
 */
#include "payment/payinput.h"

#include "platform/core/cp949.h"
#include "shell/zzc000.h"

namespace zelu::payment {
namespace {

bool allDigits(const QString& text) {
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  // Empty text has no wrong character, yet must not count as a number.
  return !text.isEmpty();
}

}  // namespace

CardTrack ParseCardTrack(const QString& text) {
  CardTrack t;
  QString track = text;
  if (track.size() > 2 && track.startsWith(QLatin1Char(';')) && track.endsWith(QLatin1Char('?')))
    track = track.mid(1, track.size() - 2);
  // Being 1-based, p is also the 0-based index of the character after "=". A 16-character card
  // number gives p = 17: left(16) is the number and mid(17, 4) the expiry.
  const qsizetype p = track.indexOf(QLatin1Char('=')) + 1;  // 1-based; 0 when absent
  if (p < 15 || p > 17) return t;
  t.accepted = true;
  t.track = track;
  t.cardNo = track.left(p - 1);
  t.expiry = track.mid(p, 4);
  return t;
}

IdNumberClass ClassifyIdNumber(const QString& text) {
  IdNumberClass c;
  // Lengths are CP949 bytes, so a Hangul character counts as two.
  const int length = cp949::byteLength(text);
  static const QStringList mobilePrefixes = {QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("016"),
                                             QStringLiteral("017"), QStringLiteral("018"), QStringLiteral("019")};
  auto accept = [&](IdNumberKind kind, const QString& status) {
    c.kind = kind;
    c.status = status;
    c.held = text;
    c.shown = text;
  };
  // Mobile comes first: a ten-digit number starting with 010 is never tested as a business number.
  if ((length == 10 || length == 11) && mobilePrefixes.contains(text.left(3))) {
    accept(IdNumberKind::Mobile, QStringLiteral("휴대폰 번호"));
  } else if (length == 13 && allDigits(text) && CheckIdNumber(text, true)) {
    accept(IdNumberKind::Resident, QStringLiteral("주민등록번호"));
  } else if (length == 10 && allDigits(text) && CheckIdNumber(text, true)) {
    accept(IdNumberKind::Business, QStringLiteral("사업자번호"));
  } else if (length > 16) {
    const CardTrack track = ParseCardTrack(text);
    // Long text that is not a track keeps the kind Refused.
    if (track.accepted) {
      accept(IdNumberKind::Card, QStringLiteral("카드번호"));
      c.held = track.track;
      c.shown = track.cardNo;
    }
  } else if (text.isEmpty()) {
    c.kind = IdNumberKind::Empty;
  }
  return c;
}

qint64 CalcVat(qint64 amount) {
  // Worked in extended precision, as the amounts were.
  const long double a = static_cast<long double>(amount);
  // 1,000 gives 1,000 - 909.09 = 90.91, cut to 90; -1,000 gives -90.
  return static_cast<qint64>(a - a / 1.1L);
}

}  // namespace zelu::payment
