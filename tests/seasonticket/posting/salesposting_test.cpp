/*
 * Runs the posting of season-ticket deposits and their reversals against a real database and
 * compares the rows left in the tables. PostDeposit turns cash, cash-receipt, card and terminal
 * lines into POS rows (IA010MS, IA020MS, IA030MS, IA035MS) and season-ticket rows (KG210MS),
 * numbering the payments in that order. The reversal functions then add negated copies, and the
 * tests call them in the order of a cancellation: the approvals, the remaining payment lines, the
 * sale lines, the season-ticket rows and last the reception in KG220MS. The closing tests put a
 * day into KE010MS and expect writers and reversals dated on it to be refused with the tables
 * unchanged. Clock, employee number and IP address are globals that the fixture sets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "payment/paymentline.h"
#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/posting/salesposting.h"
#include "shell/closedday.h"
#include "shell/zzc000.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/support/testdb.h"

using namespace seasonpos;
using zelu::db::SqlQuery;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// Builds a card approval in the text form PostDeposit takes, by filling a TPaymentLine and
// serialising it, so the tests do not depend on the field order. The same helper serves terminal
// payments, which differ only in the list they are put into.
QString cardLine(qint64 amount, const QString& approvalNo = "30000001", int installments = 0,
                 const QString& track = {}) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = "941012******1234";
  l.Installments = installments;
  l.TrackData = track;
  l.ApprovalDate = "20261214";
  l.ApprovalNo = approvalNo;
  l.AcquirerCode = "01";
  l.AcquirerName = QStringLiteral("비씨카드");
  l.IssuerCode = "02";
  l.IssuerName = QStringLiteral("국민카드");
  l.MerchantNo = "0012345678";
  l.Message = QStringLiteral("정상승인");
  return l.text();
}

// Builds a cash-receipt line. The kind travels in Installments, where 0 is stored as an
// individual's receipt (INDIVIDUAL_YN 'Y') and 1 as 'N'.
QString receiptLine(qint64 amount, const QString& idNo, int kind, const QString& approvalNo) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = idNo;
  l.Installments = kind;
  // Only the seventh character is replaced: 01012345678 becomes 010123*5678. The reversal tests
  // look for this form in TRACK_TWO, apart from the full number in CARD_NO.
  l.TrackData = idNo.left(6) + "*" + idNo.mid(7);  // as the network reported it
  l.ApprovalDate = "20261214";
  l.ApprovalNo = approvalNo;
  return l.text();
}

// Every test of this fixture gets its own TestDatabase for the backend given as the parameter, so
// rows do not carry over between tests. Loops inside one test share that database and have to
// empty the tables themselves.
class SalesPosting : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    tdb = std::make_unique<TestDatabase>(GetParam());
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // These two globals end up in the employee and IP columns of the written rows, which the row
    // comparisons read back as E100/10.1.2.3.
    LoginEmpNo = "E100";
    LocalIP = "10.1.2.3";
  }
  void TearDown() override { zelu::AppClock::reset(); }

  // A complete deposit without any approval lines; the caller adds those. The cash argument is the
  // whole cash total, including what cash receipts cover: 110000 with a receipt of 60000 leaves
  // 50000 of plain cash.
  DepositPosting deposit(const QString& method, qint64 cash) const {
    DepositPosting d;
    d.bill.saleDate = "20261214";
    d.bill.billNo = "00007";
    d.salesMethod = method;
    d.item.menuCode = "601030100";
    d.item.menuItems[0] = "60";
    d.item.menuItems[1] = "10";
    d.item.menuItems[2] = "30";
    d.item.menuItems[3] = "1";
    d.item.menuItems[4] = "00";
    // The unit price and the sale amount differ on purpose, so that a writer taking one for the
    // other shows up in the compared rows.
    d.unitAmt = 600000;
    d.saleAmt = 110000;
    d.payment.seasonYear = "2026";
    d.payment.acceptNo = "00007";
    d.payment.acceptDate = "20261214";
    d.payment.applicantName = QStringLiteral("김철수");
    d.payment.seasonTicketNo = "6126000001";
    d.cashTotal = cash;
    return d;
  }
  // Puts in the reception row that ReverseReception works on; PostDeposit is not relied on to
  // create it. The ID number goes through FN_ZA010MS_03, and FN_ZA010MS_04 turns it back when the
  // tests read it.
  void addReception(const QString& ticketNo = "6126000001") {
    SqlQuery q(tdb->db());
    q.run("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, "
          "SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, PRINT_YN, INTERNET_YN, "
          "EQUIPMENT) VALUES ('2026', '00007', 'Y', '20261214', :N, FN_ZA010MS_03('8501012'), 600000, 1, 110000, "
          "110000, :T, 'Y', 'N', '2')",
          {{"N", QStringLiteral("김철수")}, {"T", ticketNo}});
  }
  // The rows of a table as "col1/col2/...", in the order given.
  QStringList rows(const QString& table, const QString& columns, const QString& order) {
    return zelu::test::RowsAsText(tdb->db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns, table, order));
  }
  // First column of the first row as text, or a null string when the query finds no row.
  QString scalar(const QString& sql) {
    SqlQuery q(tdb->db());
    q.run(sql);
    return q.next() ? q.str(0) : QString();
  }
  std::unique_ptr<TestDatabase> tdb;
};

// Net and VAT are rounded so that they add up to the amount, while the receipt VAT drops the
// fraction. For 60000 the eleventh is 5454.5: VatOfAmount gives 5455 and leaves 54545 net, but
// CashReceiptVat gives 5454. At 50000 the eleventh is 4545.45 and both agree on 4545. Negative
// amounts mirror the positive ones, which reversals need in order to cancel out.
TEST(SalesAmounts, VatSplits) {
  struct Case {
    qint64 amount, net, vat, receiptVat;
  };
  const Case cases[] = {{110000, 100000, 10000, 10000}, {1000, 909, 91, 90},  {60000, 54545, 5455, 5454},
                        {50000, 45455, 4545, 4545},     {1, 1, 0, 0},         {0, 0, 0, 0},
                        {-110000, -100000, -10000, -10000}};
  for (const Case& c : cases) {
    EXPECT_EQ(NetOfAmount(c.amount), c.net) << c.amount;
    EXPECT_EQ(VatOfAmount(c.amount), c.vat) << c.amount;
    EXPECT_EQ(CashReceiptVat(c.amount), c.receiptVat) << c.amount;
  }
}

// Which rows each mix of payments writes, and with which sequences.
TEST_P(SalesPosting, PaymentsAndSequences) {
  // The plain cash comes first, then receipts, cards and terminals, with one running sequence
  // across all of them. In the second case 110000 of cash less a 60000 receipt gives 50000 at
  // sequence 1 and the receipt at 2. Each POS 01 payment has a POS 02 row with code 401, the same
  // sequence and the opposite amount.
  ZELU_REQUIRE_DB(*tdb);
  struct Case {
    const char* name;
    QString method;
    qint64 cash;
    QStringList receipts, cards, terminals;
    // Lines that could not be parsed; they are counted and skipped while the rest of the deposit
    // is still posted.
    int badLines;
    QStringList ia020;  // POS/PAY_CODE/PAY_SEQ/SALE_AMT
    QStringList kg210;  // PAY_CODE/PAY_SEQ/IPGUM_AMT
    int ia035, ia030;
  };
  const Case cases[] = {
      {"one card", "10", 0, {}, {cardLine(110000)}, {}, 0,
       {"01/120/1/110000", "02/401/1/-110000"}, {"120/1/110000"}, 0, 1},
      {"cash and a cash receipt", "10", 110000, {receiptLine(60000, "01012345678", 0, "40000001")}, {}, {}, 0,
       {"01/110/1/50000", "01/110/2/60000", "02/401/1/-50000", "02/401/2/-60000"}, {"110/1/50000", "110/2/60000"},
       1, 0},
      {"sales method 20 posts cash on the season-ticket row only", "20", 50000, {}, {}, {}, 0, {}, {"115/1/50000"},
       0, 0},
      {"a line that does not parse takes no sequence", "10", 0, {}, {"110000|941012", cardLine(60000)}, {}, 1,
       {"01/120/1/60000", "02/401/1/-60000"}, {"120/1/60000"}, 0, 1},
      {"only cash receipts start at 1", "10", 60000, {receiptLine(60000, "01012345678", 1, "40000001")}, {}, {}, 0,
       {"01/110/1/60000", "02/401/1/-60000"}, {"110/1/60000"}, 1, 0},
      {"another sales method records no plain cash", "30", 50000, {}, {cardLine(60000)}, {}, 0,
       {"01/120/1/60000", "02/401/1/-60000"}, {"120/1/60000"}, 0, 1},
      {"terminal after card", "10", 0, {}, {cardLine(60000)}, {cardLine(50000, "77001234")}, 0,
       {"01/120/1/60000", "01/120/2/50000", "02/401/1/-60000", "02/401/2/-50000"}, {"120/1/60000", "120/2/50000"},
       0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same bill number and one database, so the rows of the previous case must
    // go before the counts mean anything.
    for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS"})
      SqlQuery(tdb->db()).run(QStringLiteral("DELETE FROM %1").arg(t));
    DepositPosting d = deposit(c.method, c.cash);
    d.cashReceiptLines = c.receipts;
    d.cardLines = c.cards;
    d.terminalLines = c.terminals;
    const PostingResult r = PostDeposit(tdb->db(), d);
    EXPECT_EQ(r.badLines, c.badLines);
    // The posted count follows the season-ticket rows, not the POS rows: with sales method 20 it
    // is 1 although IA020MS stays empty.
    EXPECT_EQ(r.posted, c.kg210.size());
    EXPECT_EQ(rows("IA020MS", "POS_NO, PAY_CODE, PAY_SEQ, SALE_AMT", "POS_NO, PAY_SEQ"), c.ia020);
    EXPECT_EQ(rows("KG210MS", "PAY_CODE, PAY_SEQ, IPGUM_AMT", "PAY_SEQ"), c.kg210);
    // One sale line and its mirror per POS payment line.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA010MS").toInt(), c.ia020.size());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA035MS").toInt(), c.ia035);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA030MS").toInt(), c.ia030);
  }
}

// Compares the stored columns for one payment of each kind. The cash total equals the receipt, so
// no plain cash row appears and the sequences are receipt 1, card 2 and terminal 3. The three
// payments add up to 220000 against a sale amount of 110000, and each is still written with its
// own amount.
TEST_P(SalesPosting, RowValuesOfACardACashReceiptAndATerminal) {
  ZELU_REQUIRE_DB(*tdb);
  DepositPosting d = deposit("10", 60000);
  d.cashReceiptLines = {receiptLine(60000, "8501011234567", 1, "40000001")};
  d.cardLines = {cardLine(110000, "30000001", 2)};
  // Track data is given here so that its absence from the stored row below is a real result and
  // not just an empty input.
  d.terminalLines = {cardLine(50000, "77001234", 0, "9410121234561234=2512")};
  d.payment.memberNo = "M001";
  d.payment.memberName = QStringLiteral("회원");
  d.payment.remarks = QStringLiteral("비고");
  PostDeposit(tdb->db(), d);

  // The POS 02 mirror negates unit price, quantity and amounts and has a menu code of zeros, but
  // keeps the menu items. Net and VAT are split per payment: 60000 gives 54545 and 5455, and the
  // mirror has the same figures negative.
  EXPECT_EQ(rows("IA010MS",
                 "POS_NO, BILL_SEQ, SALE_YN, MENU_CODE, MENU_ITEM1, MENU_ITEM5, TAX_YN, TAX_CALCU_CODE, UNIT_AMT, "
                 "SALE_QTY, DC_RATE, DC_AMT, SALE_AMT, NET_AMT, VAT_AMT, U_EMP_NO, U_IP",
                 "BILL_SEQ, POS_NO"),
            (QStringList{"01/1/Y/601030100/60/00/Y/1/600000/1/0/0/60000/54545/5455/E100/10.1.2.3",
                         "02/1/Y/000000000/60/00/Y/1/-600000/-1/0/0/-60000/-54545/-5455/E100/10.1.2.3",
                         "01/2/Y/601030100/60/00/Y/1/600000/1/0/0/110000/100000/10000/E100/10.1.2.3",
                         "02/2/Y/000000000/60/00/Y/1/-600000/-1/0/0/-110000/-100000/-10000/E100/10.1.2.3",
                         // A terminal payment carries the sale amount as its unit price.
                         "01/3/Y/601030100/60/00/Y/1/110000/1/0/0/50000/45455/4545/E100/10.1.2.3",
                         "02/3/Y/000000000/60/00/Y/1/-110000/-1/0/0/-50000/-45455/-4545/E100/10.1.2.3"}));
  EXPECT_EQ(rows("IA035MS",
                 "POS_NO, PAY_SEQ, AGREE_YN, INDIVIDUAL_YN, FN_ZA010MS_04(CARD_NO), FN_ZA010MS_04(TRACK_TWO), "
                 "AGREE_AMT, AGREE_NO, AGREE_DATE",
                 "PAY_SEQ"),
            QStringList{"01/1/Y/N/8501011234567/850101*234567/60000/40000001/20261214"});
  // The identification number is never stored in the clear.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA035MS WHERE CARD_NO LIKE '%1234567%' OR TRACK_TWO LIKE '%234567%'"), "0");
  // NORMAL_AGREE_YN tells the two sources apart: 'Y' for the card approval and 'N' for the
  // terminal payment.
  EXPECT_EQ(rows("IA030MS",
                 "PAY_SEQ, SALE_AMT, FN_ZA010MS_04(CARD_NO), VALID_THRU, HALBU_MONTH, AGREE_NO, CARD_COMPANY_CODE, "
                 "CARD_COMPANY_NAME, ISSUE_COMPANY_CODE, ISSUE_COMPANY_NAME, CARD_JOIN_NO, AGREE_DATE, "
                 "NORMAL_AGREE_YN, FN_ZA010MS_04(TRACK_TWO), MESSAGE",
                 "PAY_SEQ"),
            (QStringList{QStringLiteral("2/110000/941012******1234/0000/2/30000001/01/비씨카드/02/국민카드/0012345678/"
                                        "20261214/Y/ /정상승인"),
                         // No track data of a terminal payment is kept.
                         QStringLiteral("3/50000/941012******1234/0000/0/77001234/01/비씨카드/02/국민카드/0012345678/"
                                        "20261214/N/ /정상승인")}));
  // IPGUM_AMT and IPGUM_TOT both hold the single payment, not a running total, while SALE_AMT
  // repeats the whole 110000 in each row. The terminal row keeps the unit price of 600000 here,
  // unlike its sale line in IA010MS.
  EXPECT_EQ(rows("KG210MS",
                 "SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, CHANGE_FEE, "
                 "IPGUM_TOT, ACCEPT_DATE, MEMBER_NO, MEMBER_NAME, APPLICANT_NAME, SEASON_TICKET_NO, INTERNET_YN, "
                 "CONFIRM_DATE, CANCEL_DATE, ORG_ACCEPT_NO, RF_NUMBER, REMARKS, I_EMP_NO, U_IP",
                 "PAY_SEQ"),
            (QStringList{QStringLiteral("2026/00007/Y/110/1/600000/110000/60000/0/60000/20261214/M001/회원/김철수/"
                                        "6126000001/N/20261214//00007//비고/E100/10.1.2.3"),
                         QStringLiteral("2026/00007/Y/120/2/600000/110000/110000/0/110000/20261214/M001/회원/김철수/"
                                        "6126000001/N/20261214//00007//비고/E100/10.1.2.3"),
                         QStringLiteral("2026/00007/Y/120/3/600000/110000/50000/0/50000/20261214/M001/회원/김철수/"
                                        "6126000001/N/20261214//00007//비고/E100/10.1.2.3")}));
}

// Cash receipts reversed one at a time, then the rest: every row reversed exactly once.
TEST_P(SalesPosting, ReversalOfTwoCashReceiptsInTwoGoes) {
  ZELU_REQUIRE_DB(*tdb);
  addReception();
  DepositPosting d = deposit("10", 110000);
  // The two receipts use up the 110000 of cash, so they take sequences 1 and 2. Their kinds differ
  // so that INDIVIDUAL_YN can be followed through the reversal.
  d.cashReceiptLines = {receiptLine(50000, "01012345678", 0, "40000001"),
                        receiptLine(60000, "2208123456", 1, "40000002")};
  PostDeposit(tdb->db(), d);
  const PosBill bill = d.bill;

  QList<LiveCashReceipt> live = LiveCashReceipts(tdb->db(), bill);
  ASSERT_EQ(live.size(), 2);
  EXPECT_EQ(live[0].paySeq, 1);
  EXPECT_EQ(live[0].amount, 50000);
  // idNo() gives the number as the network reported it, while cardNo is the full number in
  // readable form, although the column itself holds it encoded.
  EXPECT_EQ(live[0].idNo(), "010123*5678");
  EXPECT_EQ(live[0].cardNo, "01012345678");
  EXPECT_EQ(live[0].individualYn, "Y");
  EXPECT_EQ(live[1].individualYn, "N");
  EXPECT_EQ(live[1].agreeNo, "40000002");

  ReverseCashReceiptPayment(tdb->db(), bill, "2026", live[0], "50000001", "20261214");
  // A second reversal of the same receipt writes nothing.
  ReverseCashReceiptPayment(tdb->db(), bill, "2026", live[0], "50000009", "20261214");
  live = LiveCashReceipts(tdb->db(), bill);
  ASSERT_EQ(live.size(), 1);
  EXPECT_EQ(live[0].paySeq, 2);
  // The paid row of sequence 1 is now marked 'C' with the cancel date, and a negated 'N' row
  // stands beside it. Sequence 2 still reads 'Y', so a cancellation that stops between two
  // receipts leaves the other one live.
  EXPECT_EQ(rows("KG210MS", "SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, CANCEL_DATE", "SALE_YN, PAY_SEQ"),
            (QStringList{"C/110/1/50000/20261214", "N/110/1/-50000/20261214", "Y/110/2/60000/"}));

  ReverseCashReceiptPayment(tdb->db(), bill, "2026", live[0], "50000002", "20261214");
  // Both receipts have already reversed their own payment lines and season-ticket rows. The
  // general reversals from here on must pick up only what is left, otherwise the lists below would
  // show a payment reversed twice.
  ReverseRemainingPaymentLines(tdb->db(), bill);
  ReverseSaleLines(tdb->db(), bill);
  ReverseSeasonPayments(tdb->db(), "2026", "00007");
  ReverseReception(tdb->db(), "2026", "00007", "20261214");

  // POS originals keep 'Y' after a reversal, unlike the season-ticket rows, which change to 'C'.
  // What marks them as reversed is the 'N' row with the same sequence, which carries the
  // cancellation's approval number and a negative amount.
  EXPECT_EQ(rows("IA035MS", "SALE_YN, PAY_SEQ, AGREE_YN, INDIVIDUAL_YN, AGREE_AMT, AGREE_NO, MESSAGE",
                 "SALE_YN DESC, PAY_SEQ"),
            (QStringList{"Y/1/Y/Y/50000/40000001/", "Y/2/Y/N/60000/40000002/", "N/1/N/Y/-50000/50000001/",
                         "N/2/N/N/-60000/50000002/"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA035MS WHERE SALE_YN = 'N' AND "
                   "FN_ZA010MS_04(TRACK_TWO) = '010123*5678'"),
            "1");
  // The mirror rows are reversed too: the 02/401 row of -50000 gets a copy of +50000. Each
  // register therefore adds up to zero on its own.
  EXPECT_EQ(rows("IA020MS", "SALE_YN, POS_NO, PAY_CODE, PAY_SEQ, SALE_AMT", "SALE_YN DESC, POS_NO, PAY_SEQ"),
            (QStringList{"Y/01/110/1/50000", "Y/01/110/2/60000", "Y/02/401/1/-50000", "Y/02/401/2/-60000",
                         "N/01/110/1/-50000", "N/01/110/2/-60000", "N/02/401/1/50000", "N/02/401/2/60000"}));
  EXPECT_EQ(rows("IA010MS", "SALE_YN, POS_NO, BILL_SEQ, SALE_QTY, SALE_AMT, NET_AMT", "SALE_YN DESC, POS_NO, BILL_SEQ"),
            (QStringList{"Y/01/1/1/50000/45455", "Y/01/2/1/60000/54545", "Y/02/1/-1/-50000/-45455",
                         "Y/02/2/-1/-60000/-54545", "N/01/1/-1/-50000/-45455", "N/01/2/-1/-60000/-54545",
                         "N/02/1/1/50000/45455", "N/02/2/1/60000/54545"}));
  // Exactly two season-ticket reversals.
  EXPECT_EQ(rows("KG210MS", "SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, IPGUM_TOT, SALE_AMT", "SALE_YN, PAY_SEQ"),
            (QStringList{"C/110/1/50000/50000/110000", "C/110/2/60000/60000/110000",
                         "N/110/1/-50000/-50000/-110000", "N/110/2/-60000/-60000/-110000"}));
  // The reversal copy negates unit price, quantity and amounts but keeps the ID number, the ticket
  // number and the equipment. PRINT_YN starts again at 'N' in the copy, and the cancel date stands
  // in both rows.
  EXPECT_EQ(rows("KG220MS",
                 "USE_YN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, PRINT_YN, CANCEL_DATE, "
                 "FN_ZA010MS_04(ID_NO), SEASON_TICKET_NO, EQUIPMENT, U_EMP_NO",
                 "USE_YN"),
            (QStringList{"C/600000/1/110000/110000/Y/20261214/8501012/6126000001/2/E100",
                         "N/-600000/-1/-110000/-110000/N/20261214/8501012/6126000001/2/E100"}));
  // The count takes in the cancelled row and its reversal, so it is 2 after a cancellation, not 0.
  EXPECT_EQ(ReceptionRowCount(tdb->db(), "2026", "00007"), 2);
}

// Covers the two cancellations without a cash receipt: a card approval, which is voided under its
// original number, and a free registration, which has no POS rows at all.
TEST_P(SalesPosting, ReversalOfACardPaymentAndOfAFreeRegistration) {
  ZELU_REQUIRE_DB(*tdb);
  addReception();
  DepositPosting d = deposit("10", 0);
  d.cardLines = {cardLine(110000, "30000001", 3)};
  PostDeposit(tdb->db(), d);
  const QList<LiveCardApproval> cards = LiveCardApprovals(tdb->db(), d.bill);
  ASSERT_EQ(cards.size(), 1);
  ReverseCardPayment(tdb->db(), d.bill, cards[0]);
  EXPECT_TRUE(LiveCardApprovals(tdb->db(), d.bill).isEmpty());
  ReverseRemainingPaymentLines(tdb->db(), d.bill);  // the card's lines are reversed already
  ReverseSaleLines(tdb->db(), d.bill);
  ReverseSeasonPayments(tdb->db(), "2026", "00007");
  ReverseReception(tdb->db(), "2026", "00007", "20261214");

  // The void repeats the original approval number and date, also in the ORG columns, and is marked
  // VOID. ReverseCardPayment takes no new approval number, whereas a cash-receipt reversal is
  // given its own. Card number and installments are carried over.
  EXPECT_EQ(rows("IA030MS",
                 "SALE_YN, AGREE_YN, SALE_AMT, AGREE_NO, AGREE_DATE, ORG_AGREE_NO, ORG_AGREE_DATE, CARD_REMARKS, "
                 "HALBU_MONTH, FN_ZA010MS_04(CARD_NO), NORMAL_AGREE_YN, MESSAGE",
                 "SALE_YN DESC"),
            (QStringList{QStringLiteral("Y/Y/110000/30000001/20261214////3/941012******1234/Y/정상승인"),
                         "N/N/-110000/30000001/20261214/30000001/20261214/VOID/3/941012******1234/Y/"}));
  EXPECT_EQ(rows("IA020MS", "SALE_YN, POS_NO, PAY_CODE, SALE_AMT", "SALE_YN DESC, POS_NO"),
            (QStringList{"Y/01/120/110000", "Y/02/401/-110000", "N/01/120/-110000", "N/02/401/110000"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA010MS WHERE SALE_YN = 'N'"), "2");
  EXPECT_EQ(rows("KG210MS", "SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT", "SALE_YN"),
            (QStringList{"C/120/1/110000", "N/120/1/-110000"}));

  // A free registration: its one '000' row and the reception.
  for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "KG210MS", "KG220MS"})
    SqlQuery(tdb->db()).run(QStringLiteral("DELETE FROM %1").arg(t));
  addReception();
  // Reuses the season year, accept number and names of the card deposit, so the same keys find the
  // free row. No money is set on it, only the unit price.
  SeasonPayment free = d.payment;
  free.payCode = kPayFree;
  free.paySeq = 0;
  free.unitAmt = 600000;
  WriteSeasonPayment(tdb->db(), free);
  EXPECT_TRUE(LiveCashReceipts(tdb->db(), d.bill).isEmpty());
  // There are no POS rows under this bill now, so this call and the next find nothing to reverse
  // and must add nothing, as the final count of IA020MS confirms.
  ReverseRemainingPaymentLines(tdb->db(), d.bill);
  ReverseSaleLines(tdb->db(), d.bill);
  ReverseSeasonPayments(tdb->db(), "2026", "00007");
  ReverseReception(tdb->db(), "2026", "00007", "20261214");
  // The free row was written with sequence 0, but its reversal carries sequence 1. Paid rows keep
  // their sequence when reversed, so a reversal cannot be matched to its original by sequence in
  // every case.
  EXPECT_EQ(rows("KG210MS", "SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, IPGUM_AMT", "SALE_YN"),
            (QStringList{"C/000/0/600000/0", "N/000/1/-600000/0"}));
  EXPECT_EQ(rows("KG220MS", "USE_YN", "USE_YN"), (QStringList{"C", "N"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA020MS"), "0");
}

// What every table the writers touch holds: a refused write must leave it as it was.
QString SalesPostingSnapshot(zelu::db::DbConnection& db) {
  QStringList parts;
  // Row counts are enough to notice an added POS row, as reversals there leave the originals in
  // place.
  for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS"})
    parts << zelu::test::RowsAsText(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).join(',');
  // Season-ticket rows are listed by key and cancel date, because closing one changes its SALE_YN
  // and CANCEL_DATE, which a count could miss. A dash stands for a null date.
  parts << zelu::test::RowsAsText(db, "SELECT SALE_YN, PAY_CODE, PAY_SEQ, COALESCE(CANCEL_DATE, '-') FROM KG210MS "
                                      "ORDER BY SALE_YN, PAY_CODE, PAY_SEQ")
               .join(',');
  return parts.join(" | ");
}

// Runs the writes in one transaction as a save does: the refusal they throw, or empty once
// committed.
QString RefusalInTransaction(zelu::db::DbConnection& db, const std::function<void()>& writes) {
  // The transaction lives inside the try block, so a refusal leaves its scope before commit and
  // before the handler returns the message. The caller's next snapshot is thus taken after the
  // transaction has ended. Other exceptions are not caught and fail the test.
  try {
    zelu::db::DbTransaction tx(db);
    writes();
    tx.commit();
  } catch (const zelu::db::ProcRefusal& e) {
    return e.message();
  }
  return {};
}

// Every writer refuses a row dated on a closed sale day or on no calendar day, in its own
// transaction, before it writes anything: the POS rows by the bill's date, the KG210MS rows by
// their accept and cancel dates. The refusal names the date and, for a closed day, the
// re-closing request.
TEST_P(SalesPosting, EveryWriterRefusesAClosedDayAndANonDay) {
  ZELU_REQUIRE_DB(*tdb);
  zelu::db::DbConnection& db = tdb->db();
  const auto billOn = [](const QString& day) {
    PosBill b;
    b.saleDate = day;
    b.billNo = "00007";
    return b;
  };
  // Parsed once from the helper's text and shared by the approval writers; the result is
  // dereferenced directly because cardLine yields a complete line.
  const TPaymentLine card = *TPaymentLine::parse(cardLine(110000));
  const auto paymentOn = [this](const QString& acceptDate, const QString& cancelDate) {
    SeasonPayment p = deposit("10", 0).payment;
    p.payCode = kPayCard;
    p.paySeq = 1;
    p.acceptDate = acceptDate;
    p.cancelDate = cancelDate;
    return p;
  };
  // Pairs a writer with the one thing that varies, the day. The lambdas capture the local helpers
  // by reference, so they may only run inside this test.
  struct Writer {
    const char* name;
    std::function<void(const QString& day)> write;
  };
  const Writer writers[] = {
      {"sale line", [&](const QString& d) { WriteSaleLine(db, billOn(d), 1, SaleItem{}, 600000, 110000); }},
      {"payment line", [&](const QString& d) { WritePaymentLine(db, billOn(d), 1, kPayCard, 110000); }},
      {"cash receipt", [&](const QString& d) { WriteCashReceiptApproval(db, billOn(d), 1, card); }},
      {"card approval", [&](const QString& d) { WriteCardApproval(db, billOn(d), 1, card, true); }},
      {"deposit", [&](const QString& d) {
         DepositPosting p = deposit("10", 50000);
         p.bill.saleDate = p.payment.acceptDate = d;
         p.cardLines = {cardLine(60000)};
         PostDeposit(db, p);
       }},
      {"deposit on an open bill, its row on the day", [&](const QString& d) {
         DepositPosting p = deposit("10", 50000);
         // The bill keeps its own date of 20261214. For the days that are not in the calendar,
         // that date is open, so the refusal can only come from the accept date of the
         // season-ticket row.
         p.payment.acceptDate = d;
         PostDeposit(db, p);
       }},
      {"season-ticket row", [&](const QString& d) { WriteSeasonPayment(db, paymentOn(d, {})); }},
      {"season-ticket row cancelled on the day", [&](const QString& d) {
         // The accept date is an open day here, which leaves the cancel date as the only reason to
         // refuse.
         WriteSeasonPayment(db, paymentOn("20261212", d));
       }},
  };
  struct Day {
    const char* name;
    QString day;
    bool closed;
    QString refusal;
  };
  const QString closedText = kClosedDayText + QStringLiteral(" (마감일자 2026-12-14)\r") +
                             QStringLiteral("일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.");
  // Only the first entry needs a closing row in KE010MS. The others must be refused without one:
  // month 13 and 30 February have eight digits but no place in the calendar, and the last is too
  // short to be a date.
  const Day days[] = {{"closed", "20261214", true, closedText},
                      {"month 13", "20261345", false, QStringLiteral("날짜가 아닙니다 (20261345).")},
                      {"30 February", "20260230", false, QStringLiteral("날짜가 아닙니다 (20260230).")},
                      {"a year only", "2026", false, QStringLiteral("날짜가 아닙니다 (2026).")}};
  for (const Writer& w : writers) {
    for (const Day& d : days) {
      SCOPED_TRACE(std::string(w.name) + ", " + d.name);
      // KE010MS is emptied as well, so the closing set for one day does not decide the result of
      // the next.
      for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS", "KE010MS"})
        SqlQuery(db).run(QStringLiteral("DELETE FROM %1").arg(t));
      if (d.closed) SqlQuery(db).run("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')");
      const QString before = SalesPostingSnapshot(db);
      const QString refusal = RefusalInTransaction(db, [&] { w.write(d.day); });
      // The comparison is on the end of the message, so a writer may put words before the text
      // about the date. A write that is not refused gives an empty string and fails here.
      EXPECT_TRUE(refusal.endsWith(d.refusal)) << refusal.toStdString();
      EXPECT_EQ(SalesPostingSnapshot(db), before);
    }
    // The same write on an open calendar day goes through.
    SqlQuery(db).run("DELETE FROM KE010MS");
    zelu::db::DbTransaction tx(db);
    EXPECT_NO_THROW(w.write("20261214")) << w.name;
  }
}

// Paid on 14 December, then the day is closed: no reversal of the bill or of its season-ticket
// rows is written (their copies would be dated on the closed day), and the cancel's own question
// says so before anything goes to the card network.
TEST_P(SalesPosting, NoReversalLandsOnAClosedDay) {
  ZELU_REQUIRE_DB(*tdb);
  zelu::db::DbConnection& db = tdb->db();
  struct Reversal {
    const char* name;
    std::function<void(const PosBill&)> write;
  };
  const Reversal reversals[] = {
      {"cash receipt", [&](const PosBill& b) {
         // The live receipt is looked up inside the lambda, once for the refused attempt and again
         // after reopening. value(0) gives a default entry if the list is empty, and the final
         // check for a changed snapshot would then expose a reversal that wrote nothing.
         ReverseCashReceiptPayment(db, b, "2026", LiveCashReceipts(db, b).value(0), "50000001", "20261214");
       }},
      {"card", [&](const PosBill& b) { ReverseCardPayment(db, b, LiveCardApprovals(db, b).value(0)); }},
      {"payment lines", [&](const PosBill& b) { ReverseRemainingPaymentLines(db, b); }},
      {"sale lines", [&](const PosBill& b) { ReverseSaleLines(db, b); }},
      {"season-ticket rows", [&](const PosBill&) { ReverseSeasonPayments(db, "2026", "00007"); }},
      {"one season-ticket row", [&](const PosBill&) { ReverseSeasonPayment(db, "2026", "00007", kPayCard, 2); }},
      {"unreversed season-ticket rows", [&](const PosBill&) { ReverseUnreversedSeasonPayments(db, "2026", "00007"); }},
      {"rows closed on the day", [&](const PosBill&) { CloseSeasonPayments(db, "2026", "00007", "20261214"); }},
  };
  for (const Reversal& r : reversals) {
    SCOPED_TRACE(r.name);
    for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS", "KE010MS"})
      SqlQuery(db).run(QStringLiteral("DELETE FROM %1").arg(t));
    DepositPosting d = deposit("10", 50000);
    d.cashReceiptLines = {receiptLine(50000, "01012345678", 0, "40000001")};
    d.cardLines = {cardLine(60000)};
    PostDeposit(db, d);
    // The day is closed only after the deposit is posted; the other way round PostDeposit itself
    // would be refused and there would be nothing to reverse.
    SqlQuery(db).run("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')");
    EXPECT_TRUE(ReversalDayRefusal(db, "2026", "00007", d.bill).startsWith(kClosedDayText));
    // Without a bill the question has only the season-ticket rows to go by, and their dates alone
    // must be enough to refuse. It answers with a text instead of throwing, and the text is empty
    // when the day is open.
    EXPECT_TRUE(ReversalDayRefusal(db, "2026", "00007", std::nullopt).startsWith(kClosedDayText));
    const QString before = SalesPostingSnapshot(db);
    const QString refusal = RefusalInTransaction(db, [&] { r.write(d.bill); });
    EXPECT_TRUE(refusal.startsWith(kClosedDayText)) << refusal.toStdString();
    EXPECT_EQ(SalesPostingSnapshot(db), before);

    // Reopened by the re-closing request: the same reversal is written.
    SqlQuery(db).run("DELETE FROM KE010MS");
    EXPECT_EQ(ReversalDayRefusal(db, "2026", "00007", d.bill), "");
    zelu::db::DbTransaction tx(db);
    r.write(d.bill);
    tx.commit();
    // Shows that the earlier refusal was due to the closing alone: the same reversal with the same
    // arguments now changes the tables.
    EXPECT_NE(SalesPostingSnapshot(db), before);
  }
}

// The web batch writes many rows through one writer: each day is checked, a closed one refused
// whichever row brings it.
TEST_P(SalesPosting, ABatchWriterRefusesTheRowOfAClosedDay) {
  ZELU_REQUIRE_DB(*tdb);
  zelu::db::DbConnection& db = tdb->db();
  SqlQuery(db).run("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261213', 'Y')");
  zelu::db::DbTransaction tx(db);
  SeasonPaymentWriter writer(db);
  SeasonPayment p = deposit("10", 0).payment;
  p.payCode = kPayCash;
  // The open day comes twice before the closed one, so a writer that remembers a day it has
  // checked must still look up the next different day.
  for (const char* day : {"20261214", "20261214", "20261213"}) {
    // Each row needs its own sequence, as the other key fields stay the same.
    ++p.paySeq;
    p.acceptDate = day;
    if (p.acceptDate == QLatin1String("20261213"))
      EXPECT_THROW(writer.write(p), zelu::db::ProcRefusal);
    else
      writer.write(p);
  }
  // The count runs on the same connection, so it sees the two uncommitted rows. The refusal of the
  // third has not removed them; whether to keep them is up to the owner of the transaction.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS"), "2");
}

// Runs each SalesPosting test once on SQLite and once on PostgreSQL, with the backend's name in
// the test name. SQL added to these tests must therefore be valid on both. SalesAmounts is a plain
// test and runs once, without a database.
INSTANTIATE_TEST_SUITE_P(Backends, SalesPosting, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
