// The approval journal, cancels with their progress window, and what a crash leaves behind:
// a killed save keeps its approval on record; a killed rewrite never cuts a file.
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include "payment/cardcancel.h"
#include "payment/cardjournal.h"
#include "tests/payment/cardunit_fixture.h"
#include "tests/support/testpaths.h"

using namespace zelu;
using namespace zelu::payment;
using namespace zelu::test;

namespace {

class Journal : public CardUnitTest {
 protected:
  // A card approval through the simulator; its line as the payment dialog would hand it back.
  TPaymentLine approveCard(qint64 amount) {
    CardCall call;
    call.cardData = QStringLiteral("9410121234561234=2512");
    call.keyed = true;
    call.amount = amount;
    EXPECT_TRUE(call.run(folder)) << call.message.toStdString();
    TPaymentLine l;
    l.Amount = amount;
    l.CardNo = call.cardNo;
    l.ApprovalDate = call.approvalDate;
    l.ApprovalNo = call.approvalNo;
    return l;
  }
  QStringList unsettledNumbers() const {
    QStringList numbers;
    for (const JournalEntry& e : UnsettledApprovals(folder)) numbers << e.approvalNo;
    return numbers;
  }
};

// The scratch table the child's save writes into, read on a connection of its own.
int onSaleTable(const QString& file, const QString& sql) {
  int result = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crashcheck"));
    db.setDatabaseName(file);
    QSqlQuery q(db);
    if (db.open() && q.exec(sql)) result = q.next() ? q.value(0).toInt() : 0;
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("crashcheck"));
  return result;
}
int saleRows(const QString& file) { return onSaleTable(file, QStringLiteral("SELECT COUNT(*) FROM sale")); }

QProcess* startChild(const QStringList& args) {
  auto* p = new QProcess;
  p->setProgram(zelu::test::BinPath(QStringLiteral("zelu-crashchild")));
  p->setArguments(args);
  p->start();
  return p;
}

}  // namespace

TEST_F(Journal, ApprovalsStayUnsettledUntilSavedOrCancelled) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  const TPaymentLine saved = approveCard(20000);
  const TPaymentLine cancelled = approveCard(15000);
  const TPaymentLine open = approveCard(10000);
  CashCall receipt;
  ASSERT_TRUE(receipt.run(folder));
  EXPECT_EQ(unsettledNumbers(), (QStringList{"30000001", "30000002", "30000003", "30000004"}));

  // The saver marks what it committed; a cancel through the card unit settles its approval.
  ASSERT_TRUE(JournalMarkSettled(folder, {saved.text()}, {}));
  CardCall cancel;
  cancel.approve = false;
  cancel.cardData = cancelled.CardNo;
  cancel.keyed = true;
  cancel.amount = cancelled.Amount;
  cancel.origDate = cancelled.ApprovalDate;
  cancel.origNo = cancelled.ApprovalNo;
  ASSERT_TRUE(cancel.run(folder));
  EXPECT_EQ(unsettledNumbers(), (QStringList{"30000003", "30000004"}));

  const auto entries = UnsettledApprovals(folder);
  EXPECT_EQ(entries[0].maskedNo, "941012******1234");
  EXPECT_EQ(entries[0].amount, 10000);
  EXPECT_EQ(entries[0].billNo, 42);
  EXPECT_EQ(entries[1].kind, JournalKind::CashReceipt);
  EXPECT_EQ(entries[1].maskedNo, "010******78");

  // Start-up reports them once; their lines stay in the file.
  const QString notice = TakeUnsettledApprovalsNotice(folder);
  EXPECT_TRUE(notice.startsWith(QStringLiteral("저장이 확인되지 않은 승인이 2건 있습니다.")));
  EXPECT_TRUE(notice.contains(QStringLiteral("신용카드 941012******1234 10,000원 승인번호 30000003 (20240303-5057-01-0042)")))
      << notice.toStdString();
  EXPECT_TRUE(TakeUnsettledApprovalsNotice(folder).isEmpty());
  const QByteArray file = fileBytes("CardJournal.txt");
  EXPECT_TRUE(file.contains("30000003"));
  EXPECT_FALSE(file.contains("9410121234561234"));  // masked numbers only, no track or expiry
  EXPECT_FALSE(file.contains("2512"));
  EXPECT_FALSE(file.contains("01012345678"));
}

