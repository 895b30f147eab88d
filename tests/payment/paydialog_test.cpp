// The payment dialog against the card-network simulator, driven as the cashier works.
#include "tests/payment/paydialog_fixture.h"

#include <QComboBox>

#include "payment/paymentline.h"

using namespace zelu;
using namespace zelu::test;

namespace {

// Expected text of the box raised when a simulator started with "--answer refuse" turns a request
// down. The two lines are joined by \r, and tests compare the whole string, so changing the
// separator or the spacing breaks them.
const QString kRefusal = QStringLiteral("거래정지카드\r카드사 문의요망");
const QString kStillDue =
    QStringLiteral("결제할 금액이 아직 남아 있습니다.\r결제한 내역을 취소하고 폼을 닫으시겠습니까?");
// Follows kStillDue in the same close when the cashier agrees to close but some rows could not be
// cancelled. When all of them are undone this second question does not appear.
const QString kLeftBehind = QStringLiteral(
    "결제 취소하지 못한 자료가 남아 있습니다.\r무시하고 폼을 닫으시겠습니까?\r\r폼을 닫은 후에는 해당 자료를 다시 볼 수 "
    "없으며 재무파트에 연락하여 해당 건을 취소하여야 합니다.");

// The amount, VAT and message type of a card-reader request (fixed positions).
qint64 readerAmount(const QByteArray& r) { return r.mid(194, 12).toLongLong(); }
// Fields are cut by position, so a request that is short or shifted gives 0 or a wrong number, not
// an error: toLongLong returns 0 for text that is no number.
qint64 readerVat(const QByteArray& r) { return r.mid(218, 12).toLongLong(); }
// Joins the two characters at 5 and the four at 9, leaving out what lies between. A card approval
// reads "IC 0200" and its cancel "IC 0420"; a cash receipt reads "HK 0200" and "HK 0420".
QByteArray readerKind(const QByteArray& r) { return r.mid(5, 2) + " " + r.mid(9, 4); }

}  // namespace

// The lambda runs while the dialog is open and acts as the cashier; pay() then returns what the
// dialog handed back. 30000 is split into 10000 in cash and 20000 by card, so the remainder goes
// 30000, 20000, 0 and the close needs no confirmation.
TEST_P(PaymentDialogTest, CashAndCardPayTheAmount) {
  startSimulator();
  const Paid paid = pay(30000, [&](TfrmZZH051& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("결제"));
    EXPECT_EQ(find<QLineEdit>(d, "edtPayCashAmt")->text(), "30000");  // the rest to pay, ready to type over
    EXPECT_EQ(focusName(), "edtPayCashAmt");
    payCash(d, 10000);
    EXPECT_EQ(d.RemainAmount(), 20000);
    page(d, 1);
    // Opening the card page offers the new remainder, 30000 - 10000, not the original amount.
    EXPECT_EQ(find<QLineEdit>(d, "edtPayCardAmt")->text(), "20000");
    payByCard(d, 20000);
    EXPECT_EQ(d.RemainAmount(), 0);
    EXPECT_EQ(find<QLineEdit>(d, "edtRemainAmt")->text(), "0");
    QTest::mouseClick(find<QPushButton>(d, "btnClose"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());  // nothing remains: no question
  });
  // The result is true because the remainder is exactly 0. Paying too little or too much both give
  // false, as other tests here show.
  EXPECT_TRUE(paid.result);
  EXPECT_EQ(paid.cashTotal, 10000);
  // Cash paid without an identification number counts in cashTotal but makes no receipt line.
  EXPECT_TRUE(paid.receipts.isEmpty());
  EXPECT_TRUE(paid.terminals.isEmpty());
  ASSERT_EQ(paid.cards.size(), 1);
  // The line carries the masked number reported with the approval, not the one that was typed. The
  // installments are 0, and the track and the last field, the signature, are empty.
  EXPECT_EQ(paid.cards[0], QStringLiteral("20000|941012******1234|0||20240303|30000001|01|비씨카드|01|비씨카드|"
                                          "0012345678|정상승인|"));
  EXPECT_TRUE(messages.boxes().isEmpty());

  // Two layers are checked: unitCalls holds the arguments the dialog gave the card unit, and the
  // simulator's requests further down hold the bytes that arrived from it. A mistake in either
  // shows separately.
  ASSERT_EQ(unitCalls.size(), 1u);
  const UnitCall& c = unitCalls[0];
  EXPECT_TRUE(c.card);
  EXPECT_TRUE(c.approve);
  EXPECT_EQ(c.saleDate, "20240303");  // today
  EXPECT_EQ(c.paySeq, 1);
  EXPECT_EQ(c.vanKind, 3);
  // For a keyed card the dialog joins number and expiry with "=", the same form as the start of a
  // magnetic track, and sets keyed to tell the two apart.
  EXPECT_EQ(c.data, "9410121234561234=2512");
  EXPECT_TRUE(c.keyed);
  EXPECT_EQ(c.amount, 20000);
  // The VAT is contained in the amount: 20000 / 11 = 1818.18, cut to 1818.
  EXPECT_EQ(c.vat, 1818);
  EXPECT_TRUE(c.plainSignDialog);
  EXPECT_EQ(c.signPadPort, 0);
  EXPECT_EQ(c.folder, folder);
  EXPECT_EQ(c.busyText, QStringLiteral("신용카드 승인 중입니다.\n잠시 기다리십시오(최대 30초)."));

  const auto sent = sim().requests();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].channel, "kscat");
  EXPECT_EQ(readerKind(sent[0].bytes), "IC 0200");
  EXPECT_EQ(readerAmount(sent[0].bytes), 20000);
}

