#pragma once
#include <QSqlError>
#include <QString>
#include <stdexcept>

#include "platform/db/dialect.h"

namespace zelu::db {

// A failed statement, transaction or procedure. The storage layer throws or returns it;
// only screens turn it into a message.
class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// What the clerk reads when a statement waited the set time for a lock another workstation
// holds (the numbering lock, a row or a SQLite write) and was given up.
inline QString lockWaitMessage() {
  return QStringLiteral("다른 사용자가 같은 자료를 처리하고 있어 기다리다가 작업을 멈추었습니다.\r"
                        "이 작업은 저장되지 않았습니다. 잠시 후 다시 시도하십시오.");
}

// True for a driver error that is a lock wait given up: PostgreSQL's lock_timeout (SQLSTATE
// 55P03), SQLite's busy or locked result (primary codes 5 and 6, extended codes included).
inline bool isLockWait(const QSqlError& e, Backend backend) {
  const QString code = e.nativeErrorCode();
  if (backend == Backend::Postgres) return code == QLatin1String("55P03");
  bool numeric = false;
  const int primary = code.toInt(&numeric) & 0xff;
  return (numeric && (primary == 5 || primary == 6)) || e.databaseText().contains(QLatin1String("database is locked"));
}

// What the clerk reads when a snapshot transaction found that another session changed a row it
// was about to change (PostgreSQL's serialization failure, SQLSTATE 40001).
inline QString snapshotConflictMessage() {
  return QStringLiteral("다른 사용자가 같은 자료를 동시에 바꾸어 작업을 멈추었습니다.\r"
                        "이 작업은 저장되지 않았습니다. 다시 시도하십시오.");
}

// What the clerk reads when the server refuses another connection.
inline QString tooManyUsersMessage() {
  return QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.");
}

// A driver error as the clerk reads it: in Korean, by what went wrong (a lock wait given up, a
// snapshot conflict, a lost connection, a key taken, a rule of the tables, missing rights, a
// damaged file). A message the system's own SQL functions raise in Korean is kept as it is.
// The driver's own text goes to the log.
QString errorText(const QSqlError& e, Backend backend);

// The driver's own text, for the schema tool's administrator.
inline QString errorDetail(const QSqlError& e) { return e.text(); }

}  // namespace zelu::db
