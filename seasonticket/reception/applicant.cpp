/*
 * Plain string and date arithmetic without database access or shared state; the age AgeInYear gets
 * through BirthYear is what AgeGroupFor classifies.
 */
#include "seasonticket/reception/applicant.h"

namespace seasonticket {

int BirthYear(const QString& idNo) {
  QString digits = idNo;
  // Dropping the hyphen moves the century digit to index 6: "050101-3" becomes "0501013", giving
  // 2005.
  if (digits.size() > 6 && digits.at(6) == QLatin1Char('-')) digits.remove(6, 1);
  const int yy = digits.left(2).toInt();
  const QChar century = digits.size() > 6 ? digits.at(6) : QChar();
  if (QStringLiteral("3478").contains(century)) return 2000 + yy;
  if (QStringLiteral("90").contains(century)) return 1800 + yy;
  return 1900 + yy;
}

int AgeInYear(const QString& idNo, int year) { return year - BirthYear(idNo); }

int AgeYearOfSeason(const QString& seasonYear, const QDate& today) {
  // Compared as text: season "2024" on 10 February 2025 gives 2024.
  return seasonYear == QString::number(today.year()) ? today.year() : today.year() - 1;
}

CodeValue AgeGroupFor(int age) {
  // Exactly 12 is still "2".
  return age > 12 ? CodeValue{QStringLiteral("1"), QStringLiteral("대인")} : CodeValue{QStringLiteral("2"), QStringLiteral("소인")};
}

std::optional<CodeValue> SexFor(const QString& idNo7) {
  // Unlike BirthYear, this strips no hyphen, so a hyphenated number yields "-" and no sex; so does
  // a text under seven characters.
  const QString digit = idNo7.mid(6, 1);
  if (digit == QLatin1String("1") || digit == QLatin1String("3") || digit == QLatin1String("5"))
    return CodeValue{digit, QStringLiteral("남자")};
  if (digit == QLatin1String("2") || digit == QLatin1String("4") || digit == QLatin1String("6"))
    return CodeValue{digit, QStringLiteral("여자")};
  return std::nullopt;
}

QString FeeMenuCode(const QString& memGubun, const QString& rateGubun, const QString& chasu, const QString& daeso,
                    const QString& years, const QString& clubFlag) {
  // Nothing separates or pads the parts, so an empty one shifts those after it.
  return memGubun + rateGubun + chasu + daeso + years + clubFlag;
}

bool TicketAndIssueDiffer(const QString& rateGubun, const QString& printGubun) {
  // An empty issue kind passes here, but counts as differing for "20" and "30".
  if (rateGubun == QLatin1String("10")) return printGubun == QLatin1String("20") || printGubun == QLatin1String("30");
  if (rateGubun == QLatin1String("20")) return printGubun != QLatin1String("20");
  if (rateGubun == QLatin1String("30")) return printGubun != QLatin1String("30");
  return false;
}

}  // namespace seasonticket
