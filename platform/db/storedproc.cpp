#include "platform/db/storedproc.h"

#include <QHash>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

namespace zelu::db {
namespace {
QHash<QString, ProcFunction>& registry() {
  static QHash<QString, ProcFunction> procs;
  return procs;
}
}  // namespace

void ProcRegistry::add(const QString& name, ProcFunction fn) { registry().insert(name.toUpper(), std::move(fn)); }
bool ProcRegistry::contains(const QString& name) { return registry().contains(name.toUpper()); }
ProcFunction ProcRegistry::find(const QString& name) { return registry().value(name.toUpper()); }

StoredProc::StoredProc(DbConnection& db, const QString& procName) : db_(db), procName_(procName.toUpper()) {}

void StoredProc::exec() {
  const ProcFunction fn = ProcRegistry::find(procName_);
  if (!fn) throw DbError(QStringLiteral("procedure %1 does not exist").arg(procName_));
  if (!db_.isConnected()) throw DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
  fn(db_, params_);
}

}  // namespace zelu::db
