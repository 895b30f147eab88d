/*
 * Keeps two tables of C++ functions, procedures and writers, and hands each out wrapped so that a
 * call runs in a transaction and a savepoint with the session's login stamped on its parameters.
 * StoredProc gathers parameters, looks its procedure up by name and runs it, once or for a list of
 * rows. A refusal travels as text in AERROR_MSG and undoes the call's writes; callers that cannot
 * read it there get a ProcRefusal from the procedure wrapper. A save of several rows takes the
 * locks of all rows first, then runs the rows in one transaction.
 */
#include "platform/db/storedproc.h"

#include <QHash>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"

namespace zelu::db {
namespace {
// One entry of either table. An empty fn makes find answer as if the name were unknown, and empty
// locks mean that none are declared.
struct Registered {
  ProcContract contract;
  ProcFunction fn;
  ProcLocks locks;
};
// The table is built on first use, so an add made during static initialisation finds it ready
// whatever the order of the source files.
QHash<QString, Registered>& registry() {
  static QHash<QString, Registered> procs;
  return procs;
}
const QString kErrorMsg = QStringLiteral("AERROR_MSG");
}  // namespace

void ProcRegistry::add(const QString& name, ProcContract contract, ProcFunction fn, ProcLocks locks) {
  // Adding a name again replaces its entry. Wrappers already handed out by find keep their own
  // copy of the old one.
  registry().insert(name.toUpper(), {std::move(contract), std::move(fn), std::move(locks)});
}
ProcLocks ProcRegistry::locksOf(const QString& name) { return registry().value(name.toUpper()).locks; }
bool ProcRegistry::contains(const QString& name) { return registry().contains(name.toUpper()); }

namespace {
// A savepoint of the open transaction: the writes after it are undone unless released.
class CallSavepoint {
 public:
  // The outermost call gets zelu_call_1 and a call inside it zelu_call_2, so an inner rollback
  // cannot hit the outer savepoint. The depth rises only after SAVEPOINT succeeded: when it
  // throws, no destructor runs to lower it again.
  explicit CallSavepoint(DbConnection& db) : db_(db), name_(QStringLiteral("zelu_call_%1").arg(depth() + 1)) {
    run(QStringLiteral("SAVEPOINT ") + name_);
    ++depth();  // a call inside this one takes the next name
  }
  // Reached without undo or release when the call threw. The rollback must not throw here as well,
  // since a second exception during unwinding ends the program.
  ~CallSavepoint() {
    --depth();
    if (done_) return;
    try {
      undo();
    } catch (...) {  // the transaction's owner rolls it back whole
    }
  }
  CallSavepoint(const CallSavepoint&) = delete;
  CallSavepoint& operator=(const CallSavepoint&) = delete;
  void undo() {
    // Set before the statements run, so that the destructor does not try again when one of them
    // fails.
    done_ = true;
    run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
    // ROLLBACK TO undoes the writes but leaves the savepoint in place; RELEASE then removes it.
    run(QStringLiteral("RELEASE SAVEPOINT ") + name_);
  }
  void release() {
    done_ = true;
    run(QStringLiteral("RELEASE SAVEPOINT ") + name_);
  }

