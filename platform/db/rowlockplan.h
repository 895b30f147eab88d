#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "platform/db/storedproc.h"

namespace zelu::db {

class DbConnection;

// A row a save will check and write: its table and the key that names it.
struct RowKey {
  QString table;
  QVariantMap key;
};

// Thrown by a statement that would write or lock while a save rehearses its rows (RowLockPlan):
// the rehearsal of that row ends there. No error of the database.
struct RehearsalEnd {};

// While `db` rehearses a save on this thread: where RequireUnchanged records the rows it would
// lock (and locks nothing); null otherwise.
std::vector<RowKey>* RehearsalOf(const DbConnection& db);

// A save of several rows locks every row it will check (RequireUnchanged) before it writes any,
// in one order (by table, then key), so that desks saving the same rows queue instead of
// deadlocking. It rehearses each row first (rehearse(): the row's reads run, the rows it would
// check are gathered, and the rehearsal ends at its first write or lock; whatever the rehearsal
// throws is left for the save to meet again), then lock() locks them. Only PostgreSQL locks
// rows, inside the save's transaction; a SQLite write transaction holds the whole file.
class RowLockPlan {
 public:
  explicit RowLockPlan(DbConnection& db);
  bool active() const { return active_; }
  void rehearse(const std::function<void()>& work);
  void lock();

 private:
  DbConnection& db_;
  bool active_ = false;
  std::vector<RowKey> rows_;
};

// Locks, in one order, every row the procedure of `proc` checks for the rows read for editing
// (each rehearsed through execRow, `execute` as there); the procedure's parameters are left as
// they were. A procedure is rehearsed up to its first write or lock: what it does before that
// besides reading (a progress report) happens twice.
void LockRowsInOrder(StoredProc& proc, const std::vector<ProcRow>& rows, const ProcAudit& audit,
                     const std::function<void()>& execute = {});

// Locks the row of `key` in `table` for the transaction (PostgreSQL); a missing row is no error.
void LockRow(DbConnection& db, const QString& table, const QVariantMap& key);

}  // namespace zelu::db
