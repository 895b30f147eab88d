#include <gtest/gtest.h>

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// What one call of the test procedure received.
struct Received {
  QString status, no, name, remarks, empNo, ip;
  bool inTransaction;
};
std::vector<Received>& received() {
  static std::vector<Received> calls;
  return calls;
}

// Writes a member row by AEDITSTATUS; a name of "거부" is written and then refused, a name of
// "오류" fails in a statement.
void memberProc(DbConnection& db, ProcParams& p) {
  received().push_back({p.value("AEDITSTATUS"), p.value("AMEMBER_NO"), p.value("AMEMBER_NAME"), p.value("AREMARKS"),
                        p.value("AU_EMP_NO"), p.value("AU_IP"), db.inTransaction()});
  SqlQuery q(db);
  const QVariantMap v{{"NO", p.value("AMEMBER_NO")}, {"NAME", p.value("AMEMBER_NAME")}, {"REMARKS", p.value("AREMARKS")}};
  const QString status = p.value("AEDITSTATUS");
  if (status == "2")
    q.run("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, REMARKS) VALUES (:NO, :NAME, :REMARKS)", v);
  else if (status == "1")
    q.run("UPDATE BB010MS SET MEMBER_NAME = :NAME, REMARKS = :REMARKS WHERE MEMBER_NO = :NO", v);
  else if (status == "3")
    q.run("DELETE FROM BB010MS WHERE MEMBER_NO = :NO", v);
  if (p.value("AMEMBER_NAME") == QStringLiteral("오류")) q.run("SELECT NO_SUCH_COLUMN FROM BB010MS");
  if (p.value("AMEMBER_NAME") == QStringLiteral("거부")) p.setValue("AERROR_MSG", QStringLiteral("거부합니다."));
}

// The same writes by a writer called as a function: it throws its refusal.
void memberWriter(DbConnection& db, ProcParams& p) {
  memberProc(db, p);
  if (const QString refusal = p.value("AERROR_MSG"); !refusal.isEmpty()) throw ProcRefusal(refusal);
}

ProcRow row(const QString& no, const QString& name, int status, const QString& extra = {}) {
  ProcRow r;
  r.values = {{"amember_no", no}, {"AMEMBER_NAME", name}, {"AUNKNOWN", extra}};
  r.editStatus = status;
  return r;
}

class SaveConvention : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    tdb = std::make_unique<TestDatabase>(GetParam());
    ProcRegistry::add("PR_TST001_01", {}, memberProc);
    received().clear();
  }
  StoredProc Proc() {
    StoredProc proc(tdb->db(), "PR_TST001_01");
    proc.declareParams({"AMEMBER_NO", "AMEMBER_NAME", "AREMARKS", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
    proc.declareOutput("AERROR_MSG");
    return proc;
  }
  QStringList Members() {
    SqlQuery q(tdb->db());
    q.run("SELECT MEMBER_NO, MEMBER_NAME, REMARKS FROM BB010MS ORDER BY MEMBER_NO");
    QStringList out;
    while (q.next()) out << q.str(0) + " " + q.str(1) + " " + q.str(2);
    return out;
  }
  std::unique_ptr<TestDatabase> tdb;
};

}  // namespace

TEST_P(SaveConvention, RowsGoInOrderAsTextWithTheirStateAndTheAudit) {
  ZELU_REQUIRE_DB(*tdb);
  StoredProc proc = Proc();
  proc.setParam("AREMARKS", "set once");  // no row has it: every call keeps it
  proc.saveRows({row("M1", "kim", 2), row("M2", "lee", 0), row("M1", "park", 1), row("M2", "", 3)},
                {"E7", "10.1.2.3", false});
  ASSERT_EQ(received().size(), 4u);
  const char* statuses[] = {"2", "2", "1", "3"};  // an unchanged row goes as an insert
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(received()[i].status, statuses[i]);
    EXPECT_EQ(received()[i].remarks, "set once");
    EXPECT_EQ(received()[i].empNo, "E7");
    EXPECT_EQ(received()[i].ip, "10.1.2.3");
    EXPECT_TRUE(received()[i].inTransaction);
  }
  EXPECT_FALSE(proc.hasParam("AUNKNOWN"));  // a value without a parameter is dropped
  EXPECT_FALSE(tdb->db().inTransaction());
  EXPECT_EQ(Members(), QStringList{"M1 park set once"});

  // The keyboard input base's rule: an employee number the screen set stays.
  received().clear();
  proc.setParam("AU_EMP_NO", "SCREEN");
  proc.saveRows({row("M3", "choi", 2)}, {"E7", "10.1.2.3", true});
  EXPECT_EQ(received().at(0).empNo, "SCREEN");
}

TEST_P(SaveConvention, RefusalOrFailureRollsBackEveryRowOfTheSave) {
  ZELU_REQUIRE_DB(*tdb);
  struct Case {
    const char* name;
    bool refusal;
  };
  for (const Case c : {Case{"거부", true}, Case{"오류", false}}) {
    SCOPED_TRACE(c.name);
    StoredProc proc = Proc();
    try {
      proc.saveRows({row("M1", "kim", 2), row("M2", QString::fromUtf8(c.name), 2)}, {"E7", "ip", false});
      ADD_FAILURE() << "saved";
    } catch (const ProcRefusal& e) {
      EXPECT_TRUE(c.refusal);
      EXPECT_EQ(e.message(), QStringLiteral("거부합니다."));
    } catch (const DbError&) {
      EXPECT_FALSE(c.refusal);
    }
    EXPECT_FALSE(tdb->db().inTransaction());
    EXPECT_TRUE(Members().isEmpty());
    // The refusal of the last call is not taken for the next one's.
    proc.saveRows({row("M1", "kim", 2)}, {"E7", "ip", false});
    EXPECT_EQ(Members(), QStringList{"M1 kim "});
    proc.saveRows({row("M1", "", 3)}, {"E7", "ip", false});
  }
}

