#pragma once
#include <QByteArray>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "platform/db/dialect.h"

namespace zelu::db {

// The program's one database connection (the data module's dbsDB). The data source picks
// the backend: "postgresql://..." or a "key=value" conninfo opens PostgreSQL, anything else
// is a SQLite file.
class DbConnection {
 public:
  explicit DbConnection(const QString& connectionName = QStringLiteral("OracleConnection"));
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  static Backend backendFor(const QString& dataSource);

  void setDataSource(const QString& dataSource) { dataSource_ = dataSource; }
  void setUserName(const QString& userName) { userName_ = userName; }
  void setPassword(const QString& password) { password_ = password; }
  // Key of the personal-data functions on SQLite (32 bytes); PostgreSQL keeps its own.
  void setPersonalDataKey(const QByteArray& key) { personalKey_ = key; }
  // SQLite: the file attached under `name` at every open (the gate system's databases, see
  // gate.h). Unset names get a file of that name beside the main file.
  void setAttachedFile(const QString& name, const QString& file) { attached_.insert(name, file); }
  QString attachedFile(const QString& name) const;
  // How long a statement waits for a lock another session holds (PostgreSQL's lock_timeout,
  // SQLite's busy timeout) before it fails with lockWaitMessage(); from the next open on.
  // Below one second the default is kept: a desk never waits without end.
  static constexpr int kDefaultLockTimeoutSeconds = 10;
  void setLockTimeout(int seconds) { lockTimeoutSeconds_ = seconds >= 1 ? seconds : kDefaultLockTimeoutSeconds; }
  int lockTimeout() const { return lockTimeoutSeconds_; }
  const QString& dataSource() const { return dataSource_; }
  const QString& userName() const { return userName_; }

  // Opens unless open. On failure returns false with the driver's error text (which never
  // holds the password), or the refusal of a SQLite file whose personal data was written
  // under another key.
  bool open(QString* error = nullptr);
  void close();
  bool isConnected() const;

  Backend backend() const { return dialect_.backend(); }
  const Dialect& dialect() const { return dialect_; }
  QSqlDatabase database() const;

  // Transaction state; DbTransaction is the usual way in.
  bool inTransaction() const { return inTransaction_; }
  void beginTransaction(TransactionKind kind = TransactionKind::Write);
  void commit();
  void rollback();

 private:
  void execRaw(const QString& sql);
  QString connectionName_;
  QString dataSource_;
  QString userName_;
  QString password_;
  QByteArray personalKey_;
  QMap<QString, QString> attached_;
  int lockTimeoutSeconds_ = kDefaultLockTimeoutSeconds;
  Dialect dialect_{Backend::Sqlite};
  bool inTransaction_ = false;
};

// Begins a transaction unless one is open; commit() ends it; every other way out of the
// scope rolls it back. A guard that did not begin the transaction leaves it to its owner.
class DbTransaction {
 public:
  explicit DbTransaction(DbConnection& db, TransactionKind kind = TransactionKind::Write);
  ~DbTransaction();
  DbTransaction(const DbTransaction&) = delete;
  DbTransaction& operator=(const DbTransaction&) = delete;
  void commit();
  bool ownsTransaction() const { return owner_; }

 private:
  DbConnection& db_;
  bool owner_ = false;
  bool done_ = false;
};

}  // namespace zelu::db
