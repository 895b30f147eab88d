#pragma once
#include <vector>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelu::db {

class DbConnection;

// A statement with named parameters (":NAME"). One name may stand at several places and
// gets the same value at each. Values are always bound, never pasted into the text. Empty
// text is bound as NULL, and a NULL text column reads back as "".
class SqlQuery {
 public:
  explicit SqlQuery(DbConnection& db);

  void prepare(const QString& sql);
  void bind(const QString& name, const QVariant& value);
  void bind(const QString& name, const QString& value) { bind(name, QVariant(value)); }
  void bind(const QString& name, const char* value) { bind(name, QVariant(QString::fromUtf8(value))); }
  void bind(const QString& name, qint64 value) { bind(name, QVariant::fromValue(value)); }
  void bind(const QString& name, int value) { bind(name, QVariant::fromValue<qint64>(value)); }
  // Names of the statement's parameters, upper-cased, each once, in order of appearance.
  const QStringList& parameterNames() const { return uniqueNames_; }
  // The values bound since the last prepare, by upper-cased parameter name (an empty text as
  // the NULL it is bound as).
  QVariantMap boundValues() const {
    QVariantMap values;
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) values.insert(it.key(), it.value());
    return values;
  }

  // Runs the prepared statement; false with lastError() on failure.
  bool exec();
  // Runs it and throws DbError on failure.
  void execOrThrow();
  // Prepares, binds and runs in one call; throws DbError on failure.
  void run(const QString& sql, const QVariantMap& values = {});

  bool next();
  bool first();
  bool isActive() const { return query_.isActive(); }
  void close();

  // Column access by name (case-insensitive) or position.
  QString str(const QString& column) const;
  QString str(int index) const;
  qint64 int64(const QString& column) const;
  QVariant value(const QString& column) const;
  QVariant value(int index) const;
  QByteArray bytes(const QString& column) const;
  bool isNull(const QString& column) const;
  int fieldCount() const;
  // Column names, upper-cased (PostgreSQL hands them back lower-cased).
  QStringList fieldNames() const;

  int numRowsAffected() const { return query_.numRowsAffected(); }
  QString lastError() const { return error_; }
  QString sql() const { return sql_; }
  QSqlQuery& raw() { return query_; }
  DbConnection& connection() const { return db_; }

 private:
  int indexOf(const QString& column) const;
  DbConnection& db_;
  QSqlQuery query_;
  QString sql_;
  QString rewritten_;
  QStringList positions_;    // parameter name of each "?" in order
  QStringList uniqueNames_;
  QHash<QString, QVariant> values_;
  QString error_;
  bool prepared_ = false;
  mutable std::vector<signed char> decimal_;  // per result column: unknown (-1), no, yes
};

// A result value as the program reads it. PostgreSQL returns a sum of whole numbers and a
// NUMERIC column as a decimal, which the driver hands over as a floating value (its text reads
// "-3e+05"); a whole one comes back as a whole number, as SQLite returns it, a fraction as it is.
bool isDecimalColumn(const QSqlQuery& query, int index);
QVariant wholeIfDecimal(const QVariant& value);

// Rewrites ":NAME" parameters as "?" and lists the name of each, skipping quoted text,
// comments and "::" casts. Exposed for tests.
QString rewriteNamedParameters(const QString& sql, QStringList* names);

}  // namespace zelu::db
