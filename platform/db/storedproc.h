#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace zelu::db {

class DbConnection;

// Parameters of a stored procedure: all text, names upper-cased ("AEDITSTATUS", "AU_IP").
// Outputs such as AERROR_MSG are written into the same set by the procedure.
class ProcParams {
 public:
  QString value(const QString& name) const { return values_.value(name.toUpper()); }
  void setValue(const QString& name, const QString& value) { values_.insert(name.toUpper(), value); }
  bool contains(const QString& name) const { return values_.contains(name.toUpper()); }
  QStringList names() const { return values_.keys(); }
  void clear() { values_.clear(); }

 private:
  QMap<QString, QString> values_;
};

// A procedure runs on the caller's connection, inside the caller's transaction; it throws
// DbError when a statement fails and sets AERROR_MSG when it refuses.
using ProcFunction = std::function<void(DbConnection& db, ProcParams& params)>;

class ProcRegistry {
 public:
  // Registers (or replaces) a procedure under its name ("PR_KEI010_01").
  static void add(const QString& name, ProcFunction fn);
  static bool contains(const QString& name);
  static ProcFunction find(const QString& name);
};

// The stored-procedure component (prcProc): a procedure name, its parameters, and exec().
class StoredProc {
 public:
  explicit StoredProc(DbConnection& db, const QString& procName = {});

  void setProcName(const QString& name) { procName_ = name.toUpper(); }
  const QString& procName() const { return procName_; }
  void setParam(const QString& name, const QString& value) { params_.setValue(name, value); }
  QString param(const QString& name) const { return params_.value(name); }
  ProcParams& params() { return params_; }
  void clearParams() { params_.clear(); }

  // Runs the procedure. Throws DbError when the name is not registered or a statement fails.
  void exec();

 private:
  DbConnection& db_;
  QString procName_;
  ProcParams params_;
};

}  // namespace zelu::db
