// "입금취소" of the change screens driven as the clerk drives it, on both backends, against the
// card-network simulator and a receipt printer on a pseudo-terminal: what is cancelled at the
// networks with which values, the negative copies and 'C' states, the slips, a refused cancel
// finished by a second press, a write failing after a network cancel, and No to the question;
// the bill found by its payments after a change of the reception date, a card sent as the payment
// dialog's own cancel sends it, and a suspended or cancelled reception refused with nothing sent.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "payment/cardcancel.h"
#include "payment/cardsettings.h"
#include "platform/core/appclock.h"
#include "platform/db/storedproc.h"
#include "platform/devices/serialport.h"
#include "seasonticket/changes/kgi250.h"
#include "seasonticket/changes/kgi260.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/changesql.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/zzc000.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/seasonticket/changes/cardrig.h"
#include "tests/seasonticket/changes/changedays.h"
#include "tests/seasonticket/changes/depositrows.h"
#include "tests/seasonticket/common/shownreception.h"
#include "tests/seasonticket/registration/screenfixture.h"

using zelu::test::TestBackend;

namespace {

TPaymentLine paid(qint64 amount, const QString& cardNo, const QString& track, const QString& approvalNo,
                  int installments = 0) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = cardNo;
  l.TrackData = track;
  l.ApprovalNo = approvalNo;
  l.ApprovalDate = "20261201";
  l.Installments = installments;
  l.AcquirerName = QStringLiteral("국민카드");
  l.MerchantNo = "0099887766";
  return l;
}

// The fields of a card-reader cancel request the cancel decides.
struct SentCancel {
  QByteArray kind, message, terminal, amount, vat, keyed;
  explicit SentCancel(const QByteArray& b)
      : kind(b.mid(5, 2)), message(b.mid(9, 4)), terminal(b.mid(14, 10)), amount(b.mid(194, 12)),
        vat(b.mid(218, 12)), keyed(b.mid(40, 1)) {}
};

struct Payments {
  qint64 cash = 0;  // cash total, cash receipts included
  QList<TPaymentLine> receipts, cards, terminals;
};

class DepositCancel : public zelu::test::ScreenTest<TfrmChangeForm>, public ::testing::WithParamInterface<TestBackend> {
 protected:
  DepositCancel() : ScreenTest(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    rig.start();
    if (HasFatalFailure()) return;
    show(CreateForm<TfrmKGI260>(), 1024, 768);
  }
  void TearDown() override {
    rig.stop();
    zelu::AppClock::reset();
    ScreenTest::TearDown();
  }
  QStringList rows(const QString& sql) { return zelu::test::RowsAsText(fx.db(), sql); }
  QString scalar(const QString& sql) { return fx.scalar(sql); }

