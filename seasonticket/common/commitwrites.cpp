/*
 * Wraps a screen's database work so that a DbError comes back as text or as a message box instead
 * of an exception. CommitOrShowError builds on CommitWrites, which leaves its try block, and so
 * has rolled back and restored the cursor, before anything is shown. Other exceptions pass through
 * to the caller.
 */
#include "seasonticket/common/commitwrites.h"

#include <QApplication>
#include <QScopeGuard>

#include "platform/db/connection.h"
#include "shell/closedday.h"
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

bool PostingDayOrShowError(zelu::db::DbConnection& db, const QString& label, const QString& day) {
  QString refusal;
  try {
    refusal = PostingDayRefusal(db, label, day);
  } catch (const zelu::db::DbError& e) {
    // An empty refusal means the day is accepted, so an error without text must be given one.
    refusal = e.message().isEmpty() ? QStringLiteral("데이터베이스 오류") : e.message();
  }
  if (refusal.isEmpty()) return true;
  ShowErrorMessage(refusal);
  return false;
}