 private:
  static int& depth() {
    // Counted per thread, so calls nested on one thread do not shift the names used on another.
    thread_local int calls = 0;
    return calls;
  }
  void run(const QString& sql) { SqlQuery(db_).run(sql); }
  DbConnection& db_;
  QString name_;
  bool done_ = false;
};
}  // namespace

ProcFunction ProcRegistry::find(const QString& name) {
  const auto it = registry().constFind(name.toUpper());
  if (it == registry().constEnd() || !it->fn) return {};
  return [proc = *it](DbConnection& db, ProcParams& params) {
    // Where the caller reads refusals: a caller that passes no AERROR_MSG reads none there
    // and would take the refused call for one that went through.
    const bool readsRefusal = params.contains(kErrorMsg);
    // Stamping comes before the check, so the contract judges the session's login and not what the
    // caller sent.
    StampSession(proc.contract, params);
    // A contract refusal ends the call before a transaction or savepoint is opened.
    if (const QString refusal = ContractRefusal(db, proc.contract, params); !refusal.isEmpty()) {
      if (!readsRefusal) throw ProcRefusal(refusal);
      params.setValue(kErrorMsg, refusal);
      return;
    }
    // The transaction is declared first, so it is destroyed last: the savepoint can still roll
    // back inside it when fn throws.
    DbTransaction tx(db);
    CallSavepoint savepoint(db);
    // Its locks first, in the one order, whoever calls it: alone, a row of a save (whose
    // lockRows took them all already) or a step of a writer's own transaction.
    if (proc.locks) LockInOrder(db, proc.locks(params));
    proc.fn(db, params);
    if (const QString refusal = params.value(kErrorMsg); !refusal.isEmpty()) {
      // The writes are undone before the refusal is passed on, so a caller that carries on within
      // its own transaction keeps none of them.
      savepoint.undo();
      if (!readsRefusal) throw ProcRefusal(refusal);
      return;
    }
    savepoint.release();
    tx.commit();
  };
}

namespace {
SessionLoginSource& sessionSource() {
  static SessionLoginSource source;
  return source;
}
}  // namespace

// Returns the source that was set before, which lets a caller put it back afterwards.
SessionLoginSource SetSessionLogin(SessionLoginSource source) { return std::exchange(sessionSource(), std::move(source)); }
ProcAudit SessionLogin() { return sessionSource() ? sessionSource()() : ProcAudit{}; }

// Without a logged-in employee the parameters stay as sent. Otherwise a Session rule named AU_IP
// gets the address and one named AU_EMP_NO the employee number, replacing any value sent.
void StampSession(const ProcContract& contract, ProcParams& params) {
  const ProcAudit login = SessionLogin();
  if (login.empNo.isEmpty()) return;
  for (const ParamRule& rule : contract.params)
    if (rule.meaning == Meaning::Session)
      params.setValue(rule.name, rule.name.endsWith(QLatin1String("IP"), Qt::CaseInsensitive) ? login.ip : login.empNo);
}

// Number and address are taken from the same source, never one from each.
ProcAudit StampedLogin(const ProcAudit& sent) {
  const ProcAudit login = SessionLogin();
  return login.empNo.isEmpty() ? sent : ProcAudit{login.empNo, login.ip};
}

QStringList ProcRegistry::names() {
  QStringList out = registry().keys();
  out.sort();
  return out;
}

ProcContract ProcRegistry::contract(const QString& name) { return registry().value(name.toUpper()).contract; }

namespace {
// Keyed by the name exactly as given, while procedure names are upper-cased.
QHash<QString, Registered>& writers() {
  static QHash<QString, Registered> registered;
  return registered;
}
}  // namespace

void WriterRegistry::add(const QString& name, ProcContract contract, ProcFunction call, ProcLocks locks) {
  writers().insert(name, {std::move(contract), std::move(call), std::move(locks)});
}
ProcLocks WriterRegistry::locksOf(const QString& name) { return writers().value(name).locks; }
QStringList WriterRegistry::names() {
  QStringList out = writers().keys();
  out.sort();
  return out;
}
ProcContract WriterRegistry::contract(const QString& name) { return writers().value(name).contract; }
ProcFunction WriterRegistry::find(const QString& name) {
  const auto it = writers().constFind(name);
  // Unlike the procedure wrapper, this one neither checks the contract nor takes the declared
  // locks, and it leaves a refusal in AERROR_MSG without throwing.
  if (it == writers().constEnd() || !it->fn) return {};
  // Called by name, a writer's audit is the session's login too; it runs in a savepoint of the
  // caller's transaction, as a procedure does: its refusal or failure undoes its writes.
  return [writer = *it](DbConnection& db, ProcParams& params) {
    StampSession(writer.contract, params);
    DbTransaction tx(db);
    CallSavepoint savepoint(db);
    writer.fn(db, params);
    if (params.value(kErrorMsg).isEmpty()) {
      savepoint.release();
      tx.commit();
    } else {
      savepoint.undo();
    }
  };
}

void RequireContract(DbConnection& db, const ProcContract& contract, const ProcParams& params) {
  if (const QString refusal = ContractRefusal(db, contract, params); !refusal.isEmpty()) throw ProcRefusal(refusal);
}

// 3 gives "3", while 0 or 4 gives "2".
QString editStatusParam(int editStatus) {
  return editStatus >= 1 && editStatus <= 3 ? QString::number(editStatus) : QStringLiteral("2");
}

StoredProc::StoredProc(DbConnection& db, const QString& procName) : db_(db), procName_(procName.toUpper()) {}

// A parameter that already has a value keeps it, unlike in declareOutput, which empties it.
void StoredProc::declareParams(const QStringList& names) {
  for (const QString& name : names)
    if (!params_.contains(name)) params_.setValue(name, QString());
}

void StoredProc::declareOutput(const QString& name) {
  if (!outputs_.contains(name.toUpper())) outputs_.append(name.toUpper());
  params_.setValue(name, QString());
}

void StoredProc::clearParams() {
  params_.clear();
  outputs_.clear();
  readParams_.clear();
}

void StoredProc::exec() {
  const ProcFunction fn = ProcRegistry::find(procName_);
  if (!fn) throw DbError(QStringLiteral("procedure %1 does not exist").arg(procName_));
  if (!db_.isConnected()) throw DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
  // An output starts every call empty, as the database hands it to the procedure.
  for (const QString& name : outputs_) params_.setValue(name, QString());
  fn(db_, params_);
}

// Values whose name is not a declared parameter are passed over, so a row may carry more columns
// than the procedure takes.
void StoredProc::applyRow(const ProcRow& row, const ProcAudit& audit) {
  for (const auto& [name, value] : row.values)
    if (params_.contains(name)) params_.setValue(name, value);
  // The read values of the previous row go first; a row without any would otherwise be run with
  // its predecessor's.
  for (const QString& name : std::as_const(readParams_)) params_.remove(name);
  readParams_.clear();
  if (row.hasReadValues)
    for (const auto& [name, value] : row.readValues)
      if (params_.contains(name)) {
        params_.setValue(ReadParam(name), value);
        readParams_ << ReadParam(name);
      }
  if (params_.contains(QStringLiteral("AU_EMP_NO")) &&
      (!audit.empNoOnlyWhenEmpty || params_.value(QStringLiteral("AU_EMP_NO")).isEmpty()))
    params_.setValue(QStringLiteral("AU_EMP_NO"), audit.empNo);
  if (params_.contains(QStringLiteral("AU_IP"))) params_.setValue(QStringLiteral("AU_IP"), audit.ip);
  params_.setValue(QStringLiteral("AEDITSTATUS"), editStatusParam(row.editStatus));
  // A refusal left by an earlier call must not stand for this one.
  if (params_.contains(kErrorMsg)) params_.setValue(kErrorMsg, QString());
}

// A given execute takes the place of exec and must leave its refusal in params_, where it is
// looked for afterwards.
void StoredProc::execRow(const ProcRow& row, const ProcAudit& audit, const std::function<void()>& execute) {
  applyRow(row, audit);
  if (execute)
    execute();
  else
    exec();
  const QString refusal = params_.value(kErrorMsg);
  if (!refusal.isEmpty()) throw ProcRefusal(refusal);
}

// The first row that is refused or fails throws past the commit, so the rows are saved together or
// not at all. Of three rows, the first reports progress as 1 of 3.
void StoredProc::saveRows(const std::vector<ProcRow>& rows, const ProcAudit& audit) {
  DbTransaction tx(db_);
  lockRows(rows, audit);
  const int total = static_cast<int>(rows.size());
  for (int i = 0; i < total; ++i) {
    execRow(rows[i], audit);
    params_.reportProgress(i + 1, total);
  }
  tx.commit();
}

SaveLocks StoredProc::declaredLocks() const {
  const ProcLocks locks = ProcRegistry::locksOf(procName_);
  return locks ? locks(params_) : SaveLocks{};
}

void StoredProc::lockRows(const std::vector<ProcRow>& rows, const ProcAudit& audit) {
  lockRows(static_cast<int>(rows.size()), [&](int row) { applyRow(rows[static_cast<size_t>(row)], audit); });
}

// A trial pass: each row is set only to collect its locks, and nothing is executed. Taking them
// together in one order keeps two saves with the same rows in different order from waiting on each
// other.
void StoredProc::lockRows(int count, const std::function<void(int row)>& setRow) {
  if (!ProcRegistry::locksOf(procName_) || db_.backend() != Backend::Postgres) return;
  const ProcParams params = params_;
  const QStringList readParams = readParams_;
  SaveLocks locks;
  for (int row = 0; row < count; ++row) {
    setRow(row);
    locks += declaredLocks();
  }
  // The trial pass must leave no trace: an AU_EMP_NO it filled in would count as already present
  // under empNoOnlyWhenEmpty in the real run.
  params_ = params;
  readParams_ = readParams;
  LockInOrder(db_, locks);
}

}  // namespace zelu::db
