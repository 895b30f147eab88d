/*
 * Builds the three text lines of a season-ticket card from plain strings and a date. It reads no
 * database and keeps no state, so the functions can be called in any order; literal Korean names
 * and number prefixes decide the wording.
 */
#include "cardissue/seasoncardlines.h"

#include "platform/core/cp949.h"

namespace cardissue {

QString SeasonCardLine1(const QString& issueName, const QString& rateName, const QString& chasu) {
  if (chasu == QLatin1String("70")) return QStringLiteral("프리미엄");
  QString line = issueName;
  if (issueName == QStringLiteral("통합권")) {
    if (rateName == QStringLiteral("패밀리권I")) line = QStringLiteral("통합권I");
    else if (rateName == QStringLiteral("패밀리권II")) line = QStringLiteral("통합권II");
    else line = rateName;
  } else if (issueName == QStringLiteral("강습권")) {
    if (rateName == QStringLiteral("통합권I")) line = QStringLiteral("강습권I");
    else if (rateName == QStringLiteral("통합권II")) line = QStringLiteral("강습권II");
    else line = rateName;
  }
  // Only the first occurrence of each, one after the other.
  const auto replaceFirst = [&line](const QString& from, const QString& to) {
    const qsizetype at = line.indexOf(from);
    if (at >= 0) line.replace(at, from.size(), to);
  };
  // The order matters: the second rename looks for what the first one leaves, so "젤루세린패밀리권"
  // becomes "젤린패밀리권" and then "젤린통합권".
  replaceFirst(QStringLiteral("젤루세린"), QStringLiteral("젤린"));
  replaceFirst(QStringLiteral("젤린패밀리권"), QStringLiteral("젤린통합권"));
  return line;
}

QString SeasonCardLine2(const QString& name, const QString& ticketNo) {
  if (!ticketNo.startsWith(QLatin1String("60"))) return name;
  const int bytes = zelu::cp949::byteLength(name);
  // Hangul takes two bytes in CP949, so names of two syllables (4 bytes) and three (6 bytes) both
  // reach 8 bytes with their blanks, and the tag lines up.
  const QString gap = bytes == 4 ? QStringLiteral("    ") : bytes == 6 ? QStringLiteral("  ") : QStringLiteral(" ");
  return zelu::cp949::truncateToBytes(name, 10) + gap + QStringLiteral("[회원]");
}

QString SeasonCardLine3(const QDate& today, const QString& shortNo, const QString& secondLine) {
  // Going back 180 days turns the season around the end of June: 10 March 2024 falls in 2023 and
  // prints 23/24, 1 November 2024 prints 24/25.
  const QString year = today.addDays(-180).toString(QStringLiteral("yyyy"));
  const QString yy = year.mid(2, 2);
  const QString next = QStringLiteral("%1").arg(yy.toInt() + 1, 2, 10, QLatin1Char('0'));
  return yy + QLatin1Char('/') + next + QStringLiteral("시즌  ") + shortNo + QStringLiteral("\r\n") + secondLine;
}

}  // namespace cardissue
