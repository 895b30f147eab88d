/*
 * Classifies data types, converts variants to plain values and formats numbers and dates for
 * display. formatValue picks the path by type: numbers go to formatInteger or formatNumber, which
 * reduce the value to a sign and strings of digits. formatDigits then chooses one ';' section of
 * the format, parseSection splits it into tokens and layout places the digits among them. No
 * function keeps state between calls.
 */
#include "platform/grid/fieldtypes.h"

#include <QStringList>
#include <cmath>

namespace zelu::grid {

bool isExportNumberType(DataType type) {
  switch (type) {
    case DataType::Short:
    case DataType::Small:
    case DataType::Word:
    case DataType::Long:
    case DataType::Float: return true;
    default: return false;
  }
}

// Byte counts as a number here though isExportNumberType leaves it out, so it is right-aligned and
// formatted like the others.
bool isNumericType(DataType type) { return type == DataType::Byte || isExportNumberType(type); }

bool isIntegerType(DataType type) { return isNumericType(type) && type != DataType::Float; }

Qt::Alignment defaultAlignment(DataType type) {
  return (isNumericType(type) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

DataType dataTypeForMetaType(int id) {
  switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: return DataType::Long;
    case QMetaType::Short:
    case QMetaType::UShort: return DataType::Short;
    case QMetaType::Double:
    case QMetaType::Float: return DataType::Float;
    case QMetaType::Bool: return DataType::Boolean;
    case QMetaType::QDate: return DataType::Date;
    case QMetaType::QTime:
    case QMetaType::QDateTime: return DataType::Time;
    default: return DataType::String;
  }
}

qint64 toInt64(const QVariant& value) {
  if (value.isNull()) return 0;
  bool ok = false;
  const qint64 i = value.toLongLong(&ok);
  if (ok) return i;
  // Text such as "12.6" fails as an integer, so it is read as a double and rounded to 13.
  // Unreadable or non-finite values give 0.
  const double d = value.toDouble(&ok);
  return ok && std::isfinite(d) ? static_cast<qint64>(std::llround(d)) : 0;
}

double toDouble(const QVariant& value) {
  if (value.isNull()) return 0;
  bool ok = false;
  const double d = value.toDouble(&ok);
  return ok ? d : 0;
}

QString toText(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

namespace {

struct Token {
  enum Kind { Digit0, DigitHash, Literal } kind;
  QString text;
};

// One section of a format, split at its decimal point.
struct Section {
  QList<Token> intPart;
  QList<Token> decPart;
  bool thousands = false;
  bool hasPoint = false;
};

Section parseSection(const QString& s) {
  Section sec;
  QList<Token>* out = &sec.intPart;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == '"' || c == '\'') {
      const qsizetype end = s.indexOf(c, i + 1);
      // An unclosed quote runs to the end of the section. Setting i to the closing quote lets the
      // loop step past it.
      const qsizetype stop = end < 0 ? s.size() : end;
      out->append(Token{Token::Literal, s.mid(i + 1, stop - i - 1)});
      i = stop;
    } else if (c == '0') {
      out->append(Token{Token::Digit0, {}});
    } else if (c == '#') {
      out->append(Token{Token::DigitHash, {}});
    } else if (c == ',' && out == &sec.intPart) {
      // A comma in the integer part switches grouping on wherever it stands; after the point it is
      // a plain literal.
      sec.thousands = true;
    } else if (c == '.' && !sec.hasPoint) {
      sec.hasPoint = true;
      out = &sec.decPart;
    } else {
      out->append(Token{Token::Literal, QString(c)});
    }
  }
  return sec;
}

// Splits a format at ';' outside quotes.
QStringList splitSections(const QString& format) {
  QStringList parts;
  QString cur;
  QChar quote;
  for (const QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      parts << cur;
      cur.clear();
      continue;
    }
    // Quotes stay in the section because parseSection needs them to tell literals from
    // placeholders.
    cur += c;
  }
  // The last part is added even when empty, so formatDigits can rely on sections[0].
  parts << cur;
  return parts;
}

QString group3(const QString& digits) {
  QString out;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    // A comma goes in wherever a multiple of three digits is left: "1234567" gives "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Lays the digits of an absolute value (integer part, fraction digits) into one section.
QString layout(const Section& sec, QString intDigits, QString frac) {
  int decMax = 0, decMin = 0;
  for (const Token& t : sec.decPart) {
    if (t.kind == Token::Literal) continue;
    ++decMax;
    // The last '0' sets how many places must stay. "0.0#" has decMax 2 and decMin 1, so the
    // fraction "50" becomes "5" but "00" keeps one zero.
    if (t.kind == Token::Digit0) decMin = decMax;
  }
  frac = frac.left(decMax);
  while (frac.size() > decMin && frac.endsWith('0')) frac.chop(1);

  int placeholders = 0, minInt = 0;
  bool seenZero = false;
  for (const Token& t : sec.intPart) {
    if (t.kind == Token::Literal) continue;
    ++placeholders;
    if (t.kind == Token::Digit0) seenZero = true;
    // From the first '0' on, each placeholder demands a digit: "#,##0" needs one, "0##" three.
    if (seenZero) ++minInt;
  }
  // A zero counts as no digits, so "#" shows nothing, "0" gets its digit from the padding, and a
  // zero section of pure text shows just that text.
  if (intDigits == QLatin1String("0")) intDigits.clear();
  while (intDigits.size() < minInt) intDigits.prepend('0');

  QString out;
  if (sec.thousands || placeholders == 0) {
    // Literals before the first placeholder, the (grouped) digits, literals after the last.
    bool digitsWritten = false;
    for (const Token& t : sec.intPart) {
      if (t.kind == Token::Literal) {
        out += t.text;
      } else if (!digitsWritten) {
        out += sec.thousands ? group3(intDigits) : intDigits;
        digitsWritten = true;
      }
    }
    // Without integer placeholders the digits still appear, after the literals: the double 12.5
    // under ".00" gives "12.50".
    if (!digitsWritten) out += intDigits;
  } else {
    // Digits fill the placeholders from the right; extra digits go to the first one.
    qsizetype left = intDigits.size();
    int seen = 0;
    QString rev;
    // With "000-0000", 1234567 gives "123-4567" and 12345678 gives "1234-5678", the first
    // placeholder taking all digits left over.
    for (qsizetype i = sec.intPart.size() - 1; i >= 0; --i) {
      const Token& t = sec.intPart[i];
      if (t.kind == Token::Literal) {
        rev.prepend(t.text);
        continue;
      }
      ++seen;
      if (seen == placeholders) {
        rev.prepend(intDigits.left(left));
        left = 0;
      } else if (left > 0) {
        rev.prepend(intDigits[--left]);
      }
    }
    out += rev;
  }

  if (!frac.isEmpty()) out += '.';
  qsizetype fi = 0;
  for (const Token& t : sec.decPart) {
    if (t.kind == Token::Literal) out += t.text;
    else if (fi < frac.size()) out += frac[fi++];
  }
  return out;
}

QString formatDigits(bool negative, bool zero, const QString& intDigits, const QString& frac, const QString& format) {
  const QStringList sections = splitSections(format);
  QString section = sections[0];
  bool signInFormat = false;
  // Zero takes the third section and a negative value the second; a missing or empty one falls
  // back to the first. A chosen section shows the sign itself: -5 is "(5)" under "0;(0)" but "-5"
  // under "0".
  if (zero && sections.size() >= 3 && !sections[2].isEmpty()) {
    section = sections[2];
    signInFormat = true;
  } else if (negative && sections.size() >= 2 && !sections[1].isEmpty()) {
    section = sections[1];
    signInFormat = true;
  }
  QString out = layout(parseSection(section), intDigits, frac);
  if (negative && !signInFormat) {
    bool anyDigit = false;
    // No minus goes before a result that shows only zeros: -0.04 under "0;;0.00" uses the first
    // section and gives "0".
    for (const QChar c : out) anyDigit = anyDigit || (c.isDigit() && c != '0');
    if (anyDigit) out.prepend('-');
  }
  return out;
}

// formatNumber has to round before the section is known, since the rounded value decides whether
// the zero section applies, so it takes the places of the widest section.
int maxDecimals(const QString& format) {
  int most = 0;
  for (const QString& s : splitSections(format)) {
    const Section sec = parseSection(s);
    int n = 0;
    for (const Token& t : sec.decPart) n += t.kind != Token::Literal;
    most = std::max(most, n);
  }
  return most;
}

}  // namespace

QString formatInteger(qint64 value, const QString& format) {
  if (format.isEmpty()) return QString::number(value);
  const bool negative = value < 0;
  // The sign is cut from the text rather than the value negated, which would overflow for the
  // smallest qint64.
  const QString digits = negative ? QString::number(value).mid(1) : QString::number(value);
  return formatDigits(negative, value == 0, digits, QString(), format);
}

QString formatNumber(double value, const QString& format) {
  if (!std::isfinite(value)) return QString::number(value);
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3.
  if (format.isEmpty()) return QString::number(value, 'g', 15);
  const int decimals = std::min(maxDecimals(format), 9);
  // Halves round away from zero (1234.5 -> 1235), not to even as printf would.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(std::fabs(value) * scale) / scale;
  QString text = QString::number(rounded, 'f', decimals);
  const qsizetype dot = text.indexOf('.');
  const QString intDigits = dot < 0 ? text : text.left(dot);
  const QString frac = dot < 0 ? QString() : text.mid(dot + 1);
  // Zero is judged after rounding, so -0.4 under "0" counts as zero and loses its sign.
  bool zero = true;
  for (const QChar c : text) zero = zero && (c == '0' || c == '.');
  return formatDigits(value < 0 && !zero, zero, intDigits, frac, format);
}

QString formatValue(const QVariant& value, DataType type, const QString& format) {
  if (value.isNull()) return QString();
  if (format.isEmpty()) {
    if (type == DataType::Float && value.typeId() == QMetaType::Double) return formatNumber(value.toDouble(), {});
    return value.toString();
  }
  if (isNumericType(type)) {
    const QString raw = value.toString().trimmed();
    if (raw.isEmpty()) return QString();
    bool ok = false;
    if (type != DataType::Float) {
      // Integer types are tried as qint64 first, because a double cannot hold every integer beyond
      // 2^53. Text such as "12.5" falls through to the double path, and unreadable text is
      // returned trimmed.
      const qint64 i = raw.toLongLong(&ok);
      if (ok) return formatInteger(i, format);
    }
    const double d = raw.toDouble(&ok);
    return ok ? formatNumber(d, format) : raw;
  }
  if (type == DataType::Date) {
    // Dates are stored as "YYYYMMDD" text; the format places year, month and day.
    const QString text = value.toString();
    // Text of any other length is shown unchanged, as its parts cannot be located.
    if (text.size() != 8) return text;
    QString out = format;
    out.replace(QLatin1String("yyyy"), text.left(4), Qt::CaseInsensitive);
    out.replace(QLatin1String("mm"), text.mid(4, 2), Qt::CaseInsensitive);
    out.replace(QLatin1String("dd"), text.mid(6, 2), Qt::CaseInsensitive);
    return out;
  }
  // Types that are neither numeric nor Date, such as Time and Boolean, ignore the format.
  return value.toString();
}

}  // namespace zelu::grid
