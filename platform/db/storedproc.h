#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "platform/db/dberror.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowlocks.h"

namespace zelu::db {

class DbConnection;

// Parameters of a stored procedure: all text, names upper-cased ("AEDITSTATUS", "AU_IP").
// Outputs such as AERROR_MSG are written into the same set by the procedure.
class ProcParams {
 public:
  QString value(const QString& name) const { return values_.value(name.toUpper()); }
  void setValue(const QString& name, const QString& value) { values_.insert(name.toUpper(), value); }
  bool contains(const QString& name) const { return values_.contains(name.toUpper()); }
  void remove(const QString& name) { values_.remove(name.toUpper()); }
  QStringList names() const { return values_.keys(); }
  void clear() { values_.clear(); }
  // How far a long procedure has come (steps or rows done of all), told to the caller that asked.
  void setProgress(std::function<void(int done, int total)> progress) { progress_ = std::move(progress); }
  void reportProgress(int done, int total) const {
    if (progress_) progress_(done, total);
  }

 private:
  QMap<QString, QString> values_;
  std::function<void(int, int)> progress_;
};

// A procedure runs on the caller's connection, inside the caller's transaction; it throws
// DbError when a statement fails and sets AERROR_MSG when it refuses.
using ProcFunction = std::function<void(DbConnection& db, ProcParams& params)>;
// What a call of a procedure will lock, from its parameters alone (no database read): the stored
// row it writes and the table it numbers a new row in. The procedure finds its row the same way.
using ProcLocks = std::function<SaveLocks(const ProcParams& params)>;

class ProcRegistry {
 public:
  // Registers (or replaces) a procedure under its name ("PR_KEI010_01") with what it accepts, and
  // what a call of it locks when it writes a row another save may hold too: every call takes
  // those locks (LockInOrder) after its contract and before the procedure runs.
  static void add(const QString& name, ProcContract contract, ProcFunction fn, ProcLocks locks = {});
  static bool contains(const QString& name);
  // The procedure behind its contract: a call that breaks the contract does not run the
  // procedure and gets the refusal in AERROR_MSG when it passes that parameter (an output the
  // caller reads), else as a thrown ProcRefusal. The procedure runs inside a savepoint of the
  // caller's transaction (one of its own when none is open): a body that leaves a refusal in
  // AERROR_MSG, or throws, has its writes undone, whether or not the caller reads AERROR_MSG; a
  // caller that does not gets the refusal thrown. Empty when the name is not registered.
  static ProcFunction find(const QString& name);
  // Every registered name, sorted.
  static QStringList names();
  static ProcContract contract(const QString& name);
  static ProcLocks locksOf(const QString& name);
};

// A procedure's own refusal: the non-empty AERROR_MSG it left, as the error's text.
class ProcRefusal : public DbError {
 public:
  using DbError::DbError;
};

// A writer a screen calls as a function rather than by name (a deposit, a reception, a change of
// holder): it states its contract beside it and checks it first inside its transaction
// (RequireContract), so that every road to it refuses what its screen refuses. It is registered
// here with a call by parameters: the call builds the writer's input from valid values with the
// given parameters over them and runs the writer in the caller's transaction, throwing its
// refusal. The contract test reaches every writer through it, as it reaches every procedure.
// `locks` states what the writer locks first, from the same parameters: the writer itself takes
// its locks (LockInOrder) as its first act inside its transaction, on every road; the
// registration lets the tests read them.
class WriterRegistry {
 public:
  static void add(const QString& name, ProcContract contract, ProcFunction call, ProcLocks locks = {});
  static ProcLocks locksOf(const QString& name);
  // Every registered name, sorted.
  static QStringList names();
  static ProcContract contract(const QString& name);
  // The call by parameters, with the session's login stamped over its Session parameters, run in
  // a savepoint of the caller's transaction (one of its own when none is open): a writer that
  // throws, or leaves a refusal in AERROR_MSG, has its writes undone.
  static ProcFunction find(const QString& name);
};

// A writer's first check: throws ProcRefusal with the refusal when `params` (the writer's input
// as its contract names it) break `contract`.
void RequireContract(DbConnection& db, const ProcContract& contract, const ProcParams& params);

// AU_EMP_NO and AU_IP of a save.
struct ProcAudit {
  QString empNo;
  QString ip;
  // Sets AU_EMP_NO only while the screen has left it empty.
  bool empNoOnlyWhenEmpty = false;
};

// The session's login (employee and workstation), as the shell holds it. The registry stamps it
// over every Session parameter of a call (Meaning::Session: AU_EMP_NO, AU_IP, ...), so no caller
// chooses whose name a row carries or whose authority a procedure checks. Without a source, or
// while the login is empty (no one logged in), the parameters stay as sent.
using SessionLoginSource = std::function<ProcAudit()>;
// Installs `source`; gives the one it replaces.
SessionLoginSource SetSessionLogin(SessionLoginSource source);
ProcAudit SessionLogin();
// Puts the session's login into every Session parameter of `contract`, whether or not `params`
// carries it: a call that leaves the login out is stamped all the same.
void StampSession(const ProcContract& contract, ProcParams& params);
// The login a writer called as a function stamps on its rows: the session's while someone is
// logged in, else `sent` (a caller without a session). As the registry stamps a procedure's.
ProcAudit StampedLogin(const ProcAudit& sent);

// The parameter that carries the value a row was read with for parameter `param`: "R" + param
// ("RAREMARKS" for "AREMARKS"). A save from a listed row passes them so that its procedure can
// check the stored row still holds what was read (zelu::db::RequireUnchangedSinceRead).
inline QString ReadParam(const QString& param) { return QStringLiteral("R") + param.toUpper(); }

// One row to write: values by parameter name (any case), in the order they are set, and
// the row's state (TEditStatus: 0 unchanged, 1 updated, 2 inserted, 3 deleted). A row read
// from the database carries the values it was read with, by the same parameter names
// (readValues, hasReadValues); a new row has none.
struct ProcRow {
  ProcRow() = default;
  ProcRow(QList<QPair<QString, QString>> rowValues, int status = 0) : values(std::move(rowValues)), editStatus(status) {}
  QList<QPair<QString, QString>> values;
  int editStatus = 0;
  QList<QPair<QString, QString>> readValues;
  bool hasReadValues = false;
};

// AEDITSTATUS of a row state: "1", "2" or "3"; an unchanged row (0) is sent as an insert.
QString editStatusParam(int editStatus);

// The stored-procedure component (prcProc): a procedure name, its parameters, and exec().
//
// The save convention of every writing screen is here too: a screen declares the
// procedure's text inputs and the output AERROR_MSG once, sets what it knows, and writes
// its rows with saveRows() (or execRow() per row inside its own DbTransaction):
//
//   prcProc.setProcName("PR_KGI300_01");
//   prcProc.declareParams({"ASEASON_YEAR", "AACCEPT_NO", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
//   prcProc.declareOutput("AERROR_MSG");
//   prcProc.setParam("ASEASON_YEAR", year);       // kept for every row
//   prcProc.saveRows(rows, {LoginEmpNo, LocalIP});
class StoredProc {
 public:
  explicit StoredProc(DbConnection& db, const QString& procName = {});