  // A reception of 2026-12-01 (00002, member kind "50" unless given) with its payments posted
  // as the deposit posts them; without POS rows, as the change save leaves it, when pos is false.
  void seed(const Payments& p, bool pos = true, const QString& acceptNo = "00002", const QString& memGubun = "50") {
    for (const char* table : {"KG220MS", "KG210MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS"})
      fx.exec(QStringLiteral("DELETE FROM ") + table);
    fx.exec(R"(INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, ID_NO,
          TEL_NO, ZIP_CODE, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN, ACCEPT_GUBUN,
          ISSUE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, YEAR_CHASU,
          SEX, ORG_ACCEPT_NO, PRINT_YN)
        VALUES ('2026', :ACCEPT_NO, 'Y', '20261201', 'M1', '김회원', FN_ZA010MS_03('8503151'),
          FN_ZA010MS_03('010-1111-2222'), '25440', FN_ZA010MS_10('평창군 1'), '1', '20', :MEM, '10', '10', '11',
          '10', 500000, 1, 450000, 450000, '6126000001', '1', '1', :ACCEPT_NO, 'Y'))",
            {{"ACCEPT_NO", acceptNo}, {"MEM", memGubun}});
    seasonpos::DepositPosting d;
    d.bill.saleDate = "20261201";
    d.bill.billNo = acceptNo;
    d.salesMethod = "10";
    d.item.menuCode = "5010201101";
    d.unitAmt = 500000;
    d.saleAmt = 450000;
    d.payment.seasonYear = "2026";
    d.payment.acceptNo = acceptNo;
    d.payment.acceptDate = "20261201";
    d.payment.applicantName = QStringLiteral("김회원");
    d.payment.seasonTicketNo = "6126000001";
    d.cashTotal = p.cash;
    d.cashReceipts = p.receipts;
    d.cards = p.cards;
    d.terminals = p.terminals;
    if (pos) {
      seasonpos::PostDeposit(fx.db(), d);
    } else {
      seasonpos::SeasonPayment line = d.payment;
      line.payCode = "110";
      line.paySeq = 1;
      line.unitAmt = 500000;
      line.saleAmt = 450000;
      seasonpos::WriteSeasonPayment(fx.db(), line);
    }
  }
  // The clerk loads a reception.
  void load(const QString& acceptNo = "00002") {
    screen->edt_AcceptNo->setText(acceptNo);
    press(Qt::Key_F3);
  }
  // The clerk presses "입금취소" on the loaded reception.
  void cancel() {
    fx.messages.clear();
    screen->bbtipgumcancel->click();
    EXPECT_FALSE(fx.db().inTransaction());
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  }
  QString states() { return zelu::test::DepositStates(fx.db()); }
  // A change code run on reception 00002 as the modification screen runs it (another desk).
  void change(const QString& code, const QString& acceptDate = "20261201") {
    changecode::ChangeInput in;
    in.seasonYear = "2026";
    in.acceptNo = "00002";
    in.rowUseYn = in.rowSaleYn = "Y";
    in.seasonTicketNo = "6126000001";
    in.acceptDate = acceptDate;
    in.applicantName = QStringLiteral("김회원");
    in.chasu = "20";
    in.acceptGubun = "11";
    in.internetYn = "N";
    // The screen loads the stored ticket, card, phase, internet flag and amounts with the row.
    in = changecode::WithStoredFacts(in, changecode::ReadStoredFacts(fx.db(), changecode::TablePair::Receptions, in));
    in.shown = zelu::test::ReadAsShown(fx.db(), in);
    zelu::db::DbTransaction tx(fx.db());
    ASSERT_TRUE(changecode::ApplyChangeCode(fx.db(), code, in).done());
    tx.commit();
  }
  QStringList everything() { return zelu::test::DepositRows(fx.db()); }
  zelu::test::CardRig rig;
};

