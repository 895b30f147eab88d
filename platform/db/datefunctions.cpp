#include "platform/db/datefunctions.h"

#include <QDate>
#include <QRegularExpression>
#include <optional>

#include "platform/db/dberror.h"
#include "platform/db/sqlfunctions.h"

namespace zelu::db {

namespace {

// The calendar day of a "YYYYMMDD" text; nothing for any other text.
std::optional<QDate> parseYmd(const QString& text) {
  static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
  if (!eightDigits.match(text).hasMatch()) return std::nullopt;
  const QDate date(text.left(4).toInt(), text.mid(4, 2).toInt(), text.right(2).toInt());
  if (!date.isValid()) return std::nullopt;
  return date;
}

QDate checked(const QString& text) {
  const auto date = parseYmd(text);
  if (!date) throw DbError(QStringLiteral("날짜 형식과 맞지 않습니다: %1").arg(text));
  return *date;
}

QString ymd(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }

// SQLite hands numbers over as integers or reals; a count given as text must be a whole number.
qint64 wholeNumber(const QVariant& v) {
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  if (!ok) throw DbError(QStringLiteral("정수가 아닙니다: %1").arg(v.toString()));
  return n;
}

QString ymdAddMonths(const QString& text, qint64 months) {
  const QDate date = checked(text);
  const QDate moved = date.addMonths(static_cast<int>(months));  // keeps the day or takes the month's last
  if (date.day() == date.daysInMonth()) return ymd(QDate(moved.year(), moved.month(), moved.daysInMonth()));
  return ymd(moved);
}

QString ymdAddDays(const QString& text, qint64 days) { return ymd(checked(text).addDays(days)); }

QString ymdFirstDay(const QString& text) {
  const QDate date = checked(text);
  return ymd(QDate(date.year(), date.month(), 1));
}

// Wraps a function of (date, count) as a SQL scalar that gives NULL for a NULL argument.
SqliteScalar dateAndCount(QString (*fn)(const QString&, qint64)) {
  return [fn](const QVariantList& args) -> QVariant {
    if (args.value(0).isNull() || args.value(1).isNull()) return {};
    return fn(args[0].toString(), wholeNumber(args[1]));
  };
}

}  // namespace

void addDateFunctions() {
  addSqliteFunction(QStringLiteral("YMD_ADD_MONTHS"), 2, dateAndCount(ymdAddMonths), SqlitePurity::Pure);
  addSqliteFunction(QStringLiteral("YMD_ADD_DAYS"), 2, dateAndCount(ymdAddDays), SqlitePurity::Pure);
  addSqliteFunction(
      QStringLiteral("YMD_FIRST_DAY"), 1,
      [](const QVariantList& args) -> QVariant {
        if (args.value(0).isNull()) return {};
        return ymdFirstDay(args[0].toString());
      },
      SqlitePurity::Pure);
}

}  // namespace zelu::db
