// "입금취소(현장당일)" on a reception that an earlier operation left in another state, driven as the
// clerk drives it on both backends, against the card-network simulator and a receipt printer on
// a pseudo-terminal: a suspended reception or a bill no longer live is refused with nothing sent
// and nothing changed; after a change of the reception date the bill is found by its payments;
// a card goes out as the payment dialog's own cancel sends it and its cancel slips print; a
// cancel stopped part way goes on with the rest.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>
#include <QTest>

#include "payment/cardcancel.h"
#include "payment/cardsettings.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/registration/kgi150.h"
#include "shell/closedday.h"
#include "shell/createform.h"
#include "shell/zzc000.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/seasonticket/changes/cardrig.h"
#include "tests/seasonticket/changes/depositrows.h"
#include "tests/seasonticket/common/shownreception.h"
#include "tests/seasonticket/registration/screenfixture.h"

using zelu::test::TestBackend;
using zelu::test::typeText;

namespace {

const QString kSameDayApplicant = QStringLiteral("박당일");
const QString kSameDayCancelled = QStringLiteral("정상적으로 취소 처리 하였습니다.");

// A card as the payment dialog hands it back: the number as the network reported it, no track.
TPaymentLine card(qint64 amount, const QString& approvalNo, const QString& date, int installments = 0) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = "941012******1234";
  l.Installments = installments;
  l.ApprovalDate = date;
  l.ApprovalNo = approvalNo;
  l.AcquirerCode = "01";
  l.AcquirerName = QStringLiteral("비씨카드");
  l.MerchantNo = "0012345678";
  return l;
}
TPaymentLine receipt(qint64 amount, const QString& approvalNo, const QString& date) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = l.TrackData = "01012345678";
  l.ApprovalDate = date;
  l.ApprovalNo = approvalNo;
  return l;
}

class SameDayCancel : public zelu::test::ScreenTest<TfrmKGI150>, public ::testing::WithParamInterface<TestBackend> {
 protected:
  SameDayCancel() : ScreenTest(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    for (const char* table : {"KG220MS", "KG210MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS"})
      fx.exec(QStringLiteral("DELETE FROM ") + table);
    rig.start();
    if (HasFatalFailure()) return;
    show(CreateForm<TfrmKGI150>(), 1260, 760);
  }
  void TearDown() override {
    rig.stop();
    zelu::AppClock::reset();
    ScreenTest::TearDown();
  }
  QStringList rows(const QString& sql) { return zelu::test::RowsAsText(fx.db(), sql); }
  QString scalar(const QString& sql) { return fx.scalar(sql); }

