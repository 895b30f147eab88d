#pragma once
#include <QString>

// Checks of a value read from a file or a sheet against the column it is stored in, before
// anything is stored: each gives the reason in Korean, naming the field by `label`, or an empty
// text when the value fits. Lengths are characters, as the database counts them.
namespace zelu::fieldcheck {

// "YYYYMMDD" that is a day of the calendar.
bool IsCalendarDay(const QString& text);
// Only the digits 0 to 9, at least one.
bool IsDigits(const QString& text);
// A character below U+0020 or U+007F to U+009F (NUL, tab, line ends...).
bool HasControlCharacter(const QString& text);

// Control characters, or more than `maxLength` characters.
QString TextProblem(const QString& label, const QString& value, int maxLength);
// Not "YYYYMMDD" of a calendar day; empty is a problem only when `required`.
QString DateProblem(const QString& label, const QString& value, bool required);
// Not exactly `digits` digits. The value is not repeated when `secret` (a card number).
QString DigitsProblem(const QString& label, const QString& value, int digits, bool secret = false);

}  // namespace zelu::fieldcheck
