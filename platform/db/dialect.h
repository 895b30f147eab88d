#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace zelu::db {

enum class Backend { Sqlite, Postgres };

class DbConnection;

// How a transaction sees other sessions' commits. Write: each statement sees what was committed
// when it started (PostgreSQL's default). Snapshot: every statement of the transaction sees one
// moment, for work whose figures must agree with each other (a closing, a report read in several
// statements). SQLite's transactions always see one moment.
enum class TransactionKind { Write, Snapshot, ReadSnapshot };

// Everything that cannot be written the same way on SQLite and PostgreSQL.
class Dialect {
 public:
  explicit Dialect(Backend backend) : backend_(backend) {}
  Backend backend() const { return backend_; }

  // Appended to a SELECT of `table` (named `alias` in its FROM, when it has one) that reads
  // rows the transaction is about to change. On PostgreSQL " ORDER BY <full key> FOR UPDATE":
  // rows are locked as they come, so every lock of several rows takes them in the one key
  // order and two desks queue on the first instead of each holding one the other waits for.
  // The full key is the table's primary key or unique index, else every column but binary
  // ones (read once per connection from the catalog). Nothing on SQLite. Throws DbError.
  QString lockClause(DbConnection& db, const QString& table, const QString& alias = {}) const;
  // The columns lockClause orders a table's rows by (PostgreSQL; empty on SQLite).
  QStringList lockOrder(DbConnection& db, const QString& table) const;
  // The column type of pictures and other binary data.
  QString blobType() const;
  // SQL that returns one row, one column: the server's version text.
  QString versionBannerSql() const;
  // An integer cast of a text expression, for "maximum plus one" on text-held numbers.
  QString castToInteger(const QString& expr) const;

  // Takes the lock that makes "maximum plus one" numbering safe across workstations:
  // PostgreSQL locks the table for writers until the transaction ends; SQLite's write
  // transactions are already exclusive (they begin IMMEDIATE). Needs an open transaction.
  void lockForNumbering(DbConnection& db, const QString& table) const;

  // The day of a timestamp expression as "YYYYMMDD" text (SQLite keeps timestamps as ISO text).
  QString dayTextOf(const QString& timestampExpr) const;
  // A timestamp expression as "YYYY-MM-DD HH:MM:SS" text.
  QString timestampTextOf(const QString& timestampExpr) const;

  // The column that names a stored row of a table, for a statement that finds rows and the next
  // one, in the same transaction, that writes them (SQLite's ROWID, PostgreSQL's row version).
  QString rowIdColumn() const;

  // Statements for the rest of a transaction that runs one large statement once: sorts and
  // hashes keep `megabytes` of memory per step before spilling to disk, and the statement is
  // not compiled to machine code, which costs more than one run saves (PostgreSQL's work_mem
  // and jit); on SQLite the connection's page caches (of its tables and of its temporary
  // tables), which also bound its sorts, hold that much until bulkWorkEndStatements().
  QStringList bulkWorkStatements(int megabytes) const;
  // What ends bulkWorkStatements() when the transaction does not (SQLite's default page caches).
  QStringList bulkWorkEndStatements() const;
  // Statements for the rest of a transaction that reads one statement of a few thousand rows:
  // PostgreSQL plans it without parallel workers and without compiling it to machine code,
  // whose start-up costs more than they save on so few rows. Nothing on SQLite.
  QStringList serialReadStatements() const;

  // Appended to a text expression that is only grouped or partitioned on, so it is compared
  // byte by byte rather than through the database's collation (PostgreSQL's "C"; SQLite
  // already compares text so).
  QString bytewiseCollation() const;

  // The transaction start statement. A snapshot on PostgreSQL is REPEATABLE READ: it is taken
  // at the first query, so a LOCK TABLE before it waits first and then sees the winner's rows.
  QString beginStatement(TransactionKind kind = TransactionKind::Write) const;
  // Reads a batch of stored personal values in clear in one statement: the values go in as
  // the text :VALUES made by personalBatch(), the rows come back in their order, one column.
  QString clearTextsSql() const;
  QString personalBatch(const QStringList& stored) const;
  // A FROM item over a batch of texts made by personalBatch() and bound as :VALUES (as
  // readOverTexts binds it): the table T with the text V and its place O (only the order counts).
  QString textsTable() const;

 private:
  Backend backend_;
  mutable QHash<QString, QStringList> lockOrders_;  // by table, as lockOrder read them
};

}  // namespace zelu::db
