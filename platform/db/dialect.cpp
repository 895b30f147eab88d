/*
 * Supplies the SQL that differs between PostgreSQL and SQLite, so callers can run one flow on
 * both. Most methods only return text, but lockOrder() queries the PostgreSQL catalogue and
 * remembers the answer for each table, and lockForNumbering() runs a statement. lockClause()
 * builds on lockOrder(). personalBatch() writes a list in the form that the :VALUES parameter of
 * clearTextsSql() and textsTable() reads.
 */
#include "platform/db/dialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"

namespace zelu::db {

// Sessions that lock rows in the same column order cannot wait for each other in a circle. SQLite
// has no row locks, so its list is empty.
QStringList Dialect::lockOrder(DbConnection& db, const QString& table) const {
  if (backend_ != Backend::Postgres) return {};
  const QString name = table.toUpper();
  if (const auto at = lockOrders_.constFind(name); at != lockOrders_.cend()) return *at;
  // The primary key, else the narrowest unique index over plain columns, in its column order.
  SqlQuery q(db);
  // Partial and expression indexes are left out because they do not identify every row by plain
  // columns. The index id breaks ties, so all sessions choose the same index. Ordering by k.n
  // keeps the key's own order: a key on (B, A) gives B, A.
  q.run(QStringLiteral("SELECT a.attname FROM pg_index i "
                       "CROSS JOIN LATERAL unnest(CAST(i.indkey AS int2[])) WITH ORDINALITY AS k(attnum, n) "
                       "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                       "WHERE i.indexrelid = (SELECT u.indexrelid FROM pg_index u WHERE u.indrelid = "
                       "to_regclass(CAST(:T AS TEXT)) AND u.indisunique AND u.indpred IS NULL AND u.indexprs IS NULL "
                       "ORDER BY u.indisprimary DESC, u.indnatts, u.indexrelid LIMIT 1) ORDER BY k.n"),
        {{QStringLiteral("T"), table}});
  QStringList columns;
  while (q.next()) columns << q.str(0).toUpper();
  if (columns.isEmpty()) {
    // A table without a declared key: its rows are told apart by all their values.
    q.run(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(CAST(:T AS TEXT)) "
                         "AND attnum > 0 AND NOT attisdropped AND atttypid <> CAST('bytea' AS regtype) ORDER BY attnum"),
          {{QStringLiteral("T"), table}});
    while (q.next()) columns << q.str(0).toUpper();
  }
  q.close();
  // An unknown table makes to_regclass give NULL, so an empty list is remembered; lockClause()
  // then locks without an order.
  lockOrders_.insert(name, columns);
  return columns;
}

// With alias O and key (YEAR, NO) the result is " ORDER BY O.YEAR, O.NO FOR UPDATE". It brings its
// own ORDER BY, so it must be appended to a statement that has none.
QString Dialect::lockClause(DbConnection& db, const QString& table, const QString& alias) const {
  if (backend_ != Backend::Postgres) return {};
  const QString owner = alias.isEmpty() ? table : alias;
  QStringList order;
  for (const QString& column : lockOrder(db, table)) order << owner + QLatin1Char('.') + column;
  if (order.isEmpty()) return QStringLiteral(" FOR UPDATE");
  return QStringLiteral(" ORDER BY %1 FOR UPDATE").arg(order.join(QStringLiteral(", ")));
}

QString Dialect::blobType() const { return backend_ == Backend::Postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"); }

QString Dialect::versionBannerSql() const {
  return backend_ == Backend::Postgres ? QStringLiteral("SELECT version()")
                                       : QStringLiteral("SELECT 'SQLite ' || sqlite_version()");
}

// One text serves both backends, since SQLite treats any type name containing INT as an integer.
QString Dialect::castToInteger(const QString& expr) const { return QStringLiteral("CAST(%1 AS BIGINT)").arg(expr); }

// A ctid changes when its row is updated, so a value read earlier must not be used after such a
// change.
QString Dialect::rowIdColumn() const { return backend_ == Backend::Postgres ? QStringLiteral("ctid") : QStringLiteral("ROWID"); }

QStringList Dialect::bulkWorkStatements(int megabytes) const {
  // A negative cache size is in KiB; the temporary tables have a cache of their own.
  if (backend_ != Backend::Postgres)
    return {QStringLiteral("PRAGMA cache_size = -%1").arg(megabytes * 1024),
            QStringLiteral("PRAGMA temp.cache_size = -%1").arg(megabytes * 1024)};
  // SET LOCAL lasts until the transaction ends and has no effect outside one, so these must run
  // after BEGIN.
  return {QStringLiteral("SET LOCAL work_mem = '%1MB'").arg(megabytes), QStringLiteral("SET LOCAL jit = off")};
}

// The SQLite settings last as long as the connection and must be put back, here to SQLite's usual
// default of 2000 KiB. PostgreSQL drops its SET LOCAL values by itself.
QStringList Dialect::bulkWorkEndStatements() const {
  if (backend_ != Backend::Postgres)
    return {QStringLiteral("PRAGMA cache_size = -2000"), QStringLiteral("PRAGMA temp.cache_size = -2000")};
  return {};
}

// These too are SET LOCAL, so they need an open transaction and end with it.
QStringList Dialect::serialReadStatements() const {
  if (backend_ != Backend::Postgres) return {};
  return {QStringLiteral("SET LOCAL max_parallel_workers_per_gather = 0"), QStringLiteral("SET LOCAL jit = off")};
}

// PostgreSQL otherwise sorts text by the database's locale; SQLite compares bytes by default and
// needs no clause.
QString Dialect::bytewiseCollation() const {
  return backend_ == Backend::Postgres ? QStringLiteral(" COLLATE \"C\"") : QString();
}

// On SQLite, Write and Snapshot both take the write lock at once, so a wait for it happens at
// BEGIN rather than midway through the work. On PostgreSQL a Snapshot can fail with 40001 when it
// changes a row that another session has changed.
QString Dialect::beginStatement(TransactionKind kind) const {
  if (backend_ == Backend::Postgres) {
    switch (kind) {
      case TransactionKind::Write: return QStringLiteral("BEGIN");
      case TransactionKind::Snapshot: return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ");
      case TransactionKind::ReadSnapshot: return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    }
  }
  // A deferred SQLite transaction takes no write lock: readers do not hold up the desks.
  return kind == TransactionKind::ReadSnapshot ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
}

// PostgreSQL: one call of the owner's batch reading function over a text array; SQLite: the
// registered reading function over a JSON array's elements.
QString Dialect::clearTextsSql() const {
  // Sorting by position returns the texts in the order they were given, so the caller can pair
  // results with inputs by index.
  if (backend_ == Backend::Postgres)
    return QStringLiteral("SELECT T.V FROM unnest(ZELU_CLEAR_TEXTS(CAST(:VALUES AS TEXT[]))) WITH ORDINALITY AS T(V, O) "
                          "ORDER BY T.O");
  return QStringLiteral("SELECT FN_ZA010MS_04(value) AS V FROM json_each(:VALUES) ORDER BY key");
}

// On PostgreSQL the list a"b, null becomes {"a\"b",NULL}. The bare word NULL is a database null,
// while a quoted one would be ordinary text.
QString Dialect::personalBatch(const QStringList& stored) const {
  if (backend_ == Backend::Postgres) {
    // An array literal: every element quoted, its backslashes and quotes escaped.
    QString text = QStringLiteral("{");
    for (qsizetype i = 0; i < stored.size(); ++i) {
      if (i > 0) text += QLatin1Char(',');
      if (stored[i].isNull()) {
        text += QStringLiteral("NULL");
        continue;
      }
      QString v = stored[i];
      // Backslashes go first; the other way round, the ones added before quotes would be doubled
      // and the quote would end the element early.
      v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
      text += QLatin1Char('"') + v + QLatin1Char('"');
    }
    return text + QLatin1Char('}');
  }
  QJsonArray values;
  // A null QString becomes JSON null, while an empty one stays an empty string.
  for (const QString& v : stored) values.append(v.isNull() ? QJsonValue() : QJsonValue(v));
  return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

// O counts from 1 on PostgreSQL but from 0 on SQLite, so use it for ordering and not as an
// absolute index.
QString Dialect::textsTable() const {
  if (backend_ == Backend::Postgres) return QStringLiteral("unnest(CAST(:VALUES AS TEXT[])) WITH ORDINALITY AS T(V, O)");
  return QStringLiteral("(SELECT value AS V, key AS O FROM json_each(:VALUES)) AS T");
}

// Both checks come before the backend test, so a wrong call fails on SQLite as well. A table name
// cannot be bound as a parameter, hence the strict pattern, which also refuses names with a schema
// prefix.
void Dialect::lockForNumbering(DbConnection& db, const QString& table) const {
  if (!db.inTransaction()) throw DbError(QStringLiteral("numbering needs an open transaction"));
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!identifier.match(table).hasMatch()) throw DbError(QStringLiteral("invalid table name: ") + table);
  // On SQLite a Write or Snapshot transaction already holds the only write lock.
  if (backend_ != Backend::Postgres) return;
  SqlQuery q(db);
  // This mode conflicts with itself and with other sessions' writes but lets plain reads go on. It
  // is held until the transaction ends, so two sessions cannot take the same next number.
  q.prepare(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table));
  q.execOrThrow();
}

QString Dialect::dayTextOf(const QString& timestampExpr) const {
  if (backend_ == Backend::Postgres) return QStringLiteral("to_char(%1, 'YYYYMMDD')").arg(timestampExpr);
  // '2025-02-28 13:05:07' gives 2025, 02 and 28, joined as 20250228. The expression is repeated
  // three times in the SQL, so it should be cheap and give the same value each time.
  return QStringLiteral("(substr(%1, 1, 4) || substr(%1, 6, 2) || substr(%1, 9, 2))").arg(timestampExpr);
}

QString Dialect::timestampTextOf(const QString& timestampExpr) const {
  if (backend_ == Backend::Postgres) return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(timestampExpr);
  // Nineteen characters reach to the seconds: '2025-02-28T13:05:07.123' becomes '2025-02-28
  // 13:05:07'.
  return QStringLiteral("replace(substr(%1, 1, 19), 'T', ' ')").arg(timestampExpr);
}

}  // namespace zelu::db
