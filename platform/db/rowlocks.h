#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace zelu::db {

class DbConnection;

// A stored row a save writes: its table and the key that names it (a null key value names a row
// whose text column is empty, as in ReadRow). Table and column names are the code's constants.
struct RowKey {
  QString table;
  QVariantMap key;
};

// What a save will lock, stated before it writes anything and without reading the database: the
// stored rows it writes and the tables it numbers new rows in ("max plus one" under the table's
// lock). A procedure declares them from its parameters beside its registration
// (ProcRegistry::add); a writer of several rows of its own states them itself.
struct SaveLocks {
  std::vector<RowKey> rows;
  QStringList numbered;
  SaveLocks& operator+=(const SaveLocks& other);
  bool isEmpty() const { return rows.empty() && numbered.isEmpty(); }
};

// Takes the locks of a save before it writes any row, inside its transaction, in one order that
// every save keeps, so that saves of the same rows queue instead of deadlocking: first the
// closing's table (LockClosedDays), then each row by table and key (SELECT ... FOR UPDATE; a row
// not stored is no error; a key naming several rows takes them in the table's key order, the
// dialect's lock clause), then each numbered table. Only PostgreSQL locks rows; a SQLite write
// transaction holds the whole file, and there this does nothing.
void LockInOrder(DbConnection& db, const SaveLocks& locks);

// The closing's table (KE010MS), locked shared until the save ends (PostgreSQL): the closing
// locks it for its numbering and then writes the day's rows, so a save waits for a closing in
// progress and keeps the next one out until it has ended. Taken before any row a save locks.
void LockClosedDays(DbConnection& db);

// Locks the rows of `key` in `table` for the transaction (PostgreSQL), in the table's key order;
// a missing row is no error.
void LockRow(DbConnection& db, const QString& table, const QVariantMap& key);

}  // namespace zelu::db
