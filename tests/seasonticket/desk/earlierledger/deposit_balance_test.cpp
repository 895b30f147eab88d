// A deposit gives back and pays out only what it still holds: the cancel popup, the receptions
// and the deposit corrections all check the unspent balance the reception screen lists, under
// the deposit's lock, on both backends.
#include <atomic>
#include <thread>

#include <QApplication>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "seasonticket/desk/earlierledger/kgi010.h"
#include "seasonticket/desk/earlierledger/kgi010_cancel.h"
#include "seasonticket/desk/earlierledger/kgi010_procs.h"
#include "seasonticket/desk/earlierledger/kgi030.h"
#include "seasonticket/desk/earlierledger/kgi030_procs.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/desk/deskfixture.h"

using zelu::test::onModal;

namespace {

// What a step does to deposit 1 of season 2031 (300,000 in cash):
enum class Op {
  Reception,  // a new reception of the amount paid by the deposit (the correction screen's save)
  Cancel,     // a cancel of the amount through KGI010's popup, as the clerk types it
  Correct,    // the first reception's amount corrected to the amount
  Lower,      // the deposit's cash corrected to the amount (KGI011's save)
  Delete,     // the first reception deleted (KGI030's save)
};

// A cancel that with the earlier ones passes what the deposit received.
const char* const kMoreThanReceived = "취소금액이 입금금액보다 클수없습니다.";

struct Step {
  Op op;
  qint64 amount;
  const char* refusal;  // empty: accepted
};

zelu::db::ProcParams balanceParams(std::initializer_list<std::pair<const char*, QString>> values) {
  zelu::db::ProcParams p;
  for (const auto& [k, v] : values) p.setValue(QString::fromLatin1(k), v);
  p.setValue("AU_EMP_NO", "DESK01");
  return p;
}

// A reception, a reception's corrected amount or the deposit's corrected cash written on db inside
// its open transaction, or a cancel line; the refusal or error text, empty when written.
QString write(zelu::db::DbConnection& db, Op op, qint64 amount) {
  try {
    if (op == Op::Lower) {
      auto p = balanceParams({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"AIPGUM_DATE", "20311214"}, {"AIPGUM_NAME", "홍길동"},
                       {"AIPGUM_AMT", QString::number(amount)}, {"AEDITSTATUS", "1"}});
      PR_KGI010_01(db, p);
      return p.value("AERROR_MSG");
    }
    if (op == Op::Delete) {
      auto p = balanceParams({{"ASEASON_YEAR", "2031"}, {"ASEASON_TICKET_NO", "6131000001"}});
      PR_KGI030_05(db, p);
      return p.value("AERROR_MSG");
    }
    if (op == Op::Cancel) {
      auto p = balanceParams({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"ACANCEL_DATE", "20311214"},
                       {"ACANCEL_AMT", QString::number(amount)}, {"ACANCEL_NAME", "홍길동"}});
      PR_KGI011_01(db, p);
      return p.value("AERROR_MSG");
    }
    auto p = balanceParams({{"ASEASON_YEAR", "2031"}, {"AACCEPT_NO", "00001"}, {"AACCEPT_DATE", "20311214"},
                     {"AAPPLICANT_NAME", "홍길동"}, {"AID_NO", "9001011234567"}, {"ATEL_NO", "010-1234-5678"},
                     {"ARATE_GUBUN", "1"}, {"ASEASON_TICKET_AMT", QString::number(amount)}, {"ASEQ_NO", "1"},
                     {"AEDITSTATUS", op == Op::Reception ? "2" : "1"}});
    PR_KGI030_02(db, p);
    return {};
  } catch (const zelu::db::DbError& e) {
    return e.message();
  }
}

}  // namespace

