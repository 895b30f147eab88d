/*
 * Tests text values and words the failures as Korean messages. Each problem function stops at the
 * first failing test and returns an empty text when none fails. Control characters are tested
 * first, so a value quoted in a message holds none, and quotes are cut to 20 characters.
 */
#include "platform/core/fieldcheck.h"

#include <QDate>

namespace zelu::fieldcheck {

// The comparison by range admits ASCII digits only; digits of other scripts fail.
bool IsDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

bool IsCalendarDay(const QString& text) {
  // The digit test alone is not enough: 20230229 passes it, but QDate rejects the day.
  return text.size() == 8 && IsDigits(text) && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

bool HasControlCharacter(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f)) return true;
  return false;
}

QString TextProblem(const QString& label, const QString& value, int maxLength) {
  if (HasControlCharacter(value)) return QStringLiteral("%1에 제어 문자가 있습니다").arg(label);
  if (value.size() > maxLength)
    return QStringLiteral("%1이(가) %2자를 넘습니다 (%3자)").arg(label).arg(maxLength).arg(value.size());
  return {};
}

QString DateProblem(const QString& label, const QString& value, bool required) {
  if (value.isEmpty()) return required ? QStringLiteral("%1이(가) 없습니다").arg(label) : QString();
  if (HasControlCharacter(value)) return QStringLiteral("%1에 제어 문자가 있습니다").arg(label);
  if (!IsCalendarDay(value)) return QStringLiteral("%1이(가) 날짜가 아닙니다 (%2)").arg(label, value.left(20));
  return {};
}

QString DigitsProblem(const QString& label, const QString& value, int digits, bool secret) {
  if (HasControlCharacter(value)) return QStringLiteral("%1에 제어 문자가 있습니다").arg(label);
  if (value.size() == digits && IsDigits(value)) return {};
  const QString what = QStringLiteral("%1이(가) %2자리 숫자가 아닙니다").arg(label).arg(digits);
  return secret ? what : what + QStringLiteral(" (%1)").arg(value.left(20));
}

}  // namespace zelu::fieldcheck
