/*
 * Keeps a save from overwriting a row that changed since it was read. RequireUnchangedSinceRead
 * turns parameters into a ReadRow, RequireUnchanged selects that row with the dialect's lock
 * clause and compares it through SameStoredValue, and a difference throws ProcRefusal. These
 * checks belong before the write and in its transaction, because a row lock lasts only until that
 * ends; the affected-row checks follow the write.
 */
#include "platform/db/rowcheck.h"

#include <QByteArray>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/rowlocks.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"

namespace zelu::db {

namespace {

// Text of blanks only counts as empty, but bytes are empty only at length 0, since a blank byte is
// content.
bool isEmpty(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return true;
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray().isEmpty();
  return v.toString().trimmed().isEmpty();
}

// Goes by the variant's type, not its content: the text "0" is no number here and so is not alike
// with an empty value.
bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

QString rightTrimmed(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  return text.left(end);
}

// A memo's line breaks are read as LF and stored as CR LF.
QString lineBreaksAsLf(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The row the key names, its `columns` selected and locked; false when there is none. A null key
// value names a row whose text column is empty, NULL or "".
bool selectRow(DbConnection& db, SqlQuery& q, const QString& table, const QVariantMap& key, const QStringList& columns) {
  QStringList where;
  QVariantMap binds;
  for (auto it = key.cbegin(); it != key.cend(); ++it) {
    // An equality with NULL is never true, so a null key value becomes a test for emptiness and
    // binds nothing.
    if (it.value().isNull()) {
      where << QStringLiteral("COALESCE(%1, '') = ''").arg(it.key());
      continue;
    }
    where << QStringLiteral("%1 = :K_%1").arg(it.key());
    binds.insert(QStringLiteral("K_") + it.key(), it.value());
  }
  q.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
            .arg(columns.join(QStringLiteral(", ")), table, where.join(QStringLiteral(" AND ")),
                 db.dialect().lockClause(db, table)),
        binds);
  // Leaves the query on the first row: callers read its values, then call next() again to detect a
  // second match.
  return q.next();
}

}  // namespace

bool SameStoredValue(const QVariant& stored, const QVariant& read) {
  if (isEmpty(stored) || isEmpty(read)) {
    // An amount left empty is stored as 0: an empty value and the number 0 are one value.
    const QVariant& other = isEmpty(stored) ? read : stored;
    return isEmpty(other) || (isNumber(other) && other.toDouble() == 0);
  }
  if (stored.typeId() == QMetaType::QByteArray || read.typeId() == QMetaType::QByteArray)
    return stored.toByteArray() == read.toByteArray();
  // One numeric side is enough: a stored 12.5 equals the text "12.50". When either side does not
  // parse, the comparison falls through to text.
  if (isNumber(stored) || isNumber(read)) {
    bool storedOk = false;
    bool readOk = false;
    const double s = stored.toString().trimmed().toDouble(&storedOk);
    const double r = read.toString().trimmed().toDouble(&readOk);
    if (storedOk && readOk) return s == r;
  }
  return lineBreaksAsLf(rightTrimmed(stored.toString())) == lineBreaksAsLf(rightTrimmed(read.toString()));
}

void RequireUnchanged(DbConnection& db, const ReadRow& read, const QString& whenGone) {
  QStringList columns = read.values.keys();
  // With no values to compare the row is still locked and its existence checked; the first key
  // column only fills the SELECT, so the key must not be empty.
  if (columns.isEmpty()) columns << read.key.firstKey();
  QStringList selected;
  for (const QString& c : columns)
    selected << (read.clear.contains(c) ? QStringLiteral("FN_ZA010MS_04(%1)").arg(c) : c);
  SqlQuery q(db);
  if (!selectRow(db, q, read.table, read.key, selected)) throw ProcRefusal(whenGone);
  // The values are copied out before the next q.next() moves off the row.
  QVariantList stored;
  for (int i = 0; i < columns.size(); ++i) stored << q.value(i);
  if (q.next()) throw ProcRefusal(whenGone);  // the key names more than the row read
  for (int i = 0; i < columns.size(); ++i)
    if (read.values.contains(columns[i]) && !SameStoredValue(stored[i], read.values.value(columns[i])))
      throw ProcRefusal(kChangedSinceRead);
}

QVariantMap ReadStoredValues(DbConnection& db, const QString& table, const QVariantMap& key,
                             const QStringList& columns) {
  QVariantMap values;
  // Without columns nothing is read or locked, and a missing row goes unnoticed.
  if (columns.isEmpty()) return values;
  SqlQuery q(db);
  if (!selectRow(db, q, table, key, columns)) throw ProcRefusal(kChangedSinceRead);
  for (int i = 0; i < columns.size(); ++i) values.insert(columns[i], q.value(i));
  if (q.next()) throw ProcRefusal(kChangedSinceRead);
  return values;
}

void RequireUnchangedSinceRead(DbConnection& db, const ProcParams& params, const QString& table, const QVariantMap& key,
                               const QStringList& columns,
                               const std::function<QVariantMap(const ProcParams&)>& valuesOf) {
  ParamColumns pairs;
  for (const QString& column : columns) pairs.append({column, QStringLiteral("A") + column});
  RequireUnchangedSinceRead(db, params, table, key, pairs, valuesOf);
}

void RequireUnchangedSinceRead(DbConnection& db, const ProcParams& params, const QString& table, const QVariantMap& key,
                               const ParamColumns& columns,
                               const std::function<QVariantMap(const ProcParams&)>& valuesOf) {
  // Works on a copy, so the caller's new values stay as they are. With AAMT "2000" and RAAMT
  // "1000", the copy's AAMT becomes "1000" and column AMT is checked against that.
  ProcParams asRead = params;
  ParamColumns read;
  for (const auto& [column, param] : columns) {
    if (!params.contains(ReadParam(param))) continue;
    asRead.setValue(param, params.value(ReadParam(param)));
    read.append({column, param});
  }
  if (read.isEmpty()) return;
  const QVariantMap made = valuesOf ? valuesOf(asRead) : QVariantMap();
  ReadRow row{table, key, {}};
  // A column that valuesOf leaves out is compared as an empty value.
  for (const auto& [column, param] : read)
    row.values.insert(column, valuesOf ? made.value(column) : QVariant(asRead.value(param)));
  RequireUnchanged(db, row);
}

// A key that names no row is no error here; the result of the select is dropped.
void LockRow(DbConnection& db, const QString& table, const QVariantMap& key) {
  SqlQuery q(db);
  selectRow(db, q, table, key, {key.firstKey()});
}

// Status "1" or "3" gives the row, "2" gives the table when one is named, and anything else gives
// no locks.
SaveLocks ChangedRowLocks(const ProcParams& params, const RowKey& row, const QString& numberedIn) {
  const QString status = params.value(QStringLiteral("AEDITSTATUS")).trimmed();
  if (status == QLatin1String("2") && !numberedIn.isEmpty()) return {{}, {numberedIn}};
  if (status != QLatin1String("1") && status != QLatin1String("3")) return {};
  return {{row}, {}};
}

// Matching too many rows refuses as well. The write has already happened by then, so the exception
// has to reach whoever rolls the transaction back.
void RequireRowsAffected(const SqlQuery& q, int expected) {
  if (q.numRowsAffected() != expected) throw ProcRefusal(kChangedSinceRead);
}

void RequireAnyRowAffected(const SqlQuery& q) {
  if (q.numRowsAffected() < 1) throw ProcRefusal(kChangedSinceRead);
}

}  // namespace zelu::db