class DepositBalance : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    if (!fx || !fx->available()) return;
    addDeposit("1", "20311214", "홍길동", 300000);
  }

  // One step as the desk takes it; the refusal it showed, empty when it was saved.
  QString take(Op op, qint64 amount) {
    if (op != Op::Cancel) {
      zelu::db::DbTransaction tx(fx->db());
      const QString refusal = write(fx->db(), op, amount);
      if (refusal.isEmpty()) tx.commit();
      return refusal;
    }
    std::unique_ptr<TDepositLedgerForm> form(static_cast<TDepositLedgerForm*>(ScreenFactory::createProgram("KGI010")));
    form->show();
    QApplication::setActiveWindow(form.get());
    form->medIpgumDateFrom->setText("20311214");
    form->medIpgumDateTo->setText("20311214");
    form->bbtSearch->click();
    onModal([amount](QDialog* d) {
      auto* popup = static_cast<TfrmKGH011*>(d);
      popup->wNumEdit1->setValue(amount);
      popup->bbtOK->click();
      if (popup->isVisible()) popup->bbtClose->click();
    });
    fx->messages.clear();
    form->bbtIpgumCancelClick->click();
    QStringList shown = boxes();
    EXPECT_EQ(shown.value(0), "입금취소하시겠습니까?");
    EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
    return shown.mid(1).join('\n');
  }

  // The balance KGI030 lists on every reception row of deposit 1.
  QStringList listedBalances() {
    std::unique_ptr<TReceptionLedgerForm> form(
        static_cast<TReceptionLedgerForm*>(ScreenFactory::createProgram("KGI030")));
    form->show();
    form->medAcceptFrom->setText("20311214");
    form->medAcceptTo->setText("20311214");
    form->edtIpgumNo->setText("20311");
    form->bbtSearch->click();
    QStringList balances;
    for (int row = 0; row < form->rgrGrid->rowCount(); ++row)
      balances << form->rgrGrid->cell(row, TReceptionLedgerForm::colJan);
    balances.removeDuplicates();
    return balances;
  }
};