  // Reception 00001 of season 2026 dated on the date and paid on billDate (the same day unless
  // given), its payments posted as the deposit posts them: the bill and the payment rows on the
  // day the money was taken.
  void seed(const QString& date, qint64 cash, const QList<TPaymentLine>& receipts, const QList<TPaymentLine>& cards,
            QString billDate = {}) {
    if (billDate.isEmpty()) billDate = date;
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_UNIT_AMT, "
            "SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, CHASU, MEM_GUBUN, RATE_GUBUN, "
            "APP_GUBUN, ACCEPT_GUBUN, ISSUE_GUBUN, ORG_ACCEPT_NO, PRINT_YN, INTERNET_YN) "
            "VALUES ('2026', '00001', 'Y', :D, :N, 600000, 1, 110000, 110000, '6026900001', '30', '60', '10', "
            "'10', '11', '10', '00001', 'N', 'N')",
            {{"D", date}, {"N", kSameDayApplicant}});
    seasonpos::DepositPosting d;
    d.bill.saleDate = billDate;
    d.bill.billNo = "00001";
    d.salesMethod = "10";
    d.item.menuCode = "6010301000";
    d.unitAmt = 600000;
    d.saleAmt = 110000;
    d.payment.seasonYear = "2026";
    d.payment.acceptNo = "00001";
    d.payment.acceptDate = billDate;
    d.payment.applicantName = kSameDayApplicant;
    d.payment.seasonTicketNo = "6026900001";
    d.cashTotal = cash;
    d.cashReceipts = receipts;
    d.cards = cards;
    seasonpos::PostDeposit(fx.db(), d);
  }
  // A change code run on the reception as the modification screen runs it.
  void change(const QString& code, const QString& acceptDate) {
    changecode::ChangeInput in;
    in.seasonYear = "2026";
    in.acceptNo = "00001";
    in.rowUseYn = in.rowSaleYn = "Y";
    in.seasonTicketNo = "6026900001";
    in.acceptDate = acceptDate;
    in.applicantName = kSameDayApplicant;
    in.chasu = "30";
    in.shown = zelu::test::ReadAsShown(fx.db(), in);
    zelu::db::DbTransaction tx(fx.db());
    ASSERT_TRUE(changecode::ApplyChangeCode(fx.db(), code, in).done());
    tx.commit();
  }
  // The clerk finds the reception and presses "입금취소(현장당일)".
  void cancelShown() {
    fx.messages.clear();
    QApplication::setActiveWindow(screen.get());
    QTest::keyClick(screen.get(), Qt::Key_F8);
    search(kSameDayApplicant);
    QApplication::setActiveWindow(screen.get());
    QTest::mouseClick(screen->BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(fx.db().inTransaction());
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  }
  QStringList everything() { return zelu::test::DepositRows(fx.db()); }
  QString states() { return zelu::test::DepositStates(fx.db()); }
  // The bill of the reception sums to zero on every POS and in every kind of row.
  void expectBillSettled(const QString& saleDate) {
    EXPECT_EQ(rows("SELECT COALESCE(SUM(SALE_AMT), 0) FROM IA020MS WHERE SALE_DATE = '" + saleDate +
                   "' AND POS_NO = '01'"),
              QStringList{"0"});
    EXPECT_EQ(rows("SELECT COALESCE(SUM(SALE_AMT), 0) FROM IA010MS WHERE SALE_DATE = '" + saleDate +
                   "' AND POS_NO = '01'"),
              QStringList{"0"});
    EXPECT_EQ(rows("SELECT COALESCE(SUM(IPGUM_AMT), 0) FROM KG210MS"), QStringList{"0"});
  }

  zelu::test::CardRig rig;
};

// A reception the cancel may not act on: the clerk is told why, nothing goes to the card network,
// no row changes and no slip prints.
TEST_P(SameDayCancel, RefusedWithNothingSentAndNothingChanged) {
  const struct {
    const char* name;
    std::function<void()> leave;
    QString message;
  } cases[] = {
      {"suspended by code 80",
       [this] { change(changecode::kSuspension, "20261214"); }, receptionstate::kMsgSuspended},
      {"its bill reversed at the POS",
       [this] {
         seasonpos::PosBill bill;
         bill.saleDate = "20261214";
         bill.billNo = "00001";
         for (const seasonpos::LiveCardApproval& c : seasonpos::LiveCardApprovals(fx.db(), bill))
           seasonpos::ReverseCardPayment(fx.db(), bill, c);
         seasonpos::ReverseRemainingPaymentLines(fx.db(), bill);
         seasonpos::ReverseSaleLines(fx.db(), bill);
       },
       seasondeposit::kMsgBillNotLive},
      {"its sale day closed: the reversal would land on it",
       [this] { fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')"); },
       kClosedDayText + QStringLiteral(" (마감일자 2026-12-14)\r") +
           QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"KG220MS", "KG210MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS", "KE010MS"})
      fx.exec(QStringLiteral("DELETE FROM ") + table);
    seed("20261214", 50000, {receipt(50000, "40000001", "20261214")}, {card(60000, "30000007", "20261214")});
    c.leave();
    if (HasFatalFailure()) return;
    const QStringList before = everything();
    rig.startSim();
    rig.printed();
    cancelShown();
    EXPECT_EQ(fx.messages.lastText(), c.message);
    EXPECT_EQ(rig.sim->requests().size(), 0);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(rig.printed(), "");
  }
}

// The same day is the day the money was booked, the bill's, not the reception date: money taken
// today for a reception typed with an earlier date is cancelled today (cancel date today), while
// money taken yesterday for a reception moved to today by code 15 is not, with nothing sent.
TEST_P(SameDayCancel, TheSameDayIsTheDayTheMoneyWasBooked) {
  seed("20261213", 0, {}, {card(110000, "30000007", "20261214")}, "20261214");
  cancelShown();
  EXPECT_EQ(fx.messages.lastText(), kSameDayCancelled);
  const auto sent = rig.sim->requests("kscat");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].bytes.contains("30000007"));
  EXPECT_EQ(states(), "IA010MS N2 Y2, IA020MS N2 Y2, IA030MS N1 Y1, KG210MS C1 N1, KG220MS C1 N1");
  EXPECT_EQ(rows("SELECT ACCEPT_DATE, CANCEL_DATE FROM KG220MS WHERE USE_YN = 'C'"), QStringList{"20261213/20261214"});
  expectBillSettled("20261214");
}

