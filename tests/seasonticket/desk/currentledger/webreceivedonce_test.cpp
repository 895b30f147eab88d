// A web application is received once: after its reception was changed (the change screen's
// save) or cancelled (codes 50 and 60), neither the single receipt nor the batch of KGS178 takes
// it again, and "미 접수처리자" lists exactly what the batch would take; two desks receiving one
// application at once on PostgreSQL take it once.
#include <gtest/gtest.h>

#include <QApplication>
#include <atomic>
#include <thread>

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/changes/changesave.h"
#include "seasonticket/desk/currentledger/kgs077_procs.h"
#include "seasonticket/desk/currentledger/kgs178.h"
#include "seasonticket/desk/currentledger/kgs178_procs.h"
#include "seasonticket/reception/changecode.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/changes/replacedrow.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/seasonticket/common/shownreception.h"
#include "tests/seasonticket/desk/currentledger/webapplicationrows.h"

using zelu::db::DbTransaction;
using zelu::db::SqlQuery;
using zelu::test::TestBackend;

namespace {

const QString kAlreadyReceived = QStringLiteral("예약번호 %1은(는) 이미 접수 처리되었습니다.");

// What happened to the reception after the receipt.
enum class After { Change, CancelInternet, CancelTenPercent };

class WebReceivedOnce : public webtest::WebReceptionTest {
 protected:
  zelu::db::ProcParams receiptOf(const QString& no) {
    zelu::db::ProcParams p;
    p.setValue(QStringLiteral("PFRESERVENO"), no);
    p.setValue(QStringLiteral("PFCOMPLETECODE"), QStringLiteral("Y"));
    return p;
  }
  void receive(const QString& no) {
    DbTransaction tx(fx.db());
    zelu::db::ProcParams p = receiptOf(no);
    PR_KGS178_01(fx.db(), p);
    tx.commit();
  }
  // The reception the receipt made, as the change and cancel screens load it.
  QMap<QString, QString> reception(const QString& no) {
    SqlQuery q(fx.db());
    q.run("SELECT ACCEPT_NO, ACCEPT_DATE, SEASON_TICKET_NO, MEMBER_NO, APPLICANT_NAME, MEM_GUBUN, RATE_GUBUN, "
          "DAESO_GUBUN, CHASU, SEX, SEASON_UNIT_AMT, SEASON_SALE_AMT FROM KG220MS WHERE AFRESERVENO = :NO AND USE_YN = 'Y'",
          {{"NO", no}});
    QMap<QString, QString> row;
    if (q.next())
      for (const QString& name : q.fieldNames()) row.insert(name, q.str(name));
    return row;
  }
  void change(const QString& no) {
    const auto r = reception(no);
    changesave::TransferInput in;
    in.seasonYear = "2026";
    in.changeDate = in.today = "20261214";
    in.acceptNo = in.orgAcceptNo = r["ACCEPT_NO"];
    in.acceptDate = r["ACCEPT_DATE"];
    in.ticketNo = in.orgTicketNo = r["SEASON_TICKET_NO"];
    in.memberNo = in.changeMemNo = r["MEMBER_NO"];
    in.applicantName = in.changeAppName = in.changeMemName = r["APPLICANT_NAME"];
    in.sex = in.changeSex = r["SEX"];
    in.chasu0 = in.chasu = r["CHASU"];
    in.memGubun0 = in.memGubun = r["MEM_GUBUN"];
    in.rateGubun0 = r["RATE_GUBUN"];
    in.rateGubun = "11";  // the ticket kind changed
    in.daeso0 = in.changeDaeso = r["DAESO_GUBUN"];
    in.unitAmt1 = in.changeUnitAmt = r["SEASON_UNIT_AMT"].toLongLong();
    in.saleAmt1 = in.changeSaleAmt = r["SEASON_SALE_AMT"].toLongLong();
    in.internetYn = "Y";
    in.internetRsv = no;  // the change screen's "인터넷접수번호"
    in.applyGubun = "50";
    in.replacedAsRead = zelu::test::ReplacedAsRead(fx.db(), in.seasonYear, in.acceptNo);
    DbTransaction tx(fx.db());
    const auto n = changesave::TakeChangeNumbers(fx.db(), in);
    changesave::SaveChangeSaleLines(fx.db(), in, n);
    changesave::SaveChangeTicket(fx.db(), in, n);
    tx.commit();
  }
  void cancel(const QString& no, const QString& code) {
    const auto r = reception(no);
    changecode::ChangeInput in;
    in.seasonYear = "2026";
    in.acceptNo = r["ACCEPT_NO"];
    in.rowUseYn = in.rowSaleYn = "Y";
    in.seasonTicketNo = r["SEASON_TICKET_NO"];
    in.acceptDate = r["ACCEPT_DATE"];
    in.memberNo = r["MEMBER_NO"];
    in.applicantName = r["APPLICANT_NAME"];
    in.memGubun = r["MEM_GUBUN"];
    in.rateGubun = r["RATE_GUBUN"];
    in.chasu = r["CHASU"];
    in.sex = r["SEX"];
    in.unitAmt = r["SEASON_UNIT_AMT"].toLongLong();
    in.saleAmt = r["SEASON_SALE_AMT"].toLongLong();
    in.idNoUntouched = in.zipCodeUntouched = true;
    in.internetYn = "Y";
    in.internetNo = no;
    in.shown = zelu::test::ReadAsShown(fx.db(), in);
    DbTransaction tx(fx.db());
    const changecode::ChangeOutcome done = changecode::CancelReception(fx.db(), code, in);
    ASSERT_TRUE(done.done()) << done.message.toStdString();
    tx.commit();
  }