// Sequences of receptions, cancels and corrections on a deposit of 300,000: each step is taken or
// refused with the balance named, and after every step KGI030 lists what the deposit still holds,
// never below 0.
TEST_P(DepositBalance, NothingIsGivenBackOrSpentBeyondTheBalance) {
  const QString cancelRefused = "취소금액이 취소할 수 있는 잔액(%1)보다 클 수 없습니다.";
  const QString receptionRefused = "입금 잔액(%1)보다 많은 금액을 접수할 수 없습니다.  입금순번:1";
  const QString lowerRefused = "입금액은 남은 잔액(%1)보다 더 줄일 수 없습니다.";
  struct Sequence {
    const char* name;
    std::vector<Step> steps;
  };
  const Sequence sequences[] = {
      {"a spent deposit is not cancelled",
       {{Op::Reception, 300000, ""}, {Op::Cancel, 300000, "0원"}, {Op::Cancel, 1, "0원"}}},
      {"a part cancel up to the balance",
       {{Op::Reception, 100000, ""}, {Op::Cancel, 200001, "200,000원"}, {Op::Cancel, 200000, ""},
        {Op::Cancel, 1, "0원"}}},
      {"a cancel leaves less to spend",
       {{Op::Reception, 50000, ""}, {Op::Cancel, 200000, ""}, {Op::Reception, 50001, "50,000원"},
        {Op::Reception, 50000, ""}, {Op::Cancel, 1, "0원"}}},
      {"a larger corrected amount takes only what is left",
       {{Op::Reception, 100000, ""}, {Op::Cancel, 150000, ""}, {Op::Correct, 150001, "50,000원"},
        {Op::Correct, 150000, ""}, {Op::Correct, 90000, ""}, {Op::Cancel, 60001, "60,000원"}, {Op::Cancel, 60000, ""}}},
      {"a corrected deposit keeps what was spent and cancelled",
       {{Op::Reception, 100000, ""}, {Op::Cancel, 50000, ""}, {Op::Lower, 149999, "150,000원"},
        {Op::Lower, 150000, ""}, {Op::Cancel, 1, "0원"}}},
      // The negative reception raises the balance to 340,000, but the deposit received 300,000:
      // its cancels give back no more than that.
      {"a reception of a negative amount stays while its money is cancelled",
       {{Op::Reception, -50000, ""}, {Op::Reception, 10000, ""}, {Op::Cancel, 340000, kMoreThanReceived},
        {Op::Cancel, 300001, kMoreThanReceived}, {Op::Cancel, 300000, ""}, {Op::Delete, 0, "40,000원"}}},
      {"cancels together never pass what was received",
       {{Op::Reception, -50000, ""}, {Op::Cancel, 200000, ""}, {Op::Cancel, 100001, kMoreThanReceived},
        {Op::Cancel, 100000, ""}, {Op::Cancel, 1, "취소할수 없는 사항입니다"}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    fx->exec("DELETE FROM KG011MS");
    fx->exec("DELETE FROM KG020MS");
    fx->exec("UPDATE KG010MS SET IPGUM_AMT = 300000, CANCEL_AMT = 0");
    qint64 cash = 300000, cancelled = 0, first = 0, others = 0;
    int receptions = 0;
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& step = sequence.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      const QString refusal = take(step.op, step.amount);
      const QString expected = !*step.refusal ? QString()
                               : !QString::fromUtf8(step.refusal).endsWith("원") ? QString::fromUtf8(step.refusal)
                               : step.op == Op::Cancel ? cancelRefused.arg(QString::fromUtf8(step.refusal))
                               : step.op == Op::Lower ? lowerRefused.arg(QString::fromUtf8(step.refusal))
                                                       : receptionRefused.arg(QString::fromUtf8(step.refusal));
      EXPECT_EQ(refusal, expected);
      if (refusal.isEmpty()) {
        if (step.op == Op::Reception) (receptions++ ? others : first) += step.amount;
        if (step.op == Op::Cancel) cancelled += step.amount;
        if (step.op == Op::Correct) first = step.amount;
        if (step.op == Op::Lower) cash = step.amount;
        if (step.op == Op::Delete) first = 0;
      }
      const qint64 balance = cash - cancelled - first - others;
      EXPECT_GE(balance, 0);
      EXPECT_EQ(listedBalances(), QStringList{QString::number(balance)});
      EXPECT_EQ(scalar("SELECT CAST(COALESCE(SUM(CANCEL_AMT), 0) AS BIGINT) FROM KG011MS"), QString::number(cancelled));
      EXPECT_EQ(scalar("SELECT -CANCEL_AMT FROM KG010MS"), QString::number(cancelled));
    }
  }
}

DESK_BACKENDS(DepositBalance);

// Two desks drawing on one deposit of 300,000 at once on PostgreSQL: while the first holds its
// write open, the second waits on the deposit's lock and, once the first commits, sees the money
// gone and is refused; the balance never falls below 0, whichever of a cancel and a reception
// comes first.
class DepositBalanceRace : public DepositBalance {};

TEST_P(DepositBalanceRace, TheSecondDeskWaitsAndFindsTheMoneyGone) {
  const QString source = otherDeskSource();
  const std::pair<Op, Op> races[] = {{Op::Cancel, Op::Reception},
                                     {Op::Reception, Op::Cancel},
                                     {Op::Cancel, Op::Cancel},
                                     {Op::Reception, Op::Reception}};
  for (const auto& [firstOp, secondOp] : races) {
    SCOPED_TRACE(testing::Message() << int(firstOp) << " then " << int(secondOp));
    fx->exec("DELETE FROM KG011MS");
    fx->exec("DELETE FROM KG020MS");
    fx->exec("UPDATE KG010MS SET IPGUM_AMT = 300000, CANCEL_AMT = 0");
    std::atomic<qint64> secondPid{0};
    std::atomic<bool> secondDone{false};
    QString secondRefusal;
    {
      zelu::db::DbTransaction first(fx->db());
      ASSERT_EQ(write(fx->db(), firstOp, 300000), "");
      std::thread second([&] {
        zelu::db::DbConnection db(QStringLiteral("seconddesk"));
        if (!openOtherDesk(db, source)) {
          secondRefusal = QStringLiteral("no connection");
        } else {
          zelu::db::SqlQuery q(db);
          q.run(QStringLiteral("SELECT pg_backend_pid()"));
          q.next();
          secondPid = q.str(0).toLongLong();
          q.close();
          try {
            zelu::db::DbTransaction tx(db);
            secondRefusal = write(db, secondOp, 300000);
            if (secondRefusal.isEmpty()) tx.commit();
          } catch (const zelu::db::DbError& e) {
            secondRefusal = e.message();
          }
          db.close();
        }
        secondDone = true;
      });
      // The first desk commits once the second is waiting for a lock (or has finished without one).
      for (;;) {
        if (secondDone) break;
        if (secondPid && fx->scalar("SELECT COUNT(*) FROM pg_locks WHERE pid = :P AND NOT granted",
                                    {{"P", qint64(secondPid)}}) != "0")
          break;
        std::this_thread::yield();
      }
      first.commit();
      second.join();
    }
    EXPECT_FALSE(secondRefusal.isEmpty());
    EXPECT_TRUE(secondRefusal.contains("(0원)")) << secondRefusal.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM KG010MS D").arg(QLatin1String(kDepositBalanceOfD))), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG011MS") + "/" + scalar("SELECT COUNT(*) FROM KG020MS"),
              firstOp == Op::Cancel ? "1/0" : "0/1");
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, DepositBalanceRace, ::testing::Values(TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