// Receptions whose cancel needs no network: every row gets exactly one negative copy, the
// live rows go to 'C' and no slip prints for cash; a terminal card keeps its own approval and
// the clerk is told to void it at the terminal.
TEST_P(DepositCancel, ReceptionsCancelledWithoutTheNetwork) {
  const QString atTerminal = QStringLiteral("카드단말기 결제는 단말기에서 승인 취소하십시오.\r- 카드단말기 941012******1234 "
                                            "승인번호 T0000009 450,000원 (카드단말기에서 승인 취소 필요)");
  const struct {
    const char* name;
    Payments payments;
    bool pos;
    QString states;
    int slips;
    int named;  // boxes naming the terminal payment
  } cases[] = {
      {"cash only", {450000, {}, {}, {}}, true,
       "IA010MS N2 Y2, IA020MS N2 Y2, KG210MS C1 N1, KG220MS C1 N1", 0, 0},
      {"terminal card", {0, {}, {}, {paid(450000, "9410123456781234", "", "T0000009", 3)}}, true,
       "IA010MS N2 Y2, IA020MS N2 Y2, IA030MS N1 Y1, KG210MS C1 N1, KG220MS C1 N1", 2, 1},
      {"change save without POS rows", {}, false, "KG210MS C1 N1, KG220MS C1 N1", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seed(c.payments, c.pos);
    load();
    cancel();
    EXPECT_EQ(states(), c.states);
    EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
    int named = 0;
    for (const auto& box : fx.messages.boxes()) named += box.text.startsWith(atTerminal);
    EXPECT_EQ(named, c.named);
    EXPECT_EQ(rig.sim->requests().size(), 0);
    const QString slips = rig.printed();
    EXPECT_EQ(slips.count(QStringLiteral("신용카드 취소전표")), c.slips) << slips.toStdString();
    // The sale lines take the change date, the reception its own date.
    EXPECT_EQ(rows("SELECT SALE_YN, CANCEL_DATE, SALE_AMT FROM KG210MS ORDER BY SALE_YN"),
              (QStringList{"C/20261214/450000", "N/20261201/-450000"}));
    EXPECT_EQ(rows("SELECT USE_YN, CANCEL_DATE, SEASON_SALE_AMT FROM KG220MS ORDER BY USE_YN"),
              (QStringList{"C/20261201/450000", "N/20261201/-450000"}));
    EXPECT_EQ(screen->edt_AcceptNo->text(), "");  // the screen's cancel cleared it
  }
  // The terminal card's copy carries its own approval as both numbers.
  seed({0, {}, {}, {paid(450000, "9410123456781234", "", "T0000009")}});
  load();
  cancel();
  EXPECT_EQ(rows("SELECT AGREE_NO, ORG_AGREE_NO, SALE_AMT, CARD_REMARKS FROM IA030MS WHERE SALE_YN = 'N'"),
            QStringList{"T0000009/T0000009/-450000/VOID"});
  EXPECT_TRUE(rig.printed().contains(QStringLiteral("가맹번호 : 0099887766")));
}

// One cash receipt and one card: both cancelled at the network with the values of the cancel,
// one 'N' sale line per payment, the slips after the commit with the VAT rounded on paper.
TEST_P(DepositCancel, CashReceiptAndCardCancelledAtTheNetwork) {
  seed({33000, {paid(33000, "01012345678", "01012345678", "R0000001")},
        {paid(200000, "9410121234561234", "9410121234561234=2512", "C0000002")}, {}});
  load();
  cancel();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  EXPECT_EQ(states(), "IA010MS N4 Y4, IA020MS N4 Y4, IA030MS N1 Y1, IA035MS N1 Y1, KG210MS C2 N2, KG220MS C1 N1");
  EXPECT_EQ(rows("SELECT PAY_CODE, PAY_SEQ, SALE_YN, IPGUM_AMT FROM KG210MS WHERE SALE_YN = 'N' ORDER BY PAY_SEQ"),
            (QStringList{"110/1/N/-33000", "120/2/N/-200000"}));

  const auto sent = rig.sim->requests("kscat");
  ASSERT_EQ(sent.size(), 2);
  const SentCancel receipt(sent[0].bytes);
  const QByteArray terminal = "7305912   ";  // the cancel setting's default, padded by the card unit
  EXPECT_EQ(receipt.kind + receipt.message + receipt.terminal, "HK0420" + terminal);
  EXPECT_EQ(receipt.amount + '/' + receipt.vat, "000000033000/000000003000");
  // The card goes out exactly as the transfer screen's payment dialog cancels the same line.
  const zelu::payment::CancelSale dialogSale{"5057", "01", zelu::payment::DeskTerminalId(), 2, 0, AppPath};
  const TPaymentLine card = paid(200000, "9410121234561234", "9410121234561234=2512", "C0000002");
  EXPECT_TRUE(zelu::payment::CancelApproval(dialogSale, {prkCard, card}).cancelled);
  ASSERT_EQ(rig.sim->requests("kscat").size(), 3);
  EXPECT_EQ(QString::fromLatin1(sent[1].bytes), QString::fromLatin1(rig.sim->requests("kscat")[2].bytes));

  // The copies carry the networks' cancel approvals, the card's copy its original one too.
  const QString cardCancelNo = scalar("SELECT AGREE_NO FROM IA030MS WHERE SALE_YN = 'N'");
  EXPECT_FALSE(cardCancelNo.isEmpty());
  EXPECT_NE(cardCancelNo, "C0000002");
  EXPECT_EQ(rows("SELECT ORG_AGREE_NO, ORG_AGREE_DATE, AGREE_DATE, SALE_AMT, CARD_REMARKS FROM IA030MS "
                 "WHERE SALE_YN = 'N'"),
            QStringList{"C0000002/20261201/20261214/-200000/VOID"});
  EXPECT_EQ(rows("SELECT AGREE_YN, AGREE_AMT, AGREE_DATE FROM IA035MS WHERE SALE_YN = 'N'"),
            QStringList{"N/-33000/20261214"});
  EXPECT_NE(scalar("SELECT AGREE_NO FROM IA035MS WHERE SALE_YN = 'N'"), "R0000001");

  const QString slips = rig.printed();
  EXPECT_TRUE(slips.contains(QStringLiteral("현금(소득공제)"))) << slips.toStdString();
  EXPECT_TRUE(slips.contains(QStringLiteral("-33,000원 (VAT:-3,000원 포함")));
  EXPECT_TRUE(slips.contains(QStringLiteral("-200,000원 (VAT:-18,182원 포함")));
  EXPECT_TRUE(slips.contains(QStringLiteral("승인번호 : ") + cardCancelNo));
  // The card's slip lines from its stored approval; no installments prints as a lump sum.
  EXPECT_EQ(slips.count(QStringLiteral("카드종류 : 국민카드")), 2);
  EXPECT_EQ(slips.count(QStringLiteral("가맹번호 : 0099887766")), 2);
  EXPECT_EQ(slips.count(QStringLiteral("할부기간 : 일시불")), 2);
  EXPECT_TRUE(slips.contains(QStringLiteral("2026-12-01 10:00 5057-01-00002")));
  EXPECT_LT(slips.indexOf(QStringLiteral("현금(")), slips.indexOf(QStringLiteral("(고객용)")));
  EXPECT_LT(slips.indexOf(QStringLiteral("(고객용)")), slips.indexOf(QStringLiteral("(회사용)")));
  EXPECT_FALSE(slips.contains("9410121234561234"));  // both card copies masked
  EXPECT_FALSE(ReceiptPrinterPort().isOpen());
}

// The second of two cards refused: the first stays cancelled with its rows, the message names
// the second; a second press finishes, and the reloaded reception can no longer be cancelled.
TEST_P(DepositCancel, ARefusedCancelIsFinishedByASecondPress) {
  rig.startSim({"--refuse-from", "2", "--refuse-code", "7001", "--refuse-message1", QStringLiteral("한도초과")});
  seed({0, {}, {paid(50000, "9410121234561234", "9410121234561234=2512", "C0000001"),
                paid(70000, "4518421234565678", "", "C0000002")}, {}});
  load();
  cancel();
  ASSERT_EQ(fx.messages.boxes().size(), 2);  // the question and the refusal
  const QString message = fx.messages.lastText();
  EXPECT_TRUE(message.startsWith(QStringLiteral("신용카드 승인 취소를 하지 못했습니다.\r"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("한도초과")));
  EXPECT_TRUE(message.contains("C0000002"));
  EXPECT_FALSE(message.contains("C0000001"));
  EXPECT_EQ(states(), "IA010MS Y4, IA020MS N2 Y4, IA030MS N1 Y2, KG210MS N1 Y2, KG220MS Y1");
  EXPECT_EQ(screen->edt_AcceptNo->text(), "00002");
  EXPECT_TRUE(screen->bbtipgumcancel->isEnabled());
  EXPECT_EQ(rig.printed().count(QStringLiteral("신용카드 취소전표")), 2);  // the first card's two copies

  rig.startSim();
  cancel();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  EXPECT_EQ(states(), "IA010MS N4 Y4, IA020MS N4 Y4, IA030MS N2 Y2, KG210MS C2 N2, KG220MS C1 N1");
  const auto sent = rig.sim->requests("kscat");
  ASSERT_EQ(sent.size(), 1);  // only the second card
  EXPECT_EQ(SentCancel(sent[0].bytes).amount, "000000070000");
  EXPECT_TRUE(sent[0].bytes.contains("C0000002"));
  EXPECT_FALSE(sent[0].bytes.contains("=0000"));  // the number alone, as the payment dialog sends it

  fx.messages.clear();
  load();
  EXPECT_EQ(screen->rgrGrid->rowCount(), 2);
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("명의개서 취소되어된 자료입니다.   접수번호 : 00002"));
  EXPECT_FALSE(screen->bbtipgumcancel->isEnabled());
}

// A write failing after a card was cancelled at the network: nothing is written, and the
// cancel the network holds is named and recorded.
TEST_P(DepositCancel, AFailedWriteRecordsTheNetworkCancels) {
  seed({0, {}, {paid(200000, "9410121234561234", "9410121234561234=2512", "C0000002")}, {}});
  zelu::test::FailInserts(fx.db(), GetParam(), "KG220MS");
  const QString before = states();
  load();
  cancel();
  EXPECT_EQ(states(), before);
  const QString message = fx.messages.lastText();
  EXPECT_TRUE(message.contains("주입한 실패")) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("승인은 취소되었으나 취소 자료를 저장하지 못했습니다.")));
  QFile record(seasonpos::UnsettledPaymentsPath());
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(record.readAll()).contains("C0000002"));
  EXPECT_EQ(rig.sim->requests().size(), 1);
  EXPECT_EQ(screen->edt_AcceptNo->text(), "00002");

  // The database works again and the clerk presses once more: the rows are written with the
  // network's cancel, which is not sent a second time.
  fx.exec(GetParam() == TestBackend::Postgres ? "DROP TRIGGER FAIL_IT ON KG220MS" : "DROP TRIGGER FAIL_IT");
  cancel();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  EXPECT_EQ(rig.sim->requests().size(), 1);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM IA030MS WHERE SALE_YN = 'N' AND ORG_AGREE_NO = 'C0000002'"), "1");
}