// The cashier types 40000 against 30000 due. The receipt may not exceed what is still owed, so
// 30000 is approved, recorded and sent, with VAT 30000 / 11 = 2727.27, cut to 2727.
TEST_P(PaymentDialogTest, CashReceiptIsApprovedForWhatRemains) {
  startSimulator();
  const Paid paid = pay(30000, [&](TfrmZZH051& d) {
    type(d, "edtPayCashAmt", "40000");
    type(d, "edtPayCashNo", "01012345678");
    // Enter classifies the number, names its kind in the status line and moves on to the usage; it
    // does not send anything. F2 is what asks for the approval.
    press(d, Qt::Key_Return);
    EXPECT_EQ(status(d), QStringLiteral(" 휴대폰 번호"));
    EXPECT_EQ(focusName(), "cbbPayCashType");
    press(d, Qt::Key_F2);
    EXPECT_EQ(d.RemainAmount(), 0);
  });
  EXPECT_TRUE(paid.result);
  // Cash with a receipt counts in cashTotal as well, so the same 30000 appears here and in the
  // receipt line.
  EXPECT_EQ(paid.cashTotal, 30000);
  ASSERT_EQ(paid.receipts.size(), 1);
  // A receipt uses the card line's layout with other meanings: the third field is the usage, 0 for
  // personal, and the fourth is the masked number reported by the approval, next to the number as
  // typed.
  EXPECT_EQ(paid.receipts[0], QStringLiteral("30000|01012345678|0|010123*5678|20240303|30000001||||||정상승인|"));
  ASSERT_EQ(unitCalls.size(), 1u);
  EXPECT_FALSE(unitCalls[0].card);
  EXPECT_EQ(unitCalls[0].data, "01012345678");
  EXPECT_EQ(unitCalls[0].amount, 30000);
  EXPECT_EQ(unitCalls[0].vat, 2727);
  EXPECT_TRUE(unitCalls[0].personal);
  EXPECT_EQ(unitCalls[0].saleDate, "20240303");
  EXPECT_EQ(unitCalls[0].paySeq, 1);
  EXPECT_EQ(unitCalls[0].vanKind, 3);
  EXPECT_EQ(unitCalls[0].busyText, QStringLiteral("현금영수증 승인 중입니다.\n잠시 기다리십시오(최대 30초)."));
  const auto sent = sim().requests();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(readerKind(sent[0].bytes), "HK 0200");
  EXPECT_EQ(readerAmount(sent[0].bytes), 30000);
  EXPECT_EQ(readerVat(sent[0].bytes), 2727);
}

