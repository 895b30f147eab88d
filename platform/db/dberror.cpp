/*
 * Turns a driver error into the sentence the clerk reads. errorText() goes from the most specific
 * case to the most general: lock waits and conflicts, messages already in Korean, a refused
 * connection, then a table for each backend. Those tables return an empty text for an error they
 * do not know, and errorText() then falls back to a general sentence with the code.
 */
#include "platform/db/dberror.h"

#include "platform/core/detaillog.h"

namespace zelu::db {

namespace {

// The first line of the server's message without its severity ("ERROR:  ", "FATAL:  ").
QString firstLine(const QString& databaseText) {
  // "ERROR:  duplicate key" followed by a DETAIL line becomes "duplicate key".
  QString line = databaseText.section(QLatin1Char('\n'), 0, 0).trimmed();
  for (const char* severity : {"ERROR:", "FATAL:", "PANIC:"})
    if (line.startsWith(QLatin1String(severity))) line = line.mid(static_cast<int>(qstrlen(severity))).trimmed();
  return line;
}

QString connectionLost() {
  return QStringLiteral("데이터베이스 서버와 연결할 수 없거나 연결이 끊어졌습니다.\r잠시 후 다시 시도하십시오.");
}
QString keyTaken() { return QStringLiteral("같은 키의 자료가 이미 있어 저장할 수 없습니다."); }
QString ruleBroken() { return QStringLiteral("자료가 데이터베이스의 규칙에 맞지 않아 저장할 수 없습니다."); }
QString noRight() { return QStringLiteral("이 작업을 할 권한이 데이터베이스에 없습니다."); }
QString badValue() { return QStringLiteral("값이 데이터베이스의 형식에 맞지 않습니다."); }

QString postgresText(const QSqlError& e, const QString& code, const QString& detail) {
  // SQLSTATE class 08 is a connection exception and 57P covers server shutdown. When the server
  // was never reached there is no code, so the error type and the text are tested as well.
  if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")) ||
      (code.isEmpty() && e.type() == QSqlError::ConnectionError) ||
      detail.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive) ||
      detail.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive))
    return connectionLost();
  // Has to come before the class 23 test, which would report a duplicate key as a broken rule.
  if (code == QLatin1String("23505")) return keyTaken();
  if (code.startsWith(QLatin1String("23"))) return ruleBroken();
  if (code == QLatin1String("42501")) return noRight();
  if (code.startsWith(QLatin1String("22"))) return badValue();
  // This case and the two below are recognised by words in the message, not by code. If that
  // wording changes, they fall through to the general sentence.
  if (detail.contains(QLatin1String("personal-data key"), Qt::CaseInsensitive))
    return QStringLiteral("데이터베이스 서버에 개인정보 키가 설정되어 있지 않아 개인정보를 읽거나 쓸 수 없습니다.\r관리자에게 문의하십시오.");
  if (detail.contains(QLatin1String("does not authenticate"), Qt::CaseInsensitive))
    return QStringLiteral("보호된 개인정보가 바뀌어 있어 이 서버의 개인정보 키로 읽을 수 없습니다.");
  if (detail.contains(QLatin1String("personal data is written by"), Qt::CaseInsensitive))
    return QStringLiteral("개인정보는 창구 사용자만 저장할 수 있습니다.\r관리자에게 문의하십시오.");
  return {};
}

QString sqliteText(const QString& code, const QString& detail) {
  bool numeric = false;
  const int extended = code.toInt(&numeric);
  // SQLite puts the primary code in the low byte: 2067 is 8 * 256 + 19, so its primary code is 19.
  const int primary = extended & 0xff;
  // The two key messages are tested before the code, so they are found even when the driver gives
  // no number.
  if (detail.contains(QLatin1String("personal-data key is not set"), Qt::CaseInsensitive))
    return QStringLiteral("이 컴퓨터에 개인정보 키가 설정되어 있지 않아 개인정보를 읽거나 쓸 수 없습니다.\r"
                          "ZELU_K.ini [DATABASE] PERSONAL_KEY_FILE의 키 파일을 확인하십시오.");
  if (detail.contains(QLatin1String("cannot be read with this workstation"), Qt::CaseInsensitive))
    return QStringLiteral("개인정보를 이 컴퓨터의 개인정보 키로 읽을 수 없습니다.\r"
                          "ZELU_K.ini [DATABASE] PERSONAL_KEY_FILE의 키 파일을 확인하십시오.");
  if (!numeric) return {};
  switch (primary) {
    // 2067 is a unique index and 1555 a primary key; other constraints, such as a foreign key
    // (787), count as a broken rule.
    case 19: return extended == 2067 || extended == 1555 ? keyTaken() : ruleBroken();  // constraint
    case 3:  // no permission
    case 8:  // read-only
    // 23 is an action refused by SQLite's authorizer.
    case 23: return noRight();
    case 13: return QStringLiteral("디스크에 빈 공간이 없어 데이터베이스에 쓸 수 없습니다.");
    // 10 is an I/O error, 14 a file that cannot be opened.
    case 10:
    case 14: return QStringLiteral("데이터베이스 파일을 읽거나 쓸 수 없습니다.");
    // 11 is a damaged file, 26 a file that is not a SQLite database.
    case 11:
    case 26: return QStringLiteral("데이터베이스 파일이 손상되었거나 데이터베이스 파일이 아닙니다.");
    case 20: return badValue();
    default: return {};
  }
}

}  // namespace

QString errorText(const QSqlError& e, Backend backend) {
  if (!e.isValid()) return {};
  if (isLockWait(e, backend)) return lockWaitMessage();
  const QString code = e.nativeErrorCode();
  if (backend == Backend::Postgres && code == QLatin1String("40001")) return snapshotConflictMessage();
  // Two sessions waited for each other's rows and the server ended this one: its save was rolled back.
  if (backend == Backend::Postgres && code == QLatin1String("40P01"))
    return QStringLiteral("다른 사용자와 같은 자료를 서로 기다리게 되어 작업을 멈추었습니다.\r"
                          "이 작업은 저장되지 않았습니다. 다시 시도하십시오.");
  // A message of the system's own functions, written for the clerk.
  const QString own = firstLine(e.databaseText());
  // The first character decides: a message that starts in Hangul is shown unchanged and skips all
  // the tables below.
  if (!own.isEmpty() && IsHangul(own.front())) return own;
  const QString detail = e.text().trimmed();
  // Tested before postgresText(), which would report a refusal without a code as a lost
  // connection.
  if (detail.contains(QLatin1String("too many clients"), Qt::CaseInsensitive) ||
      detail.contains(QLatin1String("too many connections"), Qt::CaseInsensitive) || code == QLatin1String("53300"))
    return LoggedDetail(tooManyUsersMessage(), detail);
  QString shown = backend == Backend::Postgres ? postgresText(e, code, detail) : sqliteText(code, detail);
  if (shown.isEmpty()) {
    shown = QStringLiteral("데이터베이스 작업을 처리하지 못했습니다.");
    // An unknown table in PostgreSQL, for example, ends in "(오류 코드 42P01)".
    if (!code.isEmpty()) shown += QStringLiteral(" (오류 코드 %1)").arg(code);
  }
  return LoggedDetail(shown, detail);
}

}  // namespace zelu::db