TEST_P(SameDayCancel, MoneyBookedYesterdayIsNotCancelledTheSameDay) {
  seed("20261213", 0, {}, {card(110000, "30000007", "20261213")});
  change(changecode::kReceptionDate, "20261214");
  if (HasFatalFailure()) return;
  const QStringList before = everything();
  rig.startSim();
  cancelShown();
  EXPECT_EQ(fx.messages.lastText(), seasondeposit::kMsgNotReceptionDay);
  EXPECT_EQ(rig.sim->requests().size(), 0);
  EXPECT_EQ(everything(), before);
}

// The card goes to the network exactly as the payment dialog's own cancel sends it for the
// desk's sale, and the customer's and the company's cancel slips print with the card, the
// amount and the cancel's approval.
TEST_P(SameDayCancel, ACardIsCancelledAsTheDialogCancelsItAndItsSlipsPrint) {
  const TPaymentLine paid = card(110000, "30000007", "20261214", 3);
  seed("20261214", 0, {}, {paid});
  cancelShown();
  EXPECT_EQ(fx.messages.lastText(), kSameDayCancelled);
  ASSERT_EQ(rig.sim->requests("kscat").size(), 1);

  // The dialog's cancel of the same line, as the registration screen opens the dialog.
  const zelu::payment::CancelSale dialogSale{"5057", "01", zelu::payment::DeskTerminalId(), 1, 0, AppPath};
  EXPECT_TRUE(zelu::payment::CancelApproval(dialogSale, {prkCard, paid}).cancelled);
  const auto sent = rig.sim->requests("kscat");
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(QString::fromLatin1(sent[0].bytes), QString::fromLatin1(sent[1].bytes));

  const QString cancelNo = scalar("SELECT AGREE_NO FROM IA030MS WHERE SALE_YN = 'N'");
  EXPECT_NE(cancelNo, "30000007");
  const QString slips = rig.printed();
  EXPECT_EQ(slips.count(QStringLiteral("신용카드 취소전표")), 2) << slips.toStdString();
  EXPECT_TRUE(slips.contains(QStringLiteral("(고객용)")));
  EXPECT_TRUE(slips.contains(QStringLiteral("(회사용)")));
  EXPECT_TRUE(slips.contains(QStringLiteral("승인번호 : ") + cancelNo)) << slips.toStdString();
  EXPECT_TRUE(slips.contains(QStringLiteral("-110,000"))) << slips.toStdString();
  EXPECT_TRUE(slips.contains(QStringLiteral("비씨카드")));
  EXPECT_TRUE(slips.contains(QStringLiteral("가맹번호 : 0012345678")));
}

// The network refuses the second card: the first stays cancelled, reversed on the bill and on
// its season-ticket row, and on its slip, so the bill and the rows hold the same money; the
// reception is still one the cancel takes, and a second press cancels only the rest. Each
// payment row is reversed once and no reversing row turns into a paid one.
TEST_P(SameDayCancel, ACancelStoppedPartWayGoesOnWithTheRest) {
  seed("20261214", 0, {}, {card(60000, "30000007", "20261214"), card(50000, "30000008", "20261214")});
  rig.startSim({"--refuse-from", "2"});
  cancelShown();
  EXPECT_TRUE(fx.messages.lastText().startsWith(QStringLiteral("신용카드 승인 취소를 하지 못했습니다.\r")))
      << fx.messages.lastText().toStdString();
  EXPECT_EQ(states(), "IA010MS Y4, IA020MS N2 Y4, IA030MS N1 Y2, KG210MS C1 N1 Y1, KG220MS Y1");
  EXPECT_EQ(rows("SELECT SUM(SALE_AMT) FROM IA020MS WHERE POS_NO = '01'"), QStringList{"50000"});
  EXPECT_EQ(rows("SELECT SUM(IPGUM_AMT) FROM KG210MS WHERE SALE_YN = 'Y'"), QStringList{"50000"});
  EXPECT_EQ(rig.printed().count(QStringLiteral("신용카드 취소전표")), 2);

  rig.startSim();
  cancelShown();
  EXPECT_EQ(fx.messages.lastText(), kSameDayCancelled);
  const auto sent = rig.sim->requests("kscat");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].bytes.contains("30000008"));
  EXPECT_EQ(rig.printed().count(QStringLiteral("신용카드 취소전표")), 2);
  EXPECT_EQ(rows("SELECT PAY_SEQ, SALE_YN, IPGUM_AMT FROM KG210MS ORDER BY SALE_YN, PAY_SEQ"),
            (QStringList{"1/C/60000", "2/C/50000", "1/N/-60000", "2/N/-50000"}));
  EXPECT_EQ(states(), "IA010MS N4 Y4, IA020MS N4 Y4, IA030MS N2 Y2, KG210MS C2 N2, KG220MS C1 N1");
  expectBillSettled("20261214");
}