  DbConnection& connection() const { return db_; }
  void setProcName(const QString& name) { procName_ = name.toUpper(); }
  const QString& procName() const { return procName_; }
  // Declares text inputs; a parameter that already has a value keeps it.
  void declareParams(const QStringList& names);
  // Declares an output (AERROR_MSG): emptied before every call, read after it.
  void declareOutput(const QString& name);
  bool hasParam(const QString& name) const { return params_.contains(name); }
  QStringList paramNames() const { return params_.names(); }
  // Sets a parameter (declaring it when it was not).
  void setParam(const QString& name, const QString& value) { params_.setValue(name, value); }
  QString param(const QString& name) const { return params_.value(name); }
  ProcParams& params() { return params_; }
  void clearParams();
  // Called as the procedure passes its steps (see ProcParams::reportProgress).
  void setProgress(std::function<void(int done, int total)> progress) { params_.setProgress(std::move(progress)); }

  // Runs the procedure. Throws DbError when the name is not registered or a statement fails.
  void exec();

  // One row of a save: each value whose name is a parameter of the procedure goes into it
  // (others are dropped), then AU_EMP_NO and AU_IP (when declared) and AEDITSTATUS; every
  // parameter the row has no value for keeps the value it had. The row's read values go into
  // ReadParam(name) of each of those parameters; the previous row's go, so a new row passes
  // none. Then the procedure runs
  // (`execute` in place of exec() when given) and a non-empty AERROR_MSG afterwards throws
  // ProcRefusal with its text.
  void execRow(const ProcRow& row, const ProcAudit& audit, const std::function<void()>& execute = {});
  // Writes the rows in order in one transaction, begun unless one is open and then
  // committed after the last row; the first failure or refusal rolls it back and is thrown.
  // The rows' declared locks are taken first (lockRows). Each row written is reported as
  // progress (rows done of all).
  void saveRows(const std::vector<ProcRow>& rows, const ProcAudit& audit);

  // What the procedure declares it will lock with the parameters as they stand (ProcLocks);
  // nothing when it declares nothing.
  SaveLocks declaredLocks() const;
  // Before a save of several rows writes any: takes, in one order (zelu::db::LockInOrder), what
  // the procedure declares for each row, its parameters made as execRow makes them. The
  // procedure does not run; the parameters are left as they were.
  void lockRows(const std::vector<ProcRow>& rows, const ProcAudit& audit);
  // The same for a writer that sets each row's parameters itself: `setRow(r)` makes those of row
  // r, for each of `count` rows.
  void lockRows(int count, const std::function<void(int row)>& setRow);

 private:
  // Puts a row's values, read values and audit into the parameters (execRow).
  void applyRow(const ProcRow& row, const ProcAudit& audit);

  DbConnection& db_;
  QString procName_;
  ProcParams params_;
  QStringList outputs_;
  QStringList readParams_;  // the read values the last row passed
};

}  // namespace zelu::db
