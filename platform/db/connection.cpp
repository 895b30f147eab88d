/*
 * Opens and configures one Qt SQL connection for PostgreSQL or SQLite, and tracks whether a
 * transaction is open on it. open() picks the dialect from the data source, sets the driver
 * options, then runs the session statements; a failure at any step closes the connection again.
 * Internal failures travel as DbError, which open() turns into a false result. DbTransaction
 * guards share the inTransaction_ flag, so nested guards join the outermost transaction instead of
 * starting their own.
 */
#include "platform/db/connection.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <algorithm>

#include "platform/db/dberror.h"
#include "platform/db/gate.h"
#include "platform/db/sqlfunctions.h"

namespace zelu::db {

// Qt keeps connections in a process-wide registry by name; the random suffix stops two objects
// with the same base name from replacing each other's entry.
DbConnection::DbConnection(const QString& connectionName)
    : connectionName_(connectionName + "_" + QUuid::createUuid().toString(QUuid::Id128)) {}

DbConnection::~DbConnection() {
  close();
  QSqlDatabase::removeDatabase(connectionName_);
}

// "dbname=sales port=5433" matches a keyword at its start and gives PostgreSQL; "D:/data/main.db"
// matches nothing and gives SQLite.
Backend DbConnection::backendFor(const QString& dataSource) {
  const QString s = dataSource.trimmed();
  if (s.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
      s.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
    return Backend::Postgres;
  // A conninfo is "keyword=value" pairs; any of the connection keywords makes one (a server
  // given by address or service, the database from the environment), never a file name.
  static const QRegularExpression conninfo(
      QStringLiteral("(^|\\s)(host|hostaddr|port|dbname|user|password|service|sslmode|options|connect_timeout|"
                     "application_name|target_session_attrs)\\s*="));
  if (s.contains(conninfo)) return Backend::Postgres;
  return Backend::Sqlite;
}

// The false argument keeps Qt from opening the connection as a side effect of the lookup. Before
// the first open() the handle is invalid, so isConnected() tests isValid() too.
QSqlDatabase DbConnection::database() const { return QSqlDatabase::database(connectionName_, false); }

bool DbConnection::isConnected() const {
  QSqlDatabase db = database();
  return db.isValid() && db.isOpen();
}

namespace {

// Fills host, port, database and the remaining options of a PostgreSQL data source. TLS is
// asked for where the server offers it, unless the data source says otherwise.
void configurePostgres(QSqlDatabase& db, const QString& dataSource) {
  QStringList options;
  if (dataSource.contains(QLatin1String("://"))) {
    const QUrl url(dataSource.trimmed());
    db.setHostName(url.host());
    // QUrl gives -1 when the URL names no port; the driver's default then stays.
    if (url.port() > 0) db.setPort(url.port());
    // Drops the leading slash: "/sales" becomes "sales".
    db.setDatabaseName(url.path().mid(1));
    for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) options << item.first + "=" + item.second;
  } else {
    for (const QString& pair : dataSource.split(' ', Qt::SkipEmptyParts)) {
      const qsizetype eq = pair.indexOf('=');
      if (eq <= 0) continue;
      const QString key = pair.left(eq).toLower();
      const QString value = pair.mid(eq + 1);
      // The user and password pairs are passed over here, because open() sets both from the
      // object's own fields.
      if (key == QLatin1String("host")) db.setHostName(value);
      else if (key == QLatin1String("port")) db.setPort(value.toInt());
      else if (key == QLatin1String("dbname")) db.setDatabaseName(value);
      else if (key != QLatin1String("user") && key != QLatin1String("password")) options << key + "=" + value;
    }
  }
  const bool sslGiven = std::any_of(options.cbegin(), options.cend(), [](const QString& o) {
    return o.startsWith(QLatin1String("sslmode="), Qt::CaseInsensitive);
  });
  if (!sslGiven) options << QStringLiteral("sslmode=prefer");
  // Qt expects connection options separated by semicolons.
  db.setConnectOptions(options.join(';'));
}

}  // namespace

bool DbConnection::open(QString* error) {
  if (isConnected()) return true;
  // Set before the driver is opened, since errorText() needs the backend even when opening fails.
  dialect_ = Dialect(backendFor(dataSource_));
  // An earlier open leaves the name registered after a close or a failure. Removing it lets the
  // next open use another driver if the data source has changed.
  QSqlDatabase::removeDatabase(connectionName_);
  QSqlDatabase db = QSqlDatabase::addDatabase(
      dialect_.backend() == Backend::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), connectionName_);
  if (dialect_.backend() == Backend::Postgres) {
    configurePostgres(db, dataSource_);
    db.setUserName(userName_);
    db.setPassword(password_);
  } else {
    db.setDatabaseName(dataSource_);
    // The driver takes milliseconds, so 10 seconds become 10000.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(lockTimeoutSeconds_ * 1000));
  }
  if (!db.open()) {
    if (error) *error = errorText(db.lastError(), dialect_.backend());
    return false;
  }
  inTransaction_ = false;
  try {
    if (dialect_.backend() == Backend::Sqlite) {
      // SQLite keeps this setting per connection, not in the file, so it is needed at every open.
      execRaw(QStringLiteral("PRAGMA foreign_keys = ON"));
      for (const QString& name : gate::attachedNames()) {
        QSqlQuery attach(db);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name));
        // The path is bound as a value, so a quote in it needs no escaping.
        attach.addBindValue(attachedFile(name));
        if (!attach.exec()) throw DbError(errorText(attach.lastError(), dialect_.backend()));
      }
      // A replaced or deleted value (a clear number among them) is overwritten in the file, not
      // left in its free pages; set after the attaches, so it holds for every file.
      execRaw(QStringLiteral("PRAGMA secure_delete = ON"));
      registerSqliteFunctions(db, personalKey_);
      const QString refused = personal::verifySqliteKey(db, personalKey_);
      if (!refused.isEmpty()) throw DbError(refused);
    } else {
      execRaw(QStringLiteral("SET client_encoding TO 'UTF8'"));
      execRaw(QStringLiteral("SET lock_timeout TO '%1s'").arg(lockTimeoutSeconds_));
    }
  } catch (const DbError& e) {
    // Closing here keeps a half-configured session from being reported as connected.
    if (error) *error = e.message();
    db.close();
    return false;
  }
  return true;
}

