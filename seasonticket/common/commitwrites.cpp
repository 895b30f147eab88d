#include "seasonticket/common/commitwrites.h"

#include <QApplication>
#include <QScopeGuard>

#include "platform/db/connection.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "shell/zzi000.h"

QString CommitWrites(const std::function<void()>& writes) {
  QString error;
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (!ConnectDB()) throw zelu::db::DbError(QStringLiteral("데이터베이스에 연결할 수 없습니다."));
    zelu::db::DbTransaction tx(TfrmZZI000::FormConnection());
    writes();
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    error = e.message();
  }
  return error;
}

bool CommitOrShowError(const std::function<void()>& writes) {
  const QString error = CommitWrites(writes);
  if (error.isEmpty()) return true;
  ShowErrorMessage(error);
  return false;
}