TEST_P(SaveConvention, ASaveInsideAnOpenTransactionLeavesItToItsOwner) {
  ZELU_REQUIRE_DB(*tdb);
  StoredProc proc = Proc();
  {
    DbTransaction outer(tdb->db());
    proc.saveRows({row("M1", "kim", 2)}, {"E7", "ip", false});
    EXPECT_TRUE(tdb->db().inTransaction());  // not committed by the save
  }
  EXPECT_TRUE(Members().isEmpty());  // the owner rolled back
}

// A call refused in its body (or failing in a statement) leaves nothing of its own, whoever
// calls it: a caller that reads no AERROR_MSG gets the refusal thrown, and a caller that commits
// its transaction anyway keeps only its own writes.
TEST_P(SaveConvention, ARefusedCallLeavesNothingWhetherOrNotItsCallerReadsTheRefusal) {
  ZELU_REQUIRE_DB(*tdb);
  const ProcFunction call = ProcRegistry::find("PR_TST001_01");
  struct Case {
    const char* what;
    const char* name;
    bool readsRefusal;  // AERROR_MSG declared
    bool ownTransaction;
  };
  for (const Case c : {Case{"alone, unread", "거부", false, false}, Case{"alone, read", "거부", true, false},
                       Case{"in a caller's save, unread", "거부", false, true}, Case{"in a caller's save, read", "거부", true, true},
                       Case{"failing in a caller's save", "오류", true, true}}) {
    SCOPED_TRACE(c.what);
    ProcParams params;
    params.setValue("AMEMBER_NO", "M1");
    params.setValue("AMEMBER_NAME", QString::fromUtf8(c.name));
    params.setValue("AEDITSTATUS", "2");
    if (c.readsRefusal) params.setValue("AERROR_MSG", "");
    QString error;
    {
      std::optional<DbTransaction> tx;
      if (c.ownTransaction) {
        tx.emplace(tdb->db());
        SqlQuery(tdb->db()).run("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('M0', 'lee')");
      }
      try {
        call(tdb->db(), params);
      } catch (const DbError& e) {
        error = e.message();
      }
      // The caller commits whatever it read.
      if (tx) tx->commit();
    }
    if (QString::fromUtf8(c.name) == QStringLiteral("거부"))
      EXPECT_EQ(c.readsRefusal ? params.value("AERROR_MSG") : error, QStringLiteral("거부합니다."));
    else
      EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Members(), c.ownTransaction ? QStringList{"M0 lee "} : QStringList{});
    SqlQuery(tdb->db()).run("DELETE FROM BB010MS");
  }
}

// A writer called by name as well: what it wrote before its refusal or a failing statement is
// undone inside its caller's transaction, which keeps its own writes and commits them.
TEST_P(SaveConvention, ARefusedWriterLeavesNothingInItsCallersTransaction) {
  ZELU_REQUIRE_DB(*tdb);
  WriterRegistry::add("tst::SaveMember", {}, memberWriter);
  const ProcFunction call = WriterRegistry::find("tst::SaveMember");
  for (const char* name : {"거부", "오류"}) {
    SCOPED_TRACE(name);
    ProcParams params;
    params.setValue("AMEMBER_NO", "M1");
    params.setValue("AMEMBER_NAME", QString::fromUtf8(name));
    params.setValue("AEDITSTATUS", "2");
    QString error;
    {
      DbTransaction tx(tdb->db());
      SqlQuery(tdb->db()).run("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('M0', 'lee')");
      try {
        call(tdb->db(), params);
      } catch (const DbError& e) {
        error = e.message();
      }
      tx.commit();
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Members(), QStringList{"M0 lee "});
    SqlQuery(tdb->db()).run("DELETE FROM BB010MS");
  }
}

// The employee and workstation a row is stamped with are the session's, whatever the call sends,
// and when it sends none: a procedure by name and a writer called as a function alike.
TEST_P(SaveConvention, AuditParametersCarryTheSessionsLogin) {
  ZELU_REQUIRE_DB(*tdb);
  const ProcContract audited{.params = {kAuditEmpNo, kAuditIp}, .needs = "none"};
  ProcRegistry::add("PR_TST001_02", audited, memberProc);
  WriterRegistry::add("tst::SaveAuditedMember", audited, memberWriter);
  SetSessionLogin([] { return ProcAudit{"E100", "10.0.0.7"}; });
  int n = 0;
  for (const ProcFunction& call : {ProcRegistry::find("PR_TST001_02"), WriterRegistry::find("tst::SaveAuditedMember")})
    for (const bool sent : {true, false}) {
      ProcParams params;
      params.setValue("AMEMBER_NO", QStringLiteral("M%1").arg(++n));
      params.setValue("AEDITSTATUS", "2");
      if (sent) {
        params.setValue("AU_EMP_NO", "SUPERVISOR");
        params.setValue("AU_IP", "10.9.9.9");
      }
      call(tdb->db(), params);
    }
  SetSessionLogin({});
  ASSERT_EQ(received().size(), 4u);
  for (const Received& r : received()) {
    EXPECT_EQ(r.empNo, "E100") << r.no.toStdString();
    EXPECT_EQ(r.ip, "10.0.0.7") << r.no.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, SaveConvention, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