  // The list under the filter "전 체", with or without "미 접수처리자".
  QStringList listed(bool notReceived) {
    screen->chkNoEnd->setChecked(notReceived);
    search("전 체");
    return column("FRESERVENO");
  }
  QStringList pending() {
    zelu::db::ProcParams range;
    range.setValue(QStringLiteral("PACCEPT_DATE_FROM"), QStringLiteral("20261101"));
    range.setValue(QStringLiteral("PACCEPT_DATE_TO"), QStringLiteral("20261130"));
    range.setValue(QStringLiteral("PFCOMPLETECODE"), QStringLiteral("Y"));
    return PendingWebApplications(fx.db(), range);
  }
  // The payments taken in for the application: the receipt's own row, whatever its state now.
  QString moneyTakenIn(const QString& no) {
    SqlQuery q(fx.db());
    q.run("SELECT COUNT(*) || '|' || COALESCE(SUM(IPGUM_AMT), 0) FROM KG210MS WHERE AFRESERVENO = :NO AND IPGUM_AMT > 0",
          {{"NO", no}});
    return q.next() ? q.str(0) : QString();
  }

};

TEST_P(WebReceivedOnce, ChangedOrCancelledApplicationIsNotTakenAgain) {
  struct Case {
    const char* no;
    After after;
  };
  const Case cases[] = {{"710001", After::Change}, {"710002", After::CancelInternet}, {"710003", After::CancelTenPercent}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.no);
    add({c.no, "20261105", "Bank", "Y"});
    receive(c.no);
    ASSERT_EQ(moneyTakenIn(c.no), "1|480000");
    if (c.after == After::Change) change(c.no);
    if (c.after == After::CancelInternet) cancel(c.no, changecode::kCancelInternet);
    if (c.after == After::CancelTenPercent) cancel(c.no, changecode::kCancelTenPercent);
    if (HasFatalFailure()) return;
    // No reception in use carries the number any more.
    ASSERT_EQ(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM KG220MS WHERE AFRESERVENO = '%1' AND USE_YN IN ('Y', 'L')")
                            .arg(c.no)),
              "0");
  }
  add({"710009", "20261106", "Card", "Y"});  // never received
  open();

  // "미 접수처리자" and the batch agree: only the application never received.
  EXPECT_EQ(listed(true), QStringList{"710009"});
  EXPECT_EQ(pending(), QStringList{"710009"});

  // The single receipt refuses each, writing nothing.
  const QString before = written();
  listed(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.no);
    pick(c.no);
    fx.messages.clear();
    screen->btn_handling->click();
    EXPECT_EQ(fx.messages.lastText(), kAlreadyReceived.arg(c.no));
    EXPECT_EQ(written(), before);
  }

  // The batch takes only the application never received.
  fx.messages.answerNext(true);
  screen->btn_batching->click();
  EXPECT_EQ(fx.messages.lastText(), "일괄처리가 완료되었습니다");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.no);
    EXPECT_EQ(moneyTakenIn(c.no), "1|480000");
  }
  EXPECT_EQ(moneyTakenIn("710009"), "1|480000");
  EXPECT_TRUE(pending().isEmpty());
  EXPECT_TRUE(listed(true).isEmpty());
}

