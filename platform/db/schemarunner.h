#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace zelu::db {

class DbConnection;

// Applies the numbered DDL scripts of a schema folder (by default the program's built-in
// ":/schema") in order and records the version reached in SCHEMA_VERSION. A script
// "NNN_name.sql" runs on both backends; "NNN_name.sqlite.sql" and "NNN_name.pg.sql" only on
// theirs. Demo data lives in "demo/NNN_name.sql" and is applied only on request. Demo data
// dated relative to the day it is made lives in "demo/dated/NNN_name.sql", numbered on its
// own and applied after the rest of the demo, only where the runner is told to
// (setDatedDemo): the demo database has it; test databases, which check fixed days, do not.
// "{{BLOB}}" in a script becomes the backend's binary column type, "{{TODAY}}" the program
// clock's day as "YYYYMMDD" (demo data dated relative to the day it is made). A statement
// opening with "{{REPEAT}}" runs again until it changes no rows: a fill of a large table in
// batches, each batch choosing rows that the batches before it have not changed yet. A
// statement "{{CALL}} SELECT 'PR_A' AS PROCEDURE, ..." runs, for each row of the query in its
// order, the registered procedure the row names with the row's other columns as parameters
// (the demo closes its days with the program's own closing that way); a refusal fails the
// script. A statement "{{NOTICE}} SELECT ... AS NOTICE" is a query whose rows are lines for
// the administrator (an upgrade saying what it found), told to the notice function once the
// script is applied (see setNotice).
class SchemaRunner {
 public:
  explicit SchemaRunner(QString root = QStringLiteral(":/schema"));

  // Highest script number the program knows.
  int programVersion() const;
  int programDemoVersion() const;
  // Version recorded in the database; 0 for an empty database.
  int databaseVersion(DbConnection& db) const;

  // Brings the database up to the program's version, each script in its own transaction,
  // which skips a script another run applied meanwhile (the version is read inside it).
  // Refuses (false, message in *error) a database newer than the program. On PostgreSQL a run
  // holds the session lock pg_advisory_lock(hashtext('zelu-schema'), hashtext(current_schema()))
  // from its start to its end: another run on the same schema, or the server process of one
  // whose connection was cut and that still works, is waited for (see setLockWait).
  // If it does not end in time, nothing is applied and the message says to retry when the
  // server is idle.
  // With withDemo, the demo data, and the dated demo data where setDatedDemo(true).
  bool apply(DbConnection& db, bool withDemo, QString* error) const;
  void setDatedDemo(bool on) { datedDemo_ = on; }
  // How long a run waits for another run's lock (0: not at all); `waiting` is told once,
  // with a line to show, when it starts to wait.
  static constexpr int kDefaultLockWaitSeconds = 60;
  void setLockWait(int seconds, std::function<void(const QString&)> waiting = {}) {
    lockWaitSeconds_ = seconds;
    waiting_ = std::move(waiting);
  }
  // Where the notices of the scripts applied go (none: nowhere).
  void setNotice(std::function<void(const QString&)> notice) { notice_ = std::move(notice); }
  // The same up to script lastScript only: a database of an earlier version, as upgrade tests
  // and benchmarks fill it before the later scripts run.
  bool applyThrough(DbConnection& db, int lastScript, QString* error) const;
  // Only the check: false with a message when the database is newer than the program or
  // older than it.
  bool check(DbConnection& db, QString* error) const;

  // PostgreSQL: sets the personal-data key of the protecting functions, once; the same key
  // again is accepted, another refused. Only the functions' owner may. Throws DbError.
  static void setServerPersonalKey(DbConnection& db, const QString& key);
  // PostgreSQL: sets the database so that a failed statement's text (the driver sends bound
  // values inside it) and its detail lines never reach the server log, where this role may.
  // Returns what the administrator must still do, one line each: empty when nothing.
  static QStringList secureServer(DbConnection& db);

  // Splits a script into statements on ";" outside quotes, comments and $$ blocks.
  static QStringList splitStatements(const QString& script);

 private:
  struct Script {
    int number;
    QString path;
  };
  QList<Script> scripts(const QString& folder, bool postgres) const;
  int recordedVersion(DbConnection& db, const QString& kind) const;
  bool applyScripts(DbConnection& db, const QString& kind, const QList<Script>& list, QString* error) const;
  bool applyUpTo(DbConnection& db, int lastScript, QString* error) const;
  class RunLock;
  QString root_;
  bool datedDemo_ = false;
  int lockWaitSeconds_ = kDefaultLockWaitSeconds;
  std::function<void(const QString&)> waiting_;
  std::function<void(const QString&)> notice_;
};

}  // namespace zelu::db
