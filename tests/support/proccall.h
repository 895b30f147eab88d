#pragma once
// A stored procedure called as a screen calls it, for tests that call it without the screen.
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/storedproc.h"

namespace zelu::test {

// A procedure's parameters by name, in the order they are set.
using ProcArgs = QList<std::pair<QString, QString>>;

// The parameters with one value replaced.
inline ProcArgs WithArg(ProcArgs args, const QString& name, const QString& value) {
  for (auto& [n, v] : args)
    if (n == name) v = value;
  return args;
}

// While it lives, the employee and workstation the call names (AU_EMP_NO, AU_IP) are the
// session's login: the registry stamps the login over them, so a call "by" an employee is made
// with that employee logged in.
class LoggedInAs {
 public:
  explicit LoggedInAs(const ProcArgs& args) {
    QString emp, ip;
    for (const auto& [n, v] : args) {
      if (n == QLatin1String("AU_EMP_NO")) emp = v;
      if (n == QLatin1String("AU_IP")) ip = v;
    }
    if (!emp.isEmpty()) previous_ = db::SetSessionLogin([emp, ip] { return db::ProcAudit{emp, ip}; }), set_ = true;
  }
  ~LoggedInAs() {
    if (set_) db::SetSessionLogin(previous_);
  }
  LoggedInAs(const LoggedInAs&) = delete;
  LoggedInAs& operator=(const LoggedInAs&) = delete;

 private:
  db::SessionLoginSource previous_;
  bool set_ = false;
};

// Runs the procedure through the stored-procedure component in one transaction, committed when
// it went through, and gives its refusal: a thrown ProcRefusal or a non-empty AERROR_MSG. Any
// other error comes back marked "(not a refusal)"; "" when the procedure wrote.
inline QString CallProcedure(db::DbConnection& db, const QString& name, const ProcArgs& args) {
  const LoggedInAs login(args);
  db::StoredProc proc(db, name);
  proc.declareOutput(QStringLiteral("AERROR_MSG"));
  for (const auto& [n, v] : args) proc.setParam(n, v);
  try {
    db::DbTransaction tx(db);
    proc.exec();
    if (!proc.param(QStringLiteral("AERROR_MSG")).isEmpty()) return proc.param(QStringLiteral("AERROR_MSG"));
    tx.commit();
  } catch (const db::ProcRefusal& e) {
    return e.message();
  } catch (const db::DbError& e) {
    return QStringLiteral("(not a refusal) ") + e.message();
  }
  return {};
}

// The same call by a caller that declares no AERROR_MSG and commits unless something is thrown:
// a procedure's refusal must have written nothing by the time it returns.
inline void CallReadingNoRefusal(db::DbConnection& db, const QString& name, const ProcArgs& args) {
  const LoggedInAs login(args);
  db::StoredProc proc(db, name);
  for (const auto& [n, v] : args) proc.setParam(n, v);
  try {
    db::DbTransaction tx(db);
    proc.exec();
    tx.commit();
  } catch (const db::DbError&) {
  }
}

// One call of a procedure and the refusal it must meet ("": none, it writes).
struct ProcCase {
  const char* name;
  const char* procedure;
  ProcArgs args;
  QString refusal;
};

// Calls each case's procedure with its args and then `common` (the audit ones), checks its
// refusal, and that a refused call left `stored()` as it was before. With `unread`, a refused
// call is made once more by a caller that reads no AERROR_MSG (CallReadingNoRefusal), and must
// leave `stored()` as it was too.
inline void ExpectRefusals(db::DbConnection& db, const std::vector<ProcCase>& cases, const ProcArgs& common,
                           const std::function<QString()>& stored, bool unread = false) {
  for (const ProcCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString before = stored();
    EXPECT_EQ(CallProcedure(db, QString::fromLatin1(c.procedure), c.args + common).toStdString(), c.refusal.toStdString());
    if (!c.refusal.isEmpty()) {
      EXPECT_EQ(stored().toStdString(), before.toStdString());
      if (unread) {
        CallReadingNoRefusal(db, QString::fromLatin1(c.procedure), c.args + common);
        EXPECT_EQ(stored().toStdString(), before.toStdString()) << "a caller that reads no AERROR_MSG";
      }
    }
  }
}

}  // namespace zelu::test