// One payment, one ledger: an application taken into the earlier ledger (a deposit with its
// reception) is not received into the current one, nor listed or batched as waiting, and one
// received into the current ledger does not become an earlier-ledger deposit.
TEST_P(WebReceivedOnce, AnApplicationIsTakenIntoOneLedgerOnly) {
  const auto intoEarlierLedger = [this](const QString& no) {
    zelu::db::ProcParams p;
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QString>>{
             {"ASEASON_YEAR", "2011"}, {"AIPGUM_DATE", "20261105"}, {"AIPGUM_NAME", "신청"},
             {"AIPGUM_AMT_BANK", "480000"}, {"AAFRESERVENO", no}, {"AAPPLICANT_NAME", "신청"},
             {"ASEASON_TICKET_AMT", "480000"}})
      p.setValue(QString::fromLatin1(name), value);
    DbTransaction tx(fx.db());
    PR_KGI010_90(fx.db(), p);
    if (p.value("AERROR_MSG").isEmpty()) tx.commit();
    return p.value("AERROR_MSG");
  };
  add({"720001", "20261105", "Bank", "Y"});
  add({"720002", "20261105", "Bank", "Y"});
  // The earlier ledger takes in a ticket kind of its own.
  fx.exec("UPDATE KG015MS SET SEASON_KIND = '통합' WHERE FRESERVENO = '720001'");

  ASSERT_EQ(intoEarlierLedger("720001"), "");
  EXPECT_EQ(pending(), QStringList{"720002"});
  try {
    receive("720001");
    ADD_FAILURE() << "received a second time";
  } catch (const zelu::db::DbError& e) {
    EXPECT_EQ(e.message(), kAlreadyReceived.arg("720001"));
  }

  receive("720002");
  const QString ticket = fx.scalar("SELECT SEASON_TICKET_NO FROM KG220MS WHERE AFRESERVENO = '720002'");
  EXPECT_EQ(intoEarlierLedger("720002"), "이미 접수완료 처리가 되었습니다.  시즌권번호:" + ticket);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG010MS WHERE AFRESERVENO = '720002'"), "0");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE AFRESERVENO = '720001'"), "0");
  // Nor is the application received into the current ledger marked unpaid.
  zelu::db::ProcParams unpaid;
  unpaid.setValue("ACHECK", "2");
  unpaid.setValue("SEASON_TICKET_NO", "720002");
  PR_KGS077_01(fx.db(), unpaid);
  EXPECT_EQ(unpaid.value("AERROR_MSG"), "이미 접수완료 처리가 되었습니다.  시즌권번호:" + ticket);
  EXPECT_EQ(fx.scalar("SELECT FCOMPLETECODE FROM KG015MS WHERE FRESERVENO = '720002'"), "Y");
}

INSTANTIATE_TEST_SUITE_P(Backends, WebReceivedOnce, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// Two desks receive one application at once: the second waits for the first's transaction and
// is then refused; one reception, one payment.
class WebReceivedOnceAtOnce : public WebReceivedOnce {};

TEST_P(WebReceivedOnceAtOnce, TwoDesksReceiveOneApplicationOnce) {
  add({"720001", "20261105", "Bank", "Y"});
  const QString source = fx.db().dataSource();
  const QByteArray key = zelu::test::TestDatabase::testKey();
  std::atomic<qint64> secondPid{0};
  std::atomic<bool> secondDone{false};
  QString secondOutcome;

  // The first desk's receipt, not yet committed.
  auto first = std::make_unique<DbTransaction>(fx.db());
  zelu::db::ProcParams p = receiptOf("720001");
  PR_KGS178_01(fx.db(), p);

  std::thread second([&] {
    zelu::db::DbConnection db(QStringLiteral("kgs178second"));
    db.setDataSource(source);
    db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"));
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    db.setPersonalDataKey(key);
    if (!db.open()) {
      secondOutcome = QStringLiteral("not connected");
      secondDone = true;
      return;
    }
    {
      SqlQuery q(db);
      q.run("SET zelu.personal_key TO '" + QString::fromLatin1(key.toHex()) + "'");
      q.run("SELECT pg_backend_pid()");
      q.next();
      secondPid = q.value(0).toLongLong();
    }
    try {
      DbTransaction tx(db);
      zelu::db::ProcParams again = receiptOf("720001");
      PR_KGS178_01(db, again);
      tx.commit();
      secondOutcome = QStringLiteral("received");
    } catch (const zelu::db::DbError& e) {
      secondOutcome = e.message();
    }
    db.close();
    secondDone = true;
  });
  // Until the second desk waits on a lock the first holds (or has ended, which its outcome shows).
  bool waiting = false;
  for (int i = 0; i < 3000 && !waiting && !secondDone; ++i) {
    if (secondPid != 0) {
      SqlQuery q(fx.testDb().db());
      q.run("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :PID AND wait_event_type = 'Lock'",
            {{"PID", secondPid.load()}});
      waiting = q.next() && q.value(0).toLongLong() == 1;
    }
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  first->commit();
  first.reset();
  second.join();
  EXPECT_TRUE(waiting) << secondOutcome.toStdString();

  EXPECT_EQ(secondOutcome, kAlreadyReceived.arg("720001"));
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE AFRESERVENO = '720001'"), "1");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) || '|' || SUM(IPGUM_AMT) FROM KG210MS WHERE AFRESERVENO = '720001'"), "1|480000");
}

INSTANTIATE_TEST_SUITE_P(Backends, WebReceivedOnceAtOnce, ::testing::Values(TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
