/*
 * Runs SQL written with :NAME parameters through Qt's positional binding. Preparing turns the text
 * into one with question marks and a list of the name behind each mark, binding only stores values
 * by upper-cased name, and executing pairs the two by position. The order is therefore prepare,
 * bind, exec, then next or first before a column is read. Preparing again drops the stored values,
 * while executing again reuses them. Column values are read through one function, which turns
 * whole PostgreSQL decimals into whole numbers.
 */
#include "platform/db/sqlquery.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/core/detaillog.h"
#include "platform/db/dberror.h"

namespace zelu::db {

namespace {
// A failed statement as the clerk reads it; the driver's text, or `otherwise` without one, and
// the statement go to the log.
QString failure(const QSqlError& error, Backend backend, const QString& sql, const QString& otherwise = {}) {
  const QString shown = errorText(error, backend);
  if (!shown.isEmpty()) return shown;
  return LoggedDetail(QStringLiteral("데이터베이스 작업을 처리하지 못했습니다."),
                      (otherwise.isEmpty() ? errorDetail(error) : otherwise) + QStringLiteral(": ") + sql.simplified());
}
}  // namespace

// For "a = :id AND b::int = :Id" the result is "a = ? AND b::int = ?" and the names are ID, ID. A
// repeated name is listed at each of its places because exec binds by position.
QString rewriteNamedParameters(const QString& sql, QStringList* names) {
  QString out;
  out.reserve(sql.size());
  const qsizetype n = sql.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = sql[i];
    if (c == '\'' || c == '"') {  // quoted text or identifier, with doubled quotes inside
      const QChar quote = c;
      out += c;
      for (++i; i < n; ++i) {
        out += sql[i];
        if (sql[i] == quote) {
          // A doubled quote does not end the text: in 'it''s :X' the scan goes on past the pair,
          // so :X is not taken for a parameter.
          if (i + 1 < n && sql[i + 1] == quote) {
            out += sql[++i];
            continue;
          }
          break;
        }
      }
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') out += sql[i++];
      // The newline that ends the comment is copied too; without it the next line of SQL would
      // become part of the comment.
      if (i < n) out += sql[i];
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
      // A comment that is never closed runs to the end of the statement and is copied whole.
      const qsizetype stop = end < 0 ? n : end + 2;
      out += sql.mid(i, stop - i);
      i = stop - 1;
    } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {
      // Both colons are consumed together. Taken one at a time, the second colon of "::int" would
      // start a parameter named INT.
      out += QLatin1String("::");
      ++i;
    } else if (c == ':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == '_')) {
      qsizetype j = i + 1;
      while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_')) ++j;
      if (names) names->append(sql.mid(i + 1, j - i - 1).toUpper());
      out += '?';
      i = j - 1;
    } else {
      out += c;
    }
  }
  return out;
}

namespace {
constexpr int kPostgresNumeric = 1700;  // the type id of NUMERIC
constexpr double kExactWhole = 9007199254740992.0;  // 2^53: every whole double below is exact
}  // namespace

bool isDecimalColumn(const QSqlQuery& query, int index) {
  const QSqlDriver* driver = query.driver();
  return driver && driver->dbmsType() == QSqlDriver::PostgreSQL &&
         query.record().field(index).typeID() == kPostgresNumeric;
}

// -300000.0 becomes -300000 and 0.5 stays a double. From 2^53 up the double is kept, since
// neighbouring whole numbers can no longer be told apart there.
QVariant wholeIfDecimal(const QVariant& value) {
  if (value.isNull() || value.typeId() != QMetaType::Double) return value;
  const double d = value.toDouble();
  if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) >= kExactWhole) return value;
  return QVariant::fromValue(static_cast<qint64>(d));
}

SqlQuery::SqlQuery(DbConnection& db) : db_(db), query_(db.database()) {}

void SqlQuery::prepare(const QString& sql) {
  sql_ = sql;
  positions_.clear();
  uniqueNames_.clear();
  values_.clear();
  prepared_ = false;
  // A new query object lets go of the previous statement and its result before the new text is
  // prepared.
  query_ = QSqlQuery(db_.database());
  const QString rewritten = rewriteNamedParameters(sql, &positions_);
  for (const QString& name : positions_)
    if (!uniqueNames_.contains(name)) uniqueNames_.append(name);
  rewritten_ = rewritten;
  // A statement without parameters runs as it is: PostgreSQL cannot prepare DDL or LOCK.
  if (!positions_.isEmpty() && !query_.prepare(rewritten)) {
    error_ = failure(query_.lastError(), db_.backend(), sql_);
    return;
  }
  // For a statement without parameters nothing has reached the database yet, so an error in its
  // text shows only in exec.
  prepared_ = true;
}

