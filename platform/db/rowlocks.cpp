/*
 * Turns the locks a save has declared into PostgreSQL lock statements in a repeatable order,
 * whatever order they were gathered in.
 */
#include "platform/db/rowlocks.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlquery.h"

namespace zelu::db {

SaveLocks& SaveLocks::operator+=(const SaveLocks& other) {
  rows.insert(rows.end(), other.rows.begin(), other.rows.end());
  numbered << other.numbered;
  return *this;
}

// SHARE lets several saves hold the table together, while it conflicts with the lock PostgreSQL
// takes for an INSERT, UPDATE or DELETE on it.
void LockClosedDays(DbConnection& db) {
  if (db.inTransaction() && db.backend() == Backend::Postgres)
    SqlQuery(db).run(QStringLiteral("LOCK TABLE KE010MS IN SHARE MODE"));
}

void LockInOrder(DbConnection& db, const SaveLocks& locks) {
  if (locks.isEmpty() || db.backend() != Backend::Postgres || !db.inTransaction()) return;
  LockClosedDays(db);
  // By table, then by the key's values in the key's column order; each row once.
  const auto order = [](const RowKey& row) {
    // Values compare as text, so "10" comes before "9"; what matters is that two saves sort alike.
    QStringList parts{row.table};
    for (auto it = row.key.cbegin(); it != row.key.cend(); ++it) parts << it.key() << it.value().toString().trimmed();
    return parts.join(QChar(0x1f));
  };
  // The pointers lead into `locks.rows`, which must stay unchanged until the last LockRow.
  std::vector<std::pair<QString, const RowKey*>> rows;
  for (const RowKey& row : locks.rows)
    if (!row.key.isEmpty()) rows.emplace_back(order(row), &row);
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  rows.erase(std::unique(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
             rows.end());
  for (const auto& [text, row] : rows) LockRow(db, row->table, row->key);
  QStringList numbered = locks.numbered;
  // Tables are sorted too, as two saves numbering in the same pair could otherwise deadlock.
  numbered.sort();
  numbered.removeDuplicates();
  for (const QString& table : numbered) db.dialect().lockForNumbering(db, table);
}

}  // namespace zelu::db