// With the main file "D:/data/main.db", the name "ABC" gives "D:/data/abc.db". An in-memory or
// empty data source has no folder, so its attached databases are in memory too.
QString DbConnection::attachedFile(const QString& name) const {
  const QString set = attached_.value(name);
  if (!set.isEmpty()) return set;
  if (dataSource_.isEmpty() || dataSource_.startsWith(QLatin1Char(':'))) return QStringLiteral(":memory:");
  return QFileInfo(dataSource_).absolutePath() + QLatin1Char('/') + name.toLower() + QStringLiteral(".db");
}

void DbConnection::close() {
  QSqlDatabase db = database();
  if (db.isValid() && db.isOpen()) db.close();
  inTransaction_ = false;
}

void DbConnection::execRaw(const QString& sql) {
  QSqlQuery q(database());
  if (!q.exec(sql)) throw DbError(errorText(q.lastError(), dialect_.backend()));
}

void DbConnection::beginTransaction(TransactionKind kind) {
  if (!isConnected()) throw DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
  if (inTransaction_) throw DbError(QStringLiteral("a transaction is already open"));
  execRaw(dialect_.beginStatement(kind));
  // Set only after BEGIN succeeds, so a failed BEGIN leaves nothing to roll back.
  inTransaction_ = true;
}

void DbConnection::commit() {
  if (!inTransaction_) return;
  try {
    execRaw(QStringLiteral("COMMIT"));
  } catch (...) {
    // A failed COMMIT can leave the transaction open, as SQLite does when busy. Rolling back frees
    // its locks before the error goes on to the caller.
    rollback();
    throw;
  }
  inTransaction_ = false;
}

// The result of ROLLBACK is ignored and no DbError is thrown, because this also runs from the
// destructor of DbTransaction, possibly while another exception is on its way.
void DbConnection::rollback() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  QSqlQuery q(database());
  q.exec(QStringLiteral("ROLLBACK"));
}

// A guard that joins an open transaction ignores its own kind; the outer guard's kind stays in
// force.
DbTransaction::DbTransaction(DbConnection& db, TransactionKind kind) : db_(db) {
  if (!db_.inTransaction()) {
    db_.beginTransaction(kind);
    owner_ = true;
  }
}

DbTransaction::~DbTransaction() {
  if (owner_ && !done_) db_.rollback();
}

void DbTransaction::commit() {
  // Set before the commit: DbConnection::commit() rolls back by itself on failure, so the
  // destructor has nothing left to do. For a guard that is not the owner, nothing reaches the
  // database here.
  done_ = true;
  if (owner_) db_.commit();
}

}  // namespace zelu::db