void SqlQuery::bind(const QString& name, const QVariant& value) {
  QVariant v = value;
  // The null keeps the text type. Text of spaces alone is not empty and is bound as it stands.
  if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) v = QVariant(QMetaType(QMetaType::QString));
  values_.insert(name.toUpper(), v);
}

bool SqlQuery::exec() {
  error_.clear();
  decimal_.clear();
  if (!prepared_) {
    error_ = failure(query_.lastError(), db_.backend(), sql_, QStringLiteral("statement not prepared"));
    return false;
  }
  // With positions A, B, A the value of A goes to marks 0 and 2 and that of B to mark 1. A name
  // without a value stops the call before the statement runs; a value whose name the statement
  // lacks is simply not used.
  for (int i = 0; i < positions_.size(); ++i) {
    const auto it = values_.constFind(positions_[i]);
    if (it == values_.cend()) {
      error_ = LoggedDetail(QStringLiteral("데이터베이스 작업을 처리하지 못했습니다. (매개변수 :%1의 값이 없습니다)").arg(positions_[i]),
                            sql_.simplified());
      return false;
    }
    query_.bindValue(i, *it);
  }
  const bool ok = positions_.isEmpty() ? query_.exec(rewritten_) : query_.exec();
  if (!ok) {
    error_ = failure(query_.lastError(), db_.backend(), sql_, QStringLiteral("statement failed"));
    return false;
  }
  return true;
}

void SqlQuery::execOrThrow() {
  if (!exec()) throw DbError(error_);
}

void SqlQuery::run(const QString& sql, const QVariantMap& values) {
  prepare(sql);
  for (auto it = values.cbegin(); it != values.cend(); ++it) bind(it.key(), it.value());
  execOrThrow();
}

bool SqlQuery::next() { return query_.next(); }
bool SqlQuery::first() { return query_.first(); }
void SqlQuery::close() { query_.finish(); }

int SqlQuery::indexOf(const QString& column) const {
  const int i = query_.record().indexOf(column);
  if (i < 0) throw DbError(QStringLiteral("no column %1 in the result").arg(column));
  return i;
}

// Whether a column is a decimal is asked once per result and kept in decimal_, so that a long
// result does not build a record for each cell. exec empties the list because the next result may
// have other columns. An index outside the result goes to Qt unchanged.
QVariant SqlQuery::value(int index) const {
  if (index < 0) return query_.value(index);
  if (decimal_.empty()) decimal_.assign(static_cast<size_t>(query_.record().count()), -1);
  if (static_cast<size_t>(index) >= decimal_.size()) return query_.value(index);
  signed char& decimal = decimal_[static_cast<size_t>(index)];
  if (decimal < 0) decimal = isDecimalColumn(query_, index) ? 1 : 0;
  return decimal ? wholeIfDecimal(query_.value(index)) : query_.value(index);
}
QVariant SqlQuery::value(const QString& column) const { return value(indexOf(column)); }

QString SqlQuery::str(int index) const {
  const QVariant v = value(index);
  return v.isNull() ? QString() : v.toString();
}
QString SqlQuery::str(const QString& column) const { return str(indexOf(column)); }

qint64 SqlQuery::int64(const QString& column) const {
  const QVariant v = value(column);
  if (v.isNull()) return 0;
  bool ok = false;
  // Text such as "12.7" fails as a whole number and is read as a double, then cut to 12. NULL has
  // already given 0.
  const qint64 r = v.toLongLong(&ok);
  if (ok) return r;
  return static_cast<qint64>(v.toDouble());
}

QByteArray SqlQuery::bytes(const QString& column) const { return value(column).toByteArray(); }
bool SqlQuery::isNull(const QString& column) const { return query_.isNull(indexOf(column)); }
int SqlQuery::fieldCount() const { return query_.record().count(); }

QStringList SqlQuery::fieldNames() const {
  QStringList names;
  const QSqlRecord r = query_.record();
  for (int i = 0; i < r.count(); ++i) names << r.fieldName(i).toUpper();
  return names;
}

}  // namespace zelu::db