// The day is closed while the card goes back to the network: its reversal is refused in its own
// transaction (it would land on the closed day), the approval the network cancelled is recorded
// as unsettled and named to the clerk, and the rows stay as they were.
TEST_P(SameDayCancel, AClosingDuringTheCancelKeepsItsRowsAndRecordsTheCancelledCard) {
  seed("20261214", 0, {}, {card(110000, "30000007", "20261214")});
  const QStringList before = everything();
  seasondeposit::SameDayCancelHooks hooks;
  int sent = 0;
  hooks.cancelCard = [&](const seasonpos::LiveCardApproval&, seasonslip::CardCancel& reply, QString&) {
    ++sent;
    fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')");
    reply.approvalDate = "20261214";
    reply.approvalNo = "50000007";
    return true;
  };
  const seasondeposit::SameDayCancelResult result =
      seasondeposit::CancelSameDay(fx.db(), {"2026", "00001", "20261214", {}, {}}, hooks);
  EXPECT_FALSE(result.done);
  EXPECT_EQ(sent, 1);
  ASSERT_EQ(result.messages.size(), 1);
  EXPECT_TRUE(result.messages[0].text.startsWith(kClosedDayText)) << result.messages[0].text.toStdString();
  EXPECT_TRUE(result.messages[0].text.contains(QStringLiteral("취소 승인번호 50000007"))) << result.messages[0].text.toStdString();
  EXPECT_EQ(everything(), before);
  QFile record(seasonpos::UnsettledPaymentsPath());
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(record.readAll()).contains("30000007"));
}

// The cancel called by name decides by the stored rows, whatever date it is sent: the bill's day
// (the reception's own date aside) must be today, else nothing is sent or changed.
TEST_P(SameDayCancel, CalledByNameTheMoneyMustHaveBeenBookedToday) {
  const struct {
    const char* reception;
    const char* bill;
    const char* sentDate;
    bool cancelled;
  } cases[] = {
      {"20261213", "20261213", "20261214", false},  // another desk moved it since the screen read it
      {"20261214", "20261213", "20261214", false},  // moved to today by code 15: the money is yesterday's
      {"20261213", "20261214", "20261213", true},   // an earlier reception date typed, the money taken today
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reception << " paid " << c.bill);
    for (const char* table : {"KG220MS", "KG210MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS"})
      fx.exec(QStringLiteral("DELETE FROM ") + table);
    seed(c.reception, 0, {}, {card(110000, "30000007", c.bill)}, c.bill);
    const QStringList before = everything();
    seasondeposit::SameDayCancelHooks hooks;
    int sent = 0;
    hooks.cancelCard = [&](const seasonpos::LiveCardApproval&, seasonslip::CardCancel& reply, QString&) {
      reply.approvalDate = "20261214";
      reply.approvalNo = "50000007";
      return ++sent > 0;
    };
    const seasondeposit::SameDayCancelResult result =
        seasondeposit::CancelSameDay(fx.db(), {"2026", "00001", c.sentDate, {}, {}}, hooks);
    EXPECT_EQ(result.done, c.cancelled);
    EXPECT_EQ(sent, c.cancelled ? 1 : 0);
    ASSERT_FALSE(result.messages.isEmpty());
    if (c.cancelled) {
      EXPECT_EQ(rows("SELECT CANCEL_DATE FROM KG220MS WHERE USE_YN = 'C'"), QStringList{"20261214"});
    } else {
      EXPECT_EQ(result.messages[0].text, QStringLiteral("접수일자와 취소일자가 일치하지 않습니다."));
      EXPECT_EQ(everything(), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, SameDayCancel, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