TEST_F(Journal, KillBetweenApprovalAndCommitLeavesALineTheNextStartReports) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  const QString dbFile = folder + QStringLiteral("sale.db");
  ASSERT_EQ(onSaleTable(dbFile, QStringLiteral("CREATE TABLE sale(approval_no TEXT)")), 0);

  std::unique_ptr<QProcess> killed(startChild({"approve-then-die", folder, dbFile}));
  ASSERT_TRUE(killed->waitForFinished(30000));
  EXPECT_EQ(killed->exitStatus(), QProcess::CrashExit) << killed->readAllStandardError().toStdString();
  EXPECT_EQ(saleRows(dbFile), 0);  // the save never happened
  const QString notice = TakeUnsettledApprovalsNotice(folder);
  EXPECT_TRUE(notice.contains(QStringLiteral("신용카드 941012******1234 20,000원 승인번호 30000001"))) << notice.toStdString();

  // A save that commits and marks its approval leaves nothing to report.
  std::unique_ptr<QProcess> saved(startChild({"approve-and-save", folder, dbFile}));
  ASSERT_TRUE(saved->waitForFinished(30000));
  EXPECT_EQ(saved->exitCode(), 0) << saved->readAllStandardError().toStdString();
  EXPECT_EQ(saleRows(dbFile), 1);
  EXPECT_TRUE(TakeUnsettledApprovalsNotice(folder).isEmpty());
}

TEST_F(Journal, KillDuringAnIniRewriteLeavesAWholeFile) {
  const QString file = folder + QStringLiteral("Big.ini");
  for (int round = 0; round < 3; ++round) {
    std::unique_ptr<QProcess> child(startChild({"rewrite-ini", file}));
    ASSERT_TRUE(child->waitForReadyRead(30000));  // "WRITING": the first value is in place
    QThread::msleep(50 + 70 * round);
    child->kill();
    child->waitForFinished(10000);
    const QString value = IniFile(file).readString(QStringLiteral("DATA"), QStringLiteral("VALUE"));
    ASSERT_EQ(value.size(), 2 << 20) << "round " << round;
    EXPECT_TRUE(value == QString(value.size(), value[0])) << "round " << round;
  }
}

TEST_F(Journal, CancelsOfAFailedSaveShowOneLinePerApprovalWhileTheyRun) {
  {
    CardSim fast(simArgs({}));
    ZELU_START_SIM(fast);
    pointAt(fast);
    approveCard(20000);
    approveCard(15000);
  }
  const std::vector<ApprovalToCancel> approvals = {
      {prkCard, TPaymentLine::parse("20000|941012******1234|0||20240303|30000001||||||정상승인|").value()},
      {prkCard, TPaymentLine::parse("15000|941012******1234|0||20240303|30000002||||||정상승인|").value()}};
  // The network takes a second per answer and refuses the second cancel.
  CardSim slow(simArgs({"--delay", "1", "--refuse-from", "2"}));
  ZELU_START_SIM(slow);
  pointAt(slow);
  QStringList seen;
  QTimer sampler;
  sampler.setInterval(200);
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != QLatin1String("frmCancelProgress")) return;
    for (QLabel* l : w->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblCancel"))))
      if (!seen.contains(l->text())) seen << l->text();
  });
  sampler.start();
  const CancelSale sale{QStringLiteral("5057"), QStringLiteral("01"), QStringLiteral("DPT0QM4720"), 42, 0, folder};
  const std::vector<CancelResult> results = CancelApprovalsWithProgress(nullptr, sale, approvals);
  sampler.stop();

  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].cancelled);
  EXPECT_FALSE(results[1].cancelled);
  EXPECT_EQ(results[1].message, QStringLiteral("거래정지카드\r카드사 문의요망"));
  const QString first = QStringLiteral("신용카드 941012******1234 20,000원 승인번호 30000001 : ");
  const QString second = QStringLiteral("신용카드 941012******1234 15,000원 승인번호 30000002 : ");
  // The window painted its lines while each cancel was waiting for the network.
  EXPECT_TRUE(seen.contains(first + QStringLiteral("취소 중 (0초)"))) << seen.join('\n').toStdString();
  EXPECT_TRUE(seen.contains(second + QStringLiteral("대기"))) << seen.join('\n').toStdString();
  EXPECT_TRUE(seen.contains(first + QStringLiteral("취소됨"))) << seen.join('\n').toStdString();
  EXPECT_TRUE(seen.contains(second + QStringLiteral("취소 중 (0초)"))) << seen.join('\n').toStdString();
  EXPECT_EQ(unsettledNumbers(), QStringList{"30000002"});  // the refused cancel leaves it taken
}
