#include "platform/db/rowlockplan.h"

#include <QStringList>
#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"

namespace zelu::db {

namespace {
// The rehearsal of this thread: a connection is used by one thread at a time.
thread_local const DbConnection* tRehearsing = nullptr;
thread_local std::vector<RowKey>* tRows = nullptr;
}  // namespace

std::vector<RowKey>* RehearsalOf(const DbConnection& db) { return tRehearsing == &db ? tRows : nullptr; }

RowLockPlan::RowLockPlan(DbConnection& db)
    : db_(db), active_(db.backend() == Backend::Postgres && db.inTransaction() && !RehearsalOf(db)) {}

void RowLockPlan::rehearse(const std::function<void()>& work) {
  if (!active_) return;
  // A failed read of the rehearsal must not leave the transaction failed for the save.
  SqlQuery(db_).run(QStringLiteral("SAVEPOINT ROW_LOCK_PLAN"));
  tRehearsing = &db_;
  tRows = &rows_;
  try {
    work();
  } catch (...) {
  }
  tRehearsing = nullptr;
  tRows = nullptr;
  SqlQuery q(db_);
  q.run(QStringLiteral("ROLLBACK TO SAVEPOINT ROW_LOCK_PLAN"));
  q.run(QStringLiteral("RELEASE SAVEPOINT ROW_LOCK_PLAN"));
}

void RowLockPlan::lock() {
  if (!active_) return;
  // One order for every desk: by table, then by the key's values in the key's column order.
  const auto order = [](const RowKey& row) {
    QStringList parts{row.table};
    for (auto it = row.key.cbegin(); it != row.key.cend(); ++it) parts << it.key() << it.value().toString();
    return parts.join(QChar(0x1f));
  };
  std::vector<std::pair<QString, const RowKey*>> sorted;
  for (const RowKey& row : rows_) sorted.emplace_back(order(row), &row);
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QString last;
  for (const auto& [text, row] : sorted) {
    if (text == last || row->key.isEmpty()) continue;
    last = text;
    LockRow(db_, row->table, row->key);
  }
}

void LockRowsInOrder(StoredProc& proc, const std::vector<ProcRow>& rows, const ProcAudit& audit,
                     const std::function<void()>& execute) {
  RowLockPlan plan(proc.connection());
  if (!plan.active() || rows.empty()) return;
  const ProcParams params = proc.params();
  // Only a row read for editing is checked as unchanged (and locked) by its procedure.
  for (const ProcRow& row : rows)
    if (row.hasReadValues) plan.rehearse([&] { proc.execRow(row, audit, execute); });
  proc.params() = params;
  plan.lock();
}

}  // namespace zelu::db