// A row may leave the list only when the network has accepted its cancel. The same row is
// cancelled twice, first against a refusing simulator and then against a willing one, and the
// remainder must follow the rows: 10000 after the refusal, 30000 after the success.
TEST_P(PaymentDialogTest, F9CancelsACardRowAndARefusalKeepsIt) {
  startSimulator();
  const Paid paid = pay(30000, [&](TfrmZZH051& d) {
    payByCard(d, 20000);
    ASSERT_EQ(d.Rows().size(), 1u);

    startSimulator({"--answer", "refuse"});  // the network now refuses
    press(d, Qt::Key_F9);
    ASSERT_EQ(d.Rows().size(), 1u);
    EXPECT_EQ(messages.lastText(), kRefusal);
    EXPECT_EQ(d.RemainAmount(), 10000);

    startSimulator();
    // The refused row is still selected and still complete, so pressing F9 again is all a retry
    // takes.
    press(d, Qt::Key_F9);
    EXPECT_TRUE(d.Rows().empty());
    EXPECT_EQ(d.RemainAmount(), 30000);
    press(d, Qt::Key_F9);  // nothing left to delete
    EXPECT_EQ(status(d), QStringLiteral(" 삭제할 레코드를 선택하십시오."));
    press(d, Qt::Key_Escape);  // nothing paid: closes without asking
    EXPECT_FALSE(d.isVisible());
  });
  // Closing with nothing paid is quiet, but it still reports false to the caller.
  EXPECT_FALSE(paid.result);
  EXPECT_TRUE(paid.cards.isEmpty());
  EXPECT_EQ(paid.cashTotal, 0);
  ASSERT_EQ(unitCalls.size(), 3u);
  // Call 0 is the approval; 1 and 2 are the refused and the accepted cancel. Both must carry
  // identical data, which shows that the refusal did not alter the row.
  for (size_t i : {1u, 2u}) {
    const UnitCall& cancel = unitCalls[i];
    EXPECT_FALSE(cancel.approve);
    EXPECT_EQ(cancel.origDate, "20240303");
    EXPECT_EQ(cancel.origNo, "30000001");
    EXPECT_EQ(cancel.data, "941012******1234");  // the number the approval reported
    EXPECT_TRUE(cancel.keyed);
    EXPECT_EQ(cancel.amount, 20000);
    EXPECT_EQ(cancel.vat, 1818);
    EXPECT_EQ(cancel.busyText, QStringLiteral("신용카드 취소 중입니다.\n잠시 기다리십시오(최대 30초)."));
  }
  const auto sent = sim().requests();
  // Just one request, although the unit was called three times: sim() now means the simulator
  // started last, which saw only the second cancel.
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(readerKind(sent[0].bytes), "IC 0420");
  // The original approval is named by its number padded with blanks to 12 characters and its date
  // as six digits: 20240303 becomes 240303, 12 + 6 = 18 characters.
  EXPECT_EQ(sent[0].bytes.mid(272, 18), "30000001    240303");
}

