// The cell text rules both workbook readers share (the writer measures numbers by them too).
#include <QDate>
#include <cmath>
#include <cstdio>

#include "platform/office/workbookreader.h"

namespace zelu::office {

QString numberText(double value) {
  if (!std::isfinite(value)) return QStringLiteral("#NUM!");
  if (value == 0) return QStringLiteral("0");
  // Whole numbers up to 15 digits exactly, without a decimal point.
  if (std::fabs(value) < 1e15 && value == std::trunc(value))
    return QString::number(static_cast<qint64>(value));
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return QString::fromLatin1(buffer);
}

QString dateText(double serial, bool date1904) {
  if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return numberText(serial);
  qint64 days = static_cast<qint64>(std::floor(serial));
  qint64 seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
  if (seconds >= 86400) {
    ++days;
    seconds -= 86400;
  }
  QDate date;
  if (date1904) {
    date = QDate(1904, 1, 1).addDays(days);
  } else {
    // The 1900 system counts a 29 February 1900 that never was (serial 60).
    date = days >= 61 ? QDate(1899, 12, 30).addDays(days) : QDate(1899, 12, 31).addDays(days);
  }
  QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
  if (seconds > 0) {
    text += QStringLiteral(" %1:%2:%3")
                .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                .arg(seconds % 60, 2, 10, QLatin1Char('0'));
  }
  return text;
}

bool isBuiltinDateFormat(int id) {
  // 14-22: dates and times; 27-36 and 50-58: the East Asian date formats; 45-47: times.
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

bool isDateFormatCode(const QString& code) {
  bool quoted = false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar ch = code[i];
    if (quoted) {
      if (ch == QLatin1Char('"')) quoted = false;
      continue;
    }
    switch (ch.unicode()) {
      case '"': quoted = true; break;
      case '\\':
      case '_':
      case '*': ++i; break;  // the next character is a literal or a fill
      case '[': {
        // "[h]", "[mm]", "[ss]" are elapsed times; colours and conditions are not.
        const qsizetype end = code.indexOf(QLatin1Char(']'), i);
        if (end < 0) return false;
        const QString inside = code.mid(i + 1, end - i - 1).toLower();
        if (!inside.isEmpty() && (inside[0] == QLatin1Char('h') || inside[0] == QLatin1Char('m') ||
                                  inside[0] == QLatin1Char('s')) &&
            inside.count(inside[0]) == inside.size())
          return true;
        i = end;
        break;
      }
      case 'y': case 'Y': case 'd': case 'D': case 'h': case 'H': case 's': case 'S': case 'm': case 'M':
        return true;
      case ';': return false;  // only the first section decides
      default: break;
    }
  }
  return false;
}

}  // namespace zelu::office
