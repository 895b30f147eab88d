#include "shell/handlerguard.h"

#include <QScopedValueRollback>
#include <exception>

#include "platform/db/dberror.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

void Abort() { throw AbortAction{}; }

namespace {
int handlerDepth = 0;

// Only the outermost handler rolls back: a handler run inside another one (a focus change or
// a screen shown during a save) must not end the outer handler's transaction under it, or
// the outer handler's later writes would no longer be in a transaction.
void rollBackOpenTransaction() {
  if (handlerDepth != 1 || !frmZZD000 || !frmZZD000->dbsDB.inTransaction()) return;
  try {
    frmZZD000->dbsDB.rollback();
  } catch (...) {
    // The connection is gone; the transaction went with it.
  }
}
}  // namespace

bool RunHandler(const std::function<void()>& handler) {
  const QScopedValueRollback depth(handlerDepth, handlerDepth + 1);
  try {
    handler();
    return true;
  } catch (const AbortAction&) {
    rollBackOpenTransaction();
    return false;
  } catch (const zelu::db::DbError& e) {
    rollBackOpenTransaction();
    ShowErrorMessage(e.message());
  } catch (const std::exception& e) {
    rollBackOpenTransaction();
    ShowErrorMessage(QString::fromUtf8(e.what()));
  } catch (...) {
    rollBackOpenTransaction();
    ShowErrorMessage(QStringLiteral("알 수 없는 오류가 발생했습니다."));
  }
  return false;
}
