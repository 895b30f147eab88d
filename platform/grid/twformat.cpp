/*
 * Turns whole numbers into display text and back, and paints widget backgrounds. Formatting splits
 * the pattern at its first run of digit characters, pads and groups the magnitude, then puts the
 * literal text around it. Parsing takes digits, commas and spaces only, so text formatted with
 * literal words does not parse back. The functions keep no state between calls.
 */
#include "platform/grid/twformat.h"

#include <QComboBox>
#include <QPalette>
#include <QWidget>

namespace {
bool isDigitPatternChar(QChar c) { return c == '#' || c == '0' || c == ','; }

// Removes the quotes of literal text ('abc' or "abc").
QString literal(const QString& text) {
  QString out;
  for (QChar c : text)
    if (c != '\'' && c != '"') out += c;
  return out;
}
}  // namespace

QString TwFormatNumber(qint64 value, const QString& format) {
  if (format.isEmpty()) return QString::number(value);
  qsizetype begin = 0;
  while (begin < format.size() && !isDigitPatternChar(format[begin])) ++begin;
  qsizetype end = begin;
  while (end < format.size() && isDigitPatternChar(format[end])) ++end;
  const QString digitsPattern = format.mid(begin, end - begin);
  const QString prefix = literal(format.left(begin));
  const QString suffix = literal(format.mid(end));
  const bool grouping = digitsPattern.contains(',');
  const int minDigits = static_cast<int>(digitsPattern.count('0'));

  const bool negative = value < 0;
  // Magnitude as text without overflow at the smallest qint64.
  QString digits = QString::number(value);
  if (negative) digits.remove(0, 1);
  // Zero starts with no digits, so the count of '0' decides what shows: "#,##0" pads it to "0",
  // while "#,###" leaves it blank.
  if (value == 0) digits = QString();
  while (digits.size() < minDigits) digits.prepend('0');
  // Runs after the padding, so padded zeros are grouped too: 12 with "0,000" becomes "0012", then
  // "0,012".
  if (grouping)
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, ',');
  if (digits.isEmpty() && value == 0) return prefix + suffix;
  return (negative ? QStringLiteral("-") : QString()) + prefix + digits + suffix;
}

// Empty text or a lone "-" counts as 0 and succeeds. On failure, *value keeps what it held before.
bool TwParseNumber(const QString& text, qint64* value) {
  QString digits;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == ',' || c == ' ') continue;
    if (c == '-' && digits.isEmpty()) {
      digits += c;
      continue;
    }
    if (c < '0' || c > '9') return false;
    digits += c;
  }
  if (digits.isEmpty() || digits == QLatin1String("-")) {
    *value = 0;
    return true;
  }
  bool ok = false;
  const qint64 v = digits.toLongLong(&ok);
  if (ok) *value = v;
  return ok;
}

void TwSetBackground(QWidget* widget, const QColor& color) {
  if (!widget) return;
  QPalette p = widget->palette();
  // Setting a palette sends a change event to the widget, so a colour already in place returns
  // early.
  if (p.color(QPalette::Base) == color && (!qobject_cast<QComboBox*>(widget) || p.color(QPalette::Button) == color))
    return;
  p.setColor(QPalette::Base, color);
  if (qobject_cast<QComboBox*>(widget)) p.setColor(QPalette::Button, color);
  widget->setPalette(p);
}

QColor TwBackground(const QWidget* widget) { return widget->palette().color(QPalette::Base); }