// Four kinds of row are mixed so that each way of undoing is met: plain cash 10000, card 20000,
// cash with receipt 30000 and a terminal payment of 5000. Together they make 65000 of 100000,
// which leaves 35000 and brings up the question on closing.
TEST_P(PaymentDialogTest, ClosingWithARemainderCancelsWhatItCan) {
  startSimulator();
  const Paid paid = pay(100000, [&](TfrmZZH051& d) {
    payCash(d, 10000);
    payByCard(d, 20000);
    payCash(d, 30000, QStringLiteral("01012345678"));
    page(d, 1);
    type(d, "edtPayCardAmt", "5000");
    deliver(d, "edtPayCardNo", QStringLiteral("5361811234567890"));
    type(d, "edtPayCardApprovalNo", "77001234");
    // F3 records a payment already approved on a separate terminal, using the typed approval
    // number. Nothing is sent, which is why unitCalls stays at 2 with four rows in the list.
    press(d, Qt::Key_F3);
    ASSERT_EQ(d.Rows().size(), 4u);
    EXPECT_EQ(d.RemainAmount(), 35000);

    // Answers the next question with "No". The close must then be abandoned before any row is
    // touched.
    messages.answerNext(false);
    press(d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());  // "No": nothing is cancelled
    EXPECT_EQ(d.Rows().size(), 4u);
    EXPECT_EQ(unitCalls.size(), 2u);

    startSimulator({"--answer", "refuse"});
    // Drops the question of the first attempt, so the indexes checked below count only the boxes
    // of the second close.
    messages.clear();
    QTest::mouseClick(find<QPushButton>(d, "btnClose"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  // Rows were undone from the last: the cash row went, both cancels failed; the terminal payment,
  // which only the terminal can void, stays and goes back to the screen with them.
  ASSERT_EQ(messages.boxes().size(), 4);
  EXPECT_EQ(messages.boxes()[0].text, kStillDue);
  EXPECT_EQ(messages.boxes()[1].text, kRefusal);
  EXPECT_EQ(messages.boxes()[2].text, kRefusal);
  EXPECT_EQ(messages.boxes()[3].text, kLeftBehind);
  // Calls 0 and 1 were the approvals. The cancels come in reverse order of payment: the receipt,
  // paid after the card, is call 2 and the card is call 3. A refusal does not stop the loop, or
  // the card would not be tried.
  ASSERT_EQ(unitCalls.size(), 4u);
  EXPECT_FALSE(unitCalls[2].card);
  EXPECT_FALSE(unitCalls[2].approve);
  EXPECT_TRUE(unitCalls[2].personal);
  EXPECT_EQ(unitCalls[2].data, "010123*5678");  // the number the approval reported
  EXPECT_TRUE(unitCalls[3].card);
  EXPECT_FALSE(unitCalls[3].approve);

  EXPECT_FALSE(paid.result);
  // The plain 10000 was taken back, while the receipt's 30000 could not be cancelled and is still
  // reported, so the caller does not lose an approved payment.
  EXPECT_EQ(paid.cashTotal, 30000);
  EXPECT_EQ(paid.receipts.size(), 1);
  EXPECT_EQ(paid.cards.size(), 1);
  ASSERT_EQ(paid.terminals.size(), 1);
  // Compared only up to the approval number; the card company fields that follow are left to the
  // terminal payment test.
  EXPECT_TRUE(paid.terminals[0].startsWith(QStringLiteral("5000|5361811234567890|0||20240303|77001234|")))
      << paid.terminals[0].toStdString();
}

// The counterpart with a willing network: both rows are cancelled, so nothing is left behind and
// the one question is enough.
TEST_P(PaymentDialogTest, ClosingWithARemainderWhenEveryCancelGoesThrough) {
  startSimulator();
  const Paid paid = pay(50000, [&](TfrmZZH051& d) {
    payCash(d, 30000, QStringLiteral("01012345678"));
    payByCard(d, 10000);
    press(d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  ASSERT_EQ(messages.boxes().size(), 1);  // no second question
  EXPECT_EQ(messages.boxes()[0].text, kStillDue);
  EXPECT_FALSE(paid.result);
  EXPECT_EQ(paid.cashTotal, 0);
  EXPECT_TRUE(paid.receipts.isEmpty());
  EXPECT_TRUE(paid.cards.isEmpty());
  const auto sent = sim().requests();
  // Two approvals followed by two cancels, all on the same simulator.
  ASSERT_EQ(sent.size(), 4);
  EXPECT_EQ(readerKind(sent[2].bytes), "IC 0420");  // the last row first
  EXPECT_EQ(readerKind(sent[3].bytes), "HK 0420");
}

// Overpaid cash leaves a negative remainder, which is the change: 30000 - 50000 = -20000. The
// amount reported as cash is what the sale took, not what was handed over.
TEST_P(PaymentDialogTest, CashBeyondTheAmountIsChange) {
  startSimulator();
  const Paid paid = pay(30000, [&](TfrmZZH051& d) {
    payCash(d, 50000);
    EXPECT_EQ(d.RemainAmount(), -20000);
    EXPECT_EQ(find<QLineEdit>(d, "edtRemainAmt")->text(), "-20,000");
    // Nothing is left for a cash receipt: it is refused, not sent.
    payCash(d, 10000, QStringLiteral("01012345678"));
    EXPECT_EQ(status(d), QStringLiteral(" 현금영수증을 승인할 남은 금액이 없습니다."));
    EXPECT_EQ(d.Rows().size(), 1u);
    press(d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_FALSE(paid.result);  // "남은 금액" is not 0
  // Capped at the amount due: of the 50000 received, 20000 goes back.
  EXPECT_EQ(paid.cashTotal, 30000);
  // Checked before the second dialog below, whose card payment does reach the unit.
  EXPECT_TRUE(unitCalls.empty());
  EXPECT_TRUE(sim().requests().isEmpty());

  // With a card paid after the cash, the cash counts for what the card left.
  const Paid mixed = pay(30000, [&](TfrmZZH051& d) {
    payCash(d, 10000);
    payByCard(d, 20000);
    payCash(d, 5000);
  });
  EXPECT_FALSE(mixed.result);
  // 15000 in cash and 20000 by card against 30000: the card is counted in full and cash covers the
  // rest, 30000 - 20000 = 10000. The remainder is -5000, hence the false result.
  EXPECT_EQ(mixed.cashTotal, 10000);
  EXPECT_EQ(mixed.cards.size(), 1);
}

// Terminal payments need no network, so no simulator is started. Six digits are enough to choose
// the company, and zeros fill the number up to 16.
TEST_P(PaymentDialogTest, TerminalPaymentWithTheCardCompanyOfItsPrefix) {
  const Paid paid = pay(20000, [&](TfrmZZH051& d) {
    page(d, 1);
    type(d, "edtPayCardNo", "941012");
    EXPECT_EQ(find<QLineEdit>(d, "edtPayCardNo")->text(), "941012");  // filled when the field is left
    press(d, Qt::Key_Tab);
    EXPECT_EQ(find<QLineEdit>(d, "edtPayCardNo")->text(), "9410120000000000");
    auto* companies = find<QComboBox>(d, "wcbCardCompany");
    EXPECT_EQ(companies->count(), 8);  // the companies offered (ITEM3 'Y')
    EXPECT_EQ(companies->currentText(), QStringLiteral("비씨카드"));
    type(d, "edtPayCardApprovalNo", "77001234");
    press(d, Qt::Key_F3);
  });
  EXPECT_TRUE(paid.result);
  ASSERT_EQ(paid.terminals.size(), 1);
  // The number stands as filled, unmasked, since no approval replaced it. The company found by the
  // prefix goes into the seventh and eighth fields; the later ones stay empty.
  EXPECT_EQ(paid.terminals[0], QStringLiteral("20000|9410120000000000|0||20240303|77001234|01|비씨카드|||||"));
  EXPECT_EQ(paid.cashTotal, 0);
  EXPECT_TRUE(unitCalls.empty());

  // A prefix of no known company chooses none.
  const Paid unknown = pay(20000, [&](TfrmZZH051& d) {
    page(d, 1);
    type(d, "edtPayCardNo", "123456");
    press(d, Qt::Key_Tab);
    EXPECT_EQ(find<QComboBox>(d, "wcbCardCompany")->currentIndex(), -1);
    type(d, "edtPayCardApprovalNo", "1");
    press(d, Qt::Key_F3);
  });
  ASSERT_EQ(unknown.terminals.size(), 1);
  // An unknown prefix does not block the payment; the company's code and name are simply empty.
  EXPECT_EQ(unknown.terminals[0], QStringLiteral("20000|1234560000000000|0||20240303|1|||||||"));
}

// Enter and F2 judge an identification number differently. Enter accepts only the recognised forms
// and sets the usage from them, while F2 takes this 12-character text that Enter has just refused.
TEST_P(PaymentDialogTest, IdentificationNumbersAtEnterAndAtF2) {
  startSimulator();
  pay(30000, [&](TfrmZZH051& d) {
    auto* usage = find<QComboBox>(d, "cbbPayCashType");
    type(d, "edtPayCashNo", "1234567891");
    press(d, Qt::Key_Return);
    // A business number switches the usage to business expense, and the resident number entered
    // next switches it back to personal, so the cashier need not choose.
    EXPECT_EQ(usage->currentText(), QStringLiteral("사업자(지출증빙)"));
    EXPECT_EQ(status(d), QStringLiteral(" 사업자번호"));
    type(d, "edtPayCashNo", "9001011234568");
    press(d, Qt::Key_Return);
    EXPECT_EQ(usage->currentText(), QStringLiteral("개인(소득공제)"));

    // 12 characters match no accepted form...
    usage->setCurrentIndex(1);
    type(d, "edtPayCashNo", "010-000-1234");
    press(d, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("식별번호을(를) 정확히 입력하십시오."));
    EXPECT_EQ(focusName(), "edtPayCashNo");
    // ...but sent at once with F2 they go out as digits.
    press(d, Qt::Key_F2);
    EXPECT_EQ(d.Rows().size(), 1u);
    // The row keeps the text as typed, hyphens included, though the unit is given "0100001234".
    EXPECT_EQ(d.Rows()[0].CardNo, "010-000-1234");
    // A receipt row stores its usage in Installments. The 1 is the usage index set above, and it
    // matches personal being false in the unit call.
    EXPECT_EQ(d.Rows()[0].Installments, 1);
  });
  ASSERT_EQ(unitCalls.size(), 1u);
  EXPECT_EQ(unitCalls[0].data, "0100001234");
  EXPECT_FALSE(unitCalls[0].personal);
  const auto sent = sim().requests();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].bytes.mid(192, 2), "00");  // the general number always goes as personal
}

// A track read from a card is held by the dialog while the field shows only its number. Payment
// then uses the held track in place of typed data, so it has to be dropped at the right moments:
// on changing the page and after a payment.
TEST_P(PaymentDialogTest, CardTracksAndTheHeldTrack) {
  startSimulator();
  // The reader wraps this in ";" and "?", which are stripped before the track is held. The number
  // stands before "=", and the four digits after it are the expiry, 2512.
  const QString track = QStringLiteral("9410121234561234=25121010000000000000");
  pay(60000, [&](TfrmZZH051& d) {
    // A track read into the cash page is held until the page changes.
    deliver(d, "edtPayCashNo", ";" + track + "?");
    press(d, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(d, "edtPayCashNo")->text(), "9410121234561234");
    EXPECT_EQ(d.HeldTrack(), track);
    page(d, 1);
    EXPECT_EQ(d.HeldTrack(), "");

    // Read into the card number: the number, the expiry locked, on to the installments.
    deliver(d, "edtPayCardNo", ";" + track + "?");
    press(d, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(d, "edtPayCardNo")->text(), "9410121234561234");
    EXPECT_EQ(find<QLineEdit>(d, "edtPayCardValidThru")->text(), "2512");
    // The expiry comes from the track, so it is locked against a typed value that would disagree
    // with it.
    EXPECT_FALSE(find<QLineEdit>(d, "edtPayCardValidThru")->isEnabled());
    EXPECT_EQ(focusName(), "edtPayCardInstallMonth");
    type(d, "edtPayCardInstallMonth", "3");
    type(d, "edtPayCardAmt", "20000");
    press(d, Qt::Key_F2);
    ASSERT_EQ(d.Rows().size(), 1u);
    EXPECT_EQ(d.HeldTrack(), "");  // the next card never pays on this track

    payByCard(d, 20000, QStringLiteral("5361811234567890"));

    // A damaged track: two boxes, the text selected for the next read.
    messages.clear();
    // Here 20 digits come before the "=", more than the 16 a track may have.
    deliver(d, "edtPayCardNo", QStringLiteral(";94101212345612345678=2512?"));
    press(d, Qt::Key_Return);
    ASSERT_EQ(messages.boxes().size(), 2);
    EXPECT_EQ(messages.boxes()[0].text, QStringLiteral("카드 마그네틱이 손상되었거나 정상적인 카드가 아닙니다."));
    EXPECT_EQ(messages.boxes()[1].text, QStringLiteral("카드번호을(를) 정확히 입력하십시오."));
    EXPECT_TRUE(find<QLineEdit>(d, "edtPayCardNo")->hasSelectedText());
  });
  ASSERT_EQ(unitCalls.size(), 2u);
  // The whole track goes out, including the digits after the expiry, with keyed false. The second
  // payment, typed after it, goes out as number and expiry with keyed true.
  EXPECT_EQ(unitCalls[0].data, track);
  EXPECT_FALSE(unitCalls[0].keyed);
  EXPECT_EQ(unitCalls[0].installments, 3);
  EXPECT_EQ(unitCalls[1].data, "5361811234567890=2512");
  EXPECT_TRUE(unitCalls[1].keyed);
}

// The cases run in order on one dialog and build on each other: each one puts right the field
// refused before it and then spoils the next. For example, the amount 0 becomes 100 before the
// short number is tried. Reordering them changes which check answers first.
TEST_P(PaymentDialogTest, InputChecksGoToTheStatusLine) {
  pay(30000, [&](TfrmZZH051& d) {
    struct Case {
      const char* name;
      std::function<void()> enter;
      Qt::Key key;
      QString status;
      const char* focus;
    };
    const QString form = QStringLiteral(" %1을(를) 정확히 입력하십시오.");
    const Case cases[] = {
        {"cash amount 0", [&] { page(d, 0), type(d, "edtPayCashAmt", "0"); }, Qt::Key_F2,
         form.arg(QStringLiteral("결제금액")), "edtPayCashAmt"},
        {"short identification", [&] { type(d, "edtPayCashAmt", "100"), type(d, "edtPayCashNo", "12345"); },
         Qt::Key_F2, form.arg(QStringLiteral("식별번호")), "edtPayCashNo"},
        {"card amount above the rest", [&] { page(d, 1), type(d, "edtPayCardAmt", "30001"); }, Qt::Key_F2,
         form.arg(QStringLiteral("결제금액")), "edtPayCardAmt"},
        {"card number of 13", [&] { type(d, "edtPayCardAmt", "100"), deliver(d, "edtPayCardNo", "1234567890123"); },
         Qt::Key_F2, form.arg(QStringLiteral("카드번호")), "edtPayCardNo"},
        {"expiry of 3", [&] { deliver(d, "edtPayCardNo", "12345678901234"), type(d, "edtPayCardValidThru", "251"); },
         Qt::Key_F2, form.arg(QStringLiteral("유효기간")), "edtPayCardValidThru"},
        {"terminal without approval number", [&] { type(d, "edtPayCardApprovalNo", " "); }, Qt::Key_F3,
         form.arg(QStringLiteral("승인번호")), "edtPayCardApprovalNo"},
    };
    for (const Case& c : cases) {
      c.enter();
      press(d, c.key);
      EXPECT_EQ(status(d), c.status) << c.name;
      EXPECT_EQ(focusName(), c.focus) << c.name;
      EXPECT_TRUE(d.Rows().empty()) << c.name;
    }
    // The status line clears itself after ten ticks of the timer.
    for (int i = 0; i < 9; ++i) d.TimerTimer();
    // Nine ticks must leave the message and the tenth must remove it, so a counter that is off by
    // one fails one of the two checks.
    EXPECT_FALSE(status(d).isEmpty());
    d.TimerTimer();
    EXPECT_TRUE(status(d).isEmpty());
  });
  EXPECT_TRUE(unitCalls.empty());
}

// Arguments are checked before a window opens. Each case spoils one of them and keeps the rest as
// in the others, so the refusal comes from the one named; the accepted forms used here have 4, 2
// and 10 characters.
TEST_P(PaymentDialogTest, RefusedWithoutAWindow) {
  struct Case {
    const char* name;
    qint64 amount;
    QString upjang, posNo, terminalId;
  };
  const Case cases[] = {
      {"amount 0", 0, "5057", "01", "DPT0QM4720"},
      {"business place of 3", 1000, "505", "01", "DPT0QM4720"},
      {"POS number of 1", 1000, "5057", "1", "DPT0QM4720"},
      {"terminal id of 7", 1000, "5057", "01", "DPT0QM4"},
  };
  for (const Case& c : cases) {
    const Paid paid = pay(c.amount, [](TfrmZZH051&) {}, c.upjang, c.posNo, c.terminalId);
    EXPECT_FALSE(paid.result) << c.name;
    // The outputs must also come back empty, since a caller may read them without looking at the
    // result.
    EXPECT_FALSE(shown) << c.name;
    EXPECT_EQ(paid.cashTotal, 0) << c.name;
    EXPECT_TRUE(paid.receipts.isEmpty() && paid.cards.isEmpty() && paid.terminals.isEmpty()) << c.name;
  }
}

// Runs the whole suite once per database backend. googletest also covers the TEST_P bodies that
// follow this line, so the position in the file does not matter.
INSTANTIATE_TEST_SUITE_P(Backends, PaymentDialogTest, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return backendName(info.param); });

TEST_P(PaymentDialogTest, CardNumberTypedKeyByKey) {
  pay(20000, [&](TfrmZZH051& d) {
    page(d, 1);
    auto* number = find<QLineEdit>(d, "edtPayCardNo");
    // After the sixth key the text looks like a bare prefix. Filling it with zeros at that point
    // would spoil the rest of the number, so the fill waits for Enter or for leaving the field.
    type(d, "edtPayCardNo", "9410123456789012");
    EXPECT_EQ(number->text(), "9410123456789012");
    press(d, Qt::Key_Return);
    EXPECT_EQ(number->text(), "9410123456789012");
    EXPECT_EQ(focusName(), "edtPayCardValidThru");

    // A card prefix alone is filled on Enter, and on leaving the field.
    type(d, "edtPayCardNo", "941012");
    EXPECT_EQ(number->text(), "941012");
    press(d, Qt::Key_Return);
    EXPECT_EQ(number->text(), "9410120000000000");
    EXPECT_EQ(focusName(), "edtPayCardValidThru");
    type(d, "edtPayCardNo", "536181");
    press(d, Qt::Key_Tab);
    EXPECT_EQ(number->text(), "5361810000000000");
    // Any other length is left as typed.
    type(d, "edtPayCardNo", "5361811");
    press(d, Qt::Key_Tab);
    EXPECT_EQ(number->text(), "5361811");
  });
}

// While the network takes its time the dialog keeps painting its busy panel with the elapsed
// seconds, and no key, click or close reaches it.
TEST_P(PaymentDialogTest, WindowPaintsAndTakesNoInputWhileTheNetworkWaits) {
  // The answer comes after 3 seconds, which leaves room for both samples, at 1.3 and 2.6 seconds.
  startSimulator({"--delay", "3"});
  struct Sample {
    QString panel;
    int paints = 0;
  };
  std::vector<Sample> samples;
  int paints = 0;
  const Paid paid = pay(30000, [&](TfrmZZH051& d) {
    page(d, 1);
    type(d, "edtPayCardAmt", "20000");
    deliver(d, "edtPayCardNo", QStringLiteral("9410121234561234"));
    type(d, "edtPayCardValidThru", "2512");
    auto* panel = find<QLabel>(d, "panApproval");
    auto* amount = find<QLineEdit>(d, "edtPayCardAmt");
    // Counts the paint events of the busy panel. Returning false lets each event through, so the
    // panel still paints as usual.
    struct PaintCounter : QObject {
      int* count;
      explicit PaintCounter(int* c) : count(c) {}
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++*count;
        return false;
      }
    } counter(&paints);
    panel->installEventFilter(&counter);
    auto sample = [&] { samples.push_back({panel->isVisible() ? panel->text() : QString(), paints}); };
    // The timers must be set before F2 is pressed, because that call returns only once the payment
    // is finished; they fire from the event handling done during the wait.
    QTimer::singleShot(1300, &d, [&] {
      sample();
      const QString amountShown = amount->text();
      // Everything the cashier might try meanwhile.
      QTest::keyClicks(amount, "5");
      press(d, Qt::Key_F2);
      press(d, Qt::Key_F9);
      press(d, Qt::Key_Escape);
      QTest::mouseClick(find<QPushButton>(d, "btnClose"), Qt::LeftButton);
      QTabBar* bar = find<QTabWidget>(d, "pgcPay")->tabBar();
      // A click on the first tab would change the page, so currentIndex staying at 1 shows that
      // the mouse is blocked too.
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
      d.close();
      EXPECT_EQ(amount->text(), amountShown);
      EXPECT_EQ(find<QTabWidget>(d, "pgcPay")->currentIndex(), 1);
      EXPECT_TRUE(d.isVisible());
    });
    QTimer::singleShot(2600, &d, [&] {
      // Sampled before the grab, because rendering the dialog into an image paints the panel again
      // and would raise the count by itself.
      sample();
      const QImage shot = d.grab().toImage();
      const QString dir = qEnvironmentVariable("ZELU_SHOT_DIR");
      // The picture is for looking at by eye and is written only when ZELU_SHOT_DIR is set.
      if (!dir.isEmpty()) shot.save(dir + QStringLiteral("/paydialog-busy.png"));
    });
    press(d, Qt::Key_F2);
    panel->removeEventFilter(&counter);
    EXPECT_EQ(d.Rows().size(), 1u);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(d.isVisible());
  });
  const QString busy = QStringLiteral("신용카드 승인 중입니다.\n잠시 기다리십시오(최대 30초).\n경과 시간: %1초");
  ASSERT_EQ(samples.size(), 2u);
  // 1.3 and 2.6 seconds lie well away from a change of second, so the whole seconds shown are 1
  // and 2 even if a timer fires a little late.
  EXPECT_EQ(samples[0].panel, busy.arg(1));
  EXPECT_EQ(samples[1].panel, busy.arg(2));
  EXPECT_GT(samples[1].paints, samples[0].paints);  // painted between the two samples
  EXPECT_TRUE(messages.boxes().isEmpty());
  ASSERT_EQ(unitCalls.size(), 1u);  // F2 and F9 pressed meanwhile did nothing
  EXPECT_EQ(sim().requests().size(), 1);
  ASSERT_EQ(paid.cards.size(), 1);
}