// Moved to another date by code 15 after the transfer posted its payments: the bill is found
// under the date the money was taken, its card cancelled at the network and the bill settled.
TEST_P(DepositCancel, AfterADateChangeTheBillIsFoundByItsPayments) {
  seed({0, {}, {paid(200000, "9410121234561234", "9410121234561234=2512", "C0000002")}, {}});
  change(changecode::kReceptionDate, "20261210");
  if (HasFatalFailure()) return;
  load();
  ASSERT_EQ(screen->medAcceptDate->Text(), "20261210");
  cancel();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  const auto sent = rig.sim->requests("kscat");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].bytes.contains("C0000002"));
  EXPECT_EQ(states(), "IA010MS N2 Y2, IA020MS N2 Y2, IA030MS N1 Y1, KG210MS C1 N1, KG220MS C1 N1");
  EXPECT_EQ(rows("SELECT DISTINCT SALE_DATE FROM IA020MS"), QStringList{"20261201"});
  EXPECT_EQ(rows("SELECT SUM(SALE_AMT) FROM IA020MS"), QStringList{"0"});
  EXPECT_EQ(rig.printed().count(QStringLiteral("신용카드 취소전표")), 2);
}

// Another desk suspends or cancels the reception while the clerk has it on screen: the cancel
// says why, sends nothing to the networks, changes no row and prints nothing.
TEST_P(DepositCancel, ASuspendedOrCancelledReceptionIsRefusedWithNothingSent) {
  const struct {
    const char* name;
    QString code, message;
  } cases[] = {
      {"suspended by code 80", changecode::kSuspension, receptionstate::kMsgSuspended},
      {"cancelled by code 30", changecode::kCancelOnSite, receptionstate::kMsgCancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seed({33000, {paid(33000, "01012345678", "01012345678", "R0000001")},
          {paid(200000, "9410121234561234", "9410121234561234=2512", "C0000002")}, {}});
    load();
    ASSERT_TRUE(screen->bbtipgumcancel->isEnabled());
    change(c.code);
    if (HasFatalFailure()) return;
    const QStringList before = everything();
    rig.startSim();
    rig.printed();
    cancel();
    EXPECT_EQ(fx.messages.lastText(), c.message);
    EXPECT_EQ(rig.sim->requests().size(), 0);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(rig.printed(), "");
    EXPECT_EQ(screen->edt_AcceptNo->text(), "00002");
  }
}

// The cancel books its reversals on the bill's day and dates the closed sale lines with the
// change date: a closed bill day, a closed change date or a change date that is no calendar day
// is refused before the question, with nothing sent, written or printed.
TEST_P(DepositCancel, AClosedDayOrAWrongChangeDateIsRefusedWithNothingSent) {
  auto cases = zelu::test::RefusedChangeDays();
  cases.push_back({"the bill's day closed", "20261201", "", QStringLiteral("(마감일자 2026-12-01)")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    screen->bbtCancel->click();  // the entry of the case before is gone
    seed({33000, {paid(33000, "01012345678", "01012345678", "R0000001")},
          {paid(200000, "9410121234561234", "9410121234561234=2512", "C0000002")}, {}});
    zelu::test::CloseOnly(fx.db(), c.closedDay);
    load();
    if (!c.typed.isEmpty()) {
      ASSERT_TRUE(screen->edt_ChangeDate->isEnabled());
      zelu::test::typeDate(screen->edt_ChangeDate, c.typed);
    }
    const QStringList before = everything();
    rig.startSim();
    rig.printed();
    cancel();
    ASSERT_EQ(fx.messages.boxes().size(), 1);  // no question asked
    EXPECT_TRUE(fx.messages.lastText().contains(c.refusal)) << fx.messages.lastText().toStdString();
    EXPECT_EQ(rig.sim->requests().size(), 0);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(rig.printed(), "");
  }
}

// The cancel itself checks the same days before anything goes to the networks, for a closing run
// after the screen checked (while its question is open) and for any caller without the screen:
// it refuses with nothing sent and nothing written.
TEST_P(DepositCancel, TheCancelItselfRefusesAClosedDayOrAWrongChangeDateWithNothingSent) {
  auto cases = zelu::test::RefusedChangeDays();
  cases.push_back({"the bill's day closed", "20261201", "", QStringLiteral("(마감일자 2026-12-01)")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    seed({33000, {paid(33000, "01012345678", "01012345678", "R0000001")},
          {paid(200000, "9410121234561234", "9410121234561234=2512", "C0000002")}, {}});
    zelu::test::CloseOnly(fx.db(), c.closedDay);
    const QStringList before = everything();
    rig.startSim();
    const seasondeposit::SameDayCancelResult result = seasondeposit::CancelChangeDeposit(
        fx.db(), {"2026", "00002", "20261201", c.typed.isEmpty() ? QStringLiteral("20261214") : c.typed, {}});
    EXPECT_FALSE(result.done);
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_TRUE(result.messages[0].text.contains(c.refusal)) << result.messages[0].text.toStdString();
    EXPECT_EQ(rig.sim->requests().size(), 0);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(result.slips.isEmpty());
  }
}

// Called by name, the cancel takes the reception's date from its stored row: another date is
// refused with nothing written, none sent is the row's (the reversal is dated on it); the change
// date is the clerk's and an empty one is refused.
TEST_P(DepositCancel, ByNameTheReceptionDateIsTheRowsAndTheChangeDateIsRequired) {
  struct Case {
    const char* name;
    QString acceptDate, changeDate, refusal;  // refusal "" when done
  };
  const Case cases[] = {
      {"a day after the reception's", "20261202", "20261214", QStringLiteral("접수일자")},
      {"a day before the reception's", "20261130", "20261214", QStringLiteral("접수일자")},
      {"no change date", "20261201", "", QStringLiteral("없습니다")},
      {"no reception date", "", "20261214", QString()},
  };
  seasondeposit::RegisterSameDayCancelWriters();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed({450000, {}, {}, {}});
    const QStringList before = everything();
    zelu::db::ProcParams p;
    for (const auto& [name, value] : {std::pair{"SEASON_YEAR", QString("2026")}, {"ACCEPT_NO", QString("00002")},
                                      {"ACCEPT_DATE", c.acceptDate}, {"CHANGE_DATE", c.changeDate}})
      p.setValue(QString::fromLatin1(name), value);
    QString refusal;
    {
      zelu::db::DbTransaction tx(fx.db());
      try {
        zelu::db::WriterRegistry::find("seasondeposit::CancelChangeDeposit")(fx.db(), p);
        tx.commit();
      } catch (const zelu::db::DbError& e) {
        refusal = e.message();
      }
    }
    if (!c.refusal.isEmpty()) {
      EXPECT_TRUE(refusal.contains(c.refusal)) << refusal.toStdString();
      EXPECT_EQ(everything(), before);
      continue;
    }
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(scalar("SELECT CANCEL_DATE FROM KG220MS WHERE USE_YN = 'N'"), "20261201");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'C' AND CANCEL_DATE = '20261214'"), "1");
  }
}

// No to the question: nothing is written, asked or printed, and the printer stays closed; the
// transfer screen reaches the same handler.
TEST_P(DepositCancel, NoToTheQuestionChangesNothing) {
  show(CreateForm<TfrmKGI250>(), 1024, 768);
  seed({33000, {paid(33000, "01012345678", "01012345678", "R0000001")}, {}, {}});
  const QString before = states();
  load();
  fx.messages.answerNext(false);
  cancel();
  ASSERT_EQ(fx.messages.boxes().size(), 1);
  EXPECT_EQ(fx.messages.boxes()[0].text, QStringLiteral("자료를 삭제하시면 복구할 수 없습니다.\r\n삭제 하시겠습니까?"));
  EXPECT_EQ(states(), before);
  EXPECT_EQ(rig.sim->requests().size(), 0);
  EXPECT_FALSE(ReceiptPrinterPort().isOpen());
  EXPECT_TRUE(rig.printed().isEmpty());
  EXPECT_EQ(screen->edt_AcceptNo->text(), "00002");
}

// The whole road on the change screen: reception 00001, paid in cash and by card, changed to
// member kind "50" (saved without money under a new reception), whose payment is then taken
// back: no network, the new reception's rows reversed, the replaced ones left as the change did.
TEST_P(DepositCancel, TheClerkChangesAMemberKindAndCancelsTheNewReception) {
  seed({100000, {}, {paid(350000, "9410121234561234", "9410121234561234=2512", "C0000001")}, {}}, true, "00001", "10");
  fx.exec("DELETE FROM KM010MS WHERE SEASON_YEAR = '2026'");
  // Member kind 50 in the member kinds' list the change holds the clerk's pick to.
  fx.exec("DELETE FROM ZX010MS WHERE HEAD = 'K0043' AND DETAIL = '50'");
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0043', '50', '법인회원')");
  for (const char* mem : {"10", "50"})
    fx.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, "
            "MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES "
            "('5057', '2026', :CODE, '시즌권', :MEM, '10', '20', '1', '1', '0', 500000, 450000, 450000, 0)",
            {{"CODE", QString(mem) + "1020110"}, {"MEM", mem}});
  load("00001");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  ASSERT_EQ(screen->edtApplyGubun->text(), "50");
  screen->edtGuestGubun->setFocus();
  screen->edtGuestGubun->selectAll();
  zelu::test::typeText(screen->edtGuestGubun, "50");
  screen->bbtPreview->click();
  fx.messages.clear();
  fx.messages.answerNext(true);  // the amount of a member change is 0
  screen->bbtipgum->click();
  ASSERT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  const QString changed = scalar("SELECT ACCEPT_NO FROM KG220MS WHERE USE_YN = 'Y'");
  ASSERT_EQ(changed, "00002");

  load(changed);
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  ASSERT_TRUE(screen->bbtipgumcancel->isEnabled());
  cancel();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  EXPECT_EQ(rig.sim->requests().size(), 0);
  EXPECT_TRUE(rig.printed().isEmpty());
  EXPECT_EQ(rows("SELECT ACCEPT_NO, USE_YN, SEASON_SALE_AMT FROM KG220MS ORDER BY ACCEPT_NO, USE_YN"),
            (QStringList{"00001/C/450000", "00001/T/-450000", "00002/C/450000", "00002/N/-450000"}));
  EXPECT_EQ(rows("SELECT SALE_YN, CANCEL_DATE, IPGUM_AMT FROM KG210MS WHERE ACCEPT_NO = '00002' ORDER BY SALE_YN"),
            (QStringList{"C/20261214/0", "N/20261214/0"}));  // the new reception is of the change date
  // The replaced reception's bill keeps its live rows: the cancel takes back the new one's only.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA020MS WHERE SALE_YN = 'N'"), "0");
}

INSTANTIATE_TEST_SUITE_P(Backends, DepositCancel, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
