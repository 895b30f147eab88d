/*
 * Adapts statements written against RFGATE and gatelink to the connection they run on. On
 * PostgreSQL, gateSql() puts the program schema's name before both schema names, using a prefix it
 * reads once per connection name and keeps in a hash shared under a mutex. On SQLite the text
 * passes unchanged, and ensureGateTables() runs the two scripts that create the tables.
 */
#include "platform/db/gate.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"

namespace zelu::db::gate {

namespace {

// The gate schemas' prefix of a PostgreSQL connection, read once: the program's schema does
// not change while it runs.
QString postgresPrefix(DbConnection& db) {
  static QMutex mutex;
  static QHash<QString, QString> prefixes;
  const QString key = db.database().connectionName();
  {
    QMutexLocker lock(&mutex);
    const auto found = prefixes.constFind(key);
    if (found != prefixes.constEnd()) return *found;
  }
  // The query runs with the mutex free, so a slow server holds up no other connection. Two callers
  // may both miss and read the same schema, and the second insert then just replaces an equal
  // value.
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT current_schema() AS S"));
  const QString schema = q.next() ? q.str(0) : QString();
  const QString prefix = schema.isEmpty() || schema == QLatin1String("public") ? QString() : schema + QLatin1Char('_');
  QMutexLocker lock(&mutex);
  prefixes.insert(key, prefix);
  return prefix;
}

}  // namespace

QString gateSql(DbConnection& db, const QString& sql) {
  if (db.backend() != Backend::Postgres) return sql;
  const QString prefix = postgresPrefix(db);
  if (prefix.isEmpty()) return sql;
  // With schema "branch", "RFGATE.GATEUSE" becomes "branch_RFGATE.GATEUSE", which PostgreSQL folds
  // to lower case because it is unquoted. An underscore is a word character, so \b does not match
  // inside a name already prefixed and a second pass changes nothing.
  static const QRegularExpression names(QStringLiteral("\\b(RFGATE|gatelink)\\."), QRegularExpression::CaseInsensitiveOption);
  QString out = sql;
  out.replace(names, prefix + QStringLiteral("\\1."));
  return out;
}

void ensureGateTables(DbConnection& db) {
  if (db.backend() != Backend::Sqlite) return;
  SqlQuery q(db);
  for (const char* name : {":/schema/077_gate.sqlite.sql", ":/schema/089_gate_passes.sqlite.sql"}) {
    QFile script(QString::fromLatin1(name));
    if (!script.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("gate tables script missing"));
    // The scripts are split because each statement is run by itself; blank pieces left by the
    // split are skipped.
    for (const QString& statement : SchemaRunner::splitStatements(QString::fromUtf8(script.readAll())))
      if (!statement.trimmed().isEmpty()) q.run(statement);
  }
}

}  // namespace zelu::db::gate
