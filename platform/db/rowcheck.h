#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "platform/db/rowlocks.h"

namespace zelu::db {

class DbConnection;
class ProcParams;
class SqlQuery;

// The refusal of a save whose row another desk changed or removed since it was read.
inline const QString kChangedSinceRead =
    QStringLiteral("다른 곳에서 먼저 변경된 자료입니다. 다시 조회한 후 처리하세요.");

// A row as it was read for editing: its table, the key that names it (a null key value names a
// row whose text column is empty, NULL or ""), and the values the read
// returned for the columns a save of it writes. NULL and "" are one value, as the binding makes
// them, and so are they and a number 0 (an amount left empty is stored as 0); numbers compare
// by value, texts without trailing blanks (fixed-width columns pad) and
// with a CR LF line break as LF (a memo is read with the one and stored with the other). A
// personal column the read returned in clear (FN_ZA010MS_04) is named in `clear` and compared
// in clear.
struct ReadRow {
  QString table;
  QVariantMap key;
  QVariantMap values;
  QStringList clear = {};
};

// Inside the save's transaction, before it writes the row: locks it (PostgreSQL) and throws
// ProcRefusal(kChangedSinceRead) when one of read.values no longer holds what was read, and
// ProcRefusal(whenGone) when the key names no row (or more than one). Table and column names
// are the caller's constants, never input.
void RequireUnchanged(DbConnection& db, const ReadRow& read, const QString& whenGone = kChangedSinceRead);

// The stored values of `columns` of the one row the key names, inside the caller's transaction
// (locked on PostgreSQL): after a save, what it wrote is what the screen holds as read. Throws
// ProcRefusal(kChangedSinceRead) when the key names no row or more than one.
QVariantMap ReadStoredValues(DbConnection& db, const QString& table, const QVariantMap& key,
                             const QStringList& columns);

// Whether a stored value still is what was read, by the rule above.
bool SameStoredValue(const QVariant& stored, const QVariant& read);

// The check of a procedure that writes a listed row, from its parameters: each column's value
// comes in parameter "A" + column, and the value the row was read with for it in
// ReadParam("A" + column) ("RA" + column), which the grid save bases pass with every row they
// read (StoredProc::execRow). Refuses as RequireUnchanged unless the row of `key` in `table`
// still holds the read value of each of `columns` that has one. `valuesOf`, when given, makes
// the column values from parameters as the procedure makes those it writes (numbers, trimmed
// or normalised texts), so that a read value compares with its stored form; it gets the
// parameters with each read value in place of its value. A caller that passed no read value
// (a new row, a caller that did not read the row) is not checked here: its write still is, by
// RequireRowsAffected.
void RequireUnchangedSinceRead(DbConnection& db, const ProcParams& params, const QString& table, const QVariantMap& key,
                               const QStringList& columns,
                               const std::function<QVariantMap(const ProcParams&)>& valuesOf = {});
// The same for columns whose parameter is not "A" + column: (column, parameter) each.
using ParamColumns = QList<QPair<QString, QString>>;
void RequireUnchangedSinceRead(DbConnection& db, const ProcParams& params, const QString& table, const QVariantMap& key,
                               const ParamColumns& columns,
                               const std::function<QVariantMap(const ProcParams&)>& valuesOf = {});

// What a call that changes ("1") or deletes ("3") the listed row `row` locks before a save of
// several rows writes any (ProcLocks); an insert ("2") locks the table it numbers its row in,
// when it numbers one.
SaveLocks ChangedRowLocks(const ProcParams& params, const RowKey& row, const QString& numberedIn = {});

// After an UPDATE or DELETE meant for `expected` rows: throws ProcRefusal(kChangedSinceRead) when
// it matched another number, so that the save rolls back instead of claiming what it did not write.
void RequireRowsAffected(const SqlQuery& q, int expected = 1);
// The same for a write meant for every row of a key that may name several: refuses when it
// matched none.
void RequireAnyRowAffected(const SqlQuery& q);

}  // namespace zelu::db
