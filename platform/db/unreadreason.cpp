#include "platform/db/unreadreason.h"

#include <QLoggingCategory>

namespace zelu::db::personal {

namespace {

Q_LOGGING_CATEGORY(lcUnread, "zelu.personal")

bool anyOf(const QString& text, std::initializer_list<const char*> parts) {
  for (const char* part : parts)
    if (text.contains(QLatin1String(part), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

QString otherKeyReason() { return QStringLiteral("다른 키로 보호된 값이어서 이 키로는 읽을 수 없습니다."); }

QString unreadReason(const std::exception& e) {
  const auto* refused = dynamic_cast<const ReadError*>(&e);
  const QString code = refused ? refused->code() : QString();
  const QString raw = QString::fromUtf8(e.what()) + (refused ? QLatin1Char(' ') + refused->detail() : QString());
  qCWarning(lcUnread, "values not read in clear or looked up: %s", qPrintable(raw));
  // PostgreSQL: insufficient privilege (the reading function is the desks' role's only).
  if (code == QLatin1String("42501") || anyOf(raw, {"permission denied"}))
    return QStringLiteral("이 사용자에게는 개인정보를 읽을 권한이 없습니다.");
  // The value does not open under this key: the workstation's, the server's own checks, the
  // earlier server form's library.
  if (anyOf(raw, {"does not authenticate", "cannot be read with this", "wrong key", "corrupt data"}))
    return otherKeyReason();
  if (anyOf(raw, {"key is not set"})) return QStringLiteral("개인정보를 읽을 키가 설정되어 있지 않습니다.");
  return QStringLiteral("데이터베이스에서 값을 읽지 못했습니다.");
}

}  // namespace zelu::db::personal
