// A season ticket cancelled against a fee: the fee sale's rows by sales method and payments,
// the reversal of the reception, the bill numbers of one business date, on both backends.
#include <gtest/gtest.h>

#include <functional>

#include "payment/paymentline.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/money/feecancel.h"
#include "seasonticket/posting/depositslips.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/zzc000.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/seasonticket/common/paidcancellation.h"
#include "tests/support/testdb.h"

using seasondeposit::CancellationInput;
using seasondeposit::MessageKind;
using zelu::db::SqlQuery;
using zelu::test::CancellationCard;
using zelu::test::FlatFeeCancelRules;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

TPaymentLine receipt(qint64 amount, int kind) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = "01012345678";
  l.Installments = kind;
  l.TrackData = "01012345678";
  l.ApprovalDate = "20261214";
  l.ApprovalNo = "40000001";
  return l;
}

class FeeCancel : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    tdb = std::make_unique<TestDatabase>(GetParam());
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    LoginEmpNo = "E100";
    LocalIP = "10.1.2.3";
    exec(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('M1', '회원')"));
  }
  void TearDown() override { zelu::AppClock::reset(); }

  void exec(const QString& sql, const QVariantMap& values = {}) { SqlQuery(tdb->db()).run(sql, values); }
  QStringList rows(const QString& sql) { return zelu::test::RowsAsText(tdb->db(), sql); }
  QString scalar(const QString& sql) { return rows(sql).value(0); }

  // The shown reception of season 2025 of member M1 ("회원") from web application W7, sold at
  // 300,000 for 270,000, with its card.
  void addReception(const QString& acceptNo = "00042") {
    exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_UNIT_AMT, "
         "SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, PRINT_YN, PRINT_DATE, RF_NUMBER, MEMBER_NO, "
         "AFRESERVENO) VALUES ('2025', :A, 'Y', '20251101', :N, 300000, 1, 270000, 270000, :T, 'Y', '20251102', :R, "
         "'M1', 'W7')",
         {{"A", acceptNo}, {"N", QStringLiteral("김취소")}, {"T", "61250" + acceptNo}, {"R", "RF" + acceptNo}});
    exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, USE_YN) VALUES (:R, :T, 1, 'Y')",
         {{"R", "RF" + acceptNo}, {"T", "61250" + acceptNo}});
  }
  CancellationInput input(const QString& method, qint64 cash, const QString& acceptNo = "00042",
                          const QString& bill = "00077") {
    CancellationInput in;
    in.rules = &FlatFeeCancelRules();
    in.fee = 20000;
    in.memberName = QStringLiteral("회원");
    changecode::ChangeInput& r = in.reception;
    r.seasonYear = "2025";
    r.acceptNo = acceptNo;
    r.rowUseYn = "Y";
    r.seasonTicketNo = "61250" + acceptNo;
    r.rfNumber = "RF" + acceptNo;
    r.changeName = QStringLiteral("양도");
    r.acceptDate = "20261214";
    r.applicantName = QStringLiteral("김취소");
    r.memberNo = "M1";
    r.chasu = "30";
    r.memGubun = "10";
    r.unitAmt = 300000;
    r.saleAmt = 270000;
    r.internetYn = "N";
    r.internetNo = "W7";
    r.remarks = QStringLiteral("비고");
    r.remarks1 = QStringLiteral("영업");
    r.orgAcceptNo = acceptNo;
    r.shown = zelu::test::ReadAsShown(tdb->db(), r);
    in.paid.acceptNo = bill;
    zelu::test::ReserveBill(tdb->db(), "2025", bill);
    in.paid.reception.seasonYear = "2025";
    in.paid.reception.acceptDate = r.acceptDate;
    in.paid.salesMethod = method;
    in.paid.item.menuCode = "601030100";
    in.paid.cashTotal = cash;
    return in;
  }
  seasondeposit::DepositResult save(const CancellationInput& in) {
    seasondeposit::DepositHooks hooks;
    hooks.cancel = [this](const seasondeposit::DepositInput&) {
      ++giveBacks;
      return seasondeposit::CancelOutcome{};
    };
    return seasondeposit::SaveCancellation(tdb->db(), in, hooks);
  }
  // The save refuses: not saved, the money given back once, the first message says why.
  void expectRefused(const CancellationInput& in, const QString& why, const char* what) {
    giveBacks = 0;
    const auto result = save(in);
    EXPECT_FALSE(result.saved) << what;
    EXPECT_EQ(giveBacks, 1) << what;
    ASSERT_FALSE(result.messages.isEmpty()) << what;
    EXPECT_TRUE(result.messages[0].text.contains(why)) << what << ": " << result.messages[0].text.toStdString();
  }
  // The fee sale as rows of each table.
  QString posted() {
    QStringList parts;
    parts << rows("SELECT POS_NO, BILL_SEQ, UNIT_AMT, SALE_QTY, SALE_AMT, NET_AMT, VAT_AMT FROM IA010MS "
                  "ORDER BY POS_NO, BILL_SEQ").join(", ");
    parts << rows("SELECT POS_NO, PAY_CODE, PAY_SEQ, SALE_AMT FROM IA020MS ORDER BY POS_NO, PAY_SEQ").join(", ");
    parts << rows("SELECT PAY_SEQ, SALE_AMT, NORMAL_AGREE_YN, CARD_COMPANY_CODE, CARD_COMPANY_NAME FROM IA030MS "
                  "ORDER BY PAY_SEQ").join(", ");
    parts << rows("SELECT PAY_SEQ, AGREE_AMT, INDIVIDUAL_YN FROM IA035MS ORDER BY PAY_SEQ").join(", ");
    parts << rows("SELECT PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, CHANGE_FEE, IPGUM_TOT FROM KG210MS "
                  "WHERE SALE_YN = 'N' ORDER BY PAY_SEQ").join(", ");
    return parts.join(" | ");
  }

  std::unique_ptr<TestDatabase> tdb;
  int giveBacks = 0;
};

// Every case takes the reception's 270,000 in full, split as the payment dialog may take it.
TEST_P(FeeCancel, FeeSaleRowsBySalesMethodAndPayments) {
  struct Case {
    const char* name;
    QString method;
    qint64 cash;
    QList<TPaymentLine> receipts, cards, terminals;
    QString rows;
  };
  const QString kg1 = "-300000/-270000/-270000/20000/-270000";  // the first fee row
  const QString kgN = "0/0/0/0/0";                               // any other: every sum counts it once
  const Case cases[] = {
      {"cash, method 10", "10", 270000, {}, {}, {},
       "01/1/300000/1/270000/245455/24545, 02/1/-300000/-1/-270000/-245455/-24545 | 01/110/1/270000, "
       "02/401/1/-270000 |  |  | 110/1/" + kg1},
      {"cash, method 20, then a card", "20", 260000, {}, {CancellationCard(10000)}, {},
       "01/2/300000/1/10000/9091/909, 02/2/-300000/-1/-10000/-9091/-909 | 01/120/2/10000, 02/401/2/-10000 | "
       "2/10000/Y/01/비씨카드 |  | 115/1/" + kg1 + ", 120/2/" + kgN},
      {"a card, another method", "30", 0, {}, {CancellationCard(270000)}, {},
       "01/1/300000/1/270000/245455/24545, 02/1/-300000/-1/-270000/-245455/-24545 | 01/120/1/270000, "
       "02/401/1/-270000 | 1/270000/Y/01/비씨카드 |  | 120/1/" + kg1},
      {"a terminal payment", "10", 0, {}, {}, {CancellationCard(270000, "T1", "04", QStringLiteral("삼성카드"))},
       "01/1/270000/1/270000/245455/24545, 02/1/-270000/-1/-270000/-245455/-24545 | 01/120/1/270000, "
       "02/401/1/-270000 | 1/270000/N/04/삼성카드 |  | 120/1/" + kg1},
      {"one business-proof receipt", "10", 270000, {receipt(50000, 1)}, {}, {},
       "01/1/300000/1/220000/200000/20000, 01/2/300000/1/50000/45455/4545, 02/1/-300000/-1/-220000/-200000/-20000, "
       "02/2/-300000/-1/-50000/-45455/-4545 | 01/110/1/220000, 01/110/2/50000, 02/401/1/-220000, 02/401/2/-50000 |  | "
       "2/50000/N | 110/1/" + kg1 + ", 110/2/" + kgN},
      {"cash and a card", "10", 170000, {}, {CancellationCard(100000)}, {},
       "01/1/300000/1/170000/154545/15455, 01/2/300000/1/100000/90909/9091, 02/1/-300000/-1/-170000/-154545/-15455, "
       "02/2/-300000/-1/-100000/-90909/-9091 | 01/110/1/170000, 01/120/2/100000, 02/401/1/-170000, "
       "02/401/2/-100000 | 2/100000/Y/01/비씨카드 |  | 110/1/" + kg1 + ", 120/2/" + kgN},
      {"cash of 10,001 and a card", "10", 10001, {}, {CancellationCard(259999)}, {},
       "01/1/300000/1/10001/9092/909, 01/2/300000/1/259999/236363/23636, 02/1/-300000/-1/-10001/-9092/-909, "
       "02/2/-300000/-1/-259999/-236363/-23636 | 01/110/1/10001, 01/120/2/259999, 02/401/1/-10001, 02/401/2/-259999 | "
       "2/259999/Y/01/비씨카드 |  | 110/1/" + kg1 + ", 120/2/" + kgN},
  };
  for (const Case& c : cases) {
    for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS", "KG220MS", "BB020MS"})
      exec(QStringLiteral("DELETE FROM ") + t);
    addReception();
    CancellationInput in = input(c.method, c.cash);
    in.paid.cashReceipts = c.receipts;
    in.paid.cards = c.cards;
    in.paid.terminals = c.terminals;
    const auto result = save(in);
    ASSERT_TRUE(result.saved) << c.name << ": " << result.messages.value(0).text.toStdString();
    EXPECT_EQ(posted(), c.rows) << c.name;
    EXPECT_EQ(scalar("SELECT SUM(UNIT_AMT) || '/' || SUM(SALE_AMT) || '/' || SUM(IPGUM_AMT) || '/' || SUM(CHANGE_FEE) "
                     "|| '/' || SUM(IPGUM_TOT) FROM KG210MS WHERE SALE_YN = 'N'"),
              kg1)
        << c.name;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA010MS WHERE SALE_DATE <> '20261214' OR UPJANG_CODE <> '5057' OR "
                     "BILL_NO <> '00077'"),
              "0");
  }
}

// What another program hands the cancellation besides the clerk's choices is the cancellation's
// own: the fee is 20,000, the menu and its five items are the ones the reception's codes name,
// and the bill number is one a desk reserved today for the season. Another fee or bill is
// refused with nothing written; another menu code, or items other or none, are not used.
TEST_P(FeeCancel, TheFeeTheMenuAndTheBillNumberAreTheCancellationsOwn) {
  struct Case {
    const char* name;
    std::function<void(CancellationInput&)> change;
    QString refusal;  // "" when saved
  };
  const Case cases[] = {
      {"a fee of 19,999", [](CancellationInput& in) { in.fee = 19999; }, QStringLiteral("수수료는 20000원")},
      {"no fee", [](CancellationInput& in) { in.fee = 0; }, QStringLiteral("수수료는 20000원")},
      {"a bill number no desk reserved", [](CancellationInput& in) { in.paid.acceptNo = "00078"; },
       QStringLiteral("영수증번호 00078")},
      {"a bill number reserved for another season",
       [this](CancellationInput& in) {
         zelu::test::ReserveBill(tdb->db(), "2026", "00079");
         in.paid.acceptNo = "00079";
       },
       QStringLiteral("영수증번호 00079")},
      {"another menu code", [](CancellationInput& in) { in.paid.item.menuCode = "991030100"; }, QString()},
      {"no menu items", [](CancellationInput& in) { for (QString& item : in.paid.item.menuItems) item.clear(); },
       QString()},
      {"other menu items", [](CancellationInput& in) { for (QString& item : in.paid.item.menuItems) item = "99"; },
       QString()},
  };
  for (const Case& c : cases) {
    for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS", "KG220MS", "BB020MS"})
      exec(QStringLiteral("DELETE FROM ") + t);
    addReception();
    exec("UPDATE KG220MS SET MEM_GUBUN = '60', RATE_GUBUN = '10', CHASU = '30', DAESO_GUBUN = '1', YEAR_CHASU = '0', "
         "APP_GUBUN = '10'");
    CancellationInput in = input("10", 270000);
    // The screen's items: the shown reception's codes.
    const char* const shown[] = {"60", "10", "30", "1", "10"};
    for (int i = 0; i < 5; ++i) in.paid.item.menuItems[i] = QString::fromLatin1(shown[i]);
    c.change(in);
    if (!c.refusal.isEmpty()) {
      expectRefused(in, c.refusal, c.name);
      EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA010MS"), "0") << c.name;
      EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS"), "0") << c.name;
      EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS"), "1") << c.name;
      continue;
    }
    const auto result = save(in);
    ASSERT_TRUE(result.saved) << c.name << ": " << result.messages.value(0).text.toStdString();
    EXPECT_EQ(rows("SELECT DISTINCT MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, MENU_ITEM5 FROM IA010MS "
                   "WHERE POS_NO = '01'"),
              QStringList{"601030100/60/10/30/1/10"})
        << c.name;
    EXPECT_EQ(scalar("SELECT SUM(CHANGE_FEE) FROM KG210MS WHERE SALE_YN = 'N'"), "20000") << c.name;
  }
}

// The second of three cards does not parse: the others are numbered 1 and 2, and its box
// comes once, after the commit, before the success message.
TEST_P(FeeCancel, AnUnreadableLineTakesNoNumberAndIsReportedAfterTheCommit) {
  addReception();
  CancellationInput in = input("10", 0);
  in.paid.cards = seasondeposit::ReadPaymentLines(
      {CancellationCard(100000, "A1").text(), "100000|9410|x", CancellationCard(170000, "A3").text()}, in.paid.unreadableLines);
  const auto result = save(in);
  ASSERT_TRUE(result.saved);
  EXPECT_EQ(rows("SELECT PAY_SEQ, AGREE_NO FROM IA030MS ORDER BY PAY_SEQ"), (QStringList{"1/A1", "2/A3"}));
  ASSERT_EQ(result.messages.size(), 2);
  EXPECT_EQ(result.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(result.messages[0].text, kPaymentLineFormatError);
  EXPECT_EQ(result.messages[1].text, QStringLiteral("정상적으로 처리 하였습니다."));
}

// The reception reversed on the business date of the program clock, whatever date the clerk
// set (it stays the reversing row's CONFIRM_DATE): the reversing row, the closed row, every
// open line, the card; the fee rows stay as written.
TEST_P(FeeCancel, TheReceptionIsReversedOnTheBusinessDate) {
  addReception();
  for (const auto& [code, seq] : {std::pair{"120", 2}, {"110", 1}, {"120", 1}})
    exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, ACCEPT_DATE) "
         "VALUES ('2025', '00042', 'Y', :C, :S, 90000, '20251101')",
         {{"C", QString::fromLatin1(code)}, {"S", seq}});
  // The reversing row copies the stored reception as the screen shows it.
  exec("UPDATE KG220MS SET GROUP_NO = 'G1', ACCEPT_DATE = '20261213', MEMBER_NO = 'M1', "
       "ID_NO = FN_ZA010MS_03('8501011'), TEL_NO = FN_ZA010MS_03('010-1234-5678'), EMAIL = FN_ZA010MS_03('a@b.kr'), "
       "ZIP_CODE = '123456', DAESO_GUBUN = '1', CHASU = '30', MEM_GUBUN = '10', RATE_GUBUN = '10', APP_GUBUN = '20', "
       "ACCEPT_GUBUN = '11', ISSUE_GUBUN = '12', YEAR_CHASU = '2', D_NAME = :CLUB, SEX = '1', AFRESERVENO = 'W7', "
       "INTERNET_YN = 'N', ORG_ACCEPT_NO = '00042'",
       {{"CLUB", QStringLiteral("클럽")}});
  CancellationInput in = input("10", 270000);
  in.reception.acceptDate = in.paid.reception.acceptDate = "20261213";
  in.reception.groupNo = "G1";
  in.reception.idNo = "8501011";
  in.reception.telNo = "010-1234-5678";
  in.reception.yearChasu = "2";
  in.reception.clubName = QStringLiteral("클럽");
  in.reception.sex = "1";
  in.reception.email = "a@b.kr";
  in.reception.zipCode = "123456";
  in.reception.daeso = "1";
  in.reception.rateGubun = "10";
  in.reception.appGubun = "20";
  in.reception.acceptGubun = "11";
  in.reception.issueGubun = "12";
  ASSERT_TRUE(save(in).saved);

  const QStringList columns = {
      "SEASON_YEAR", "ACCEPT_NO", "USE_YN", "GROUP_NO", "ACCEPT_DATE", "MEMBER_NO", "APPLICANT_NAME",
      "FN_ZA010MS_04(ID_NO)", "FN_ZA010MS_04(TEL_NO)", "FN_ZA010MS_04(EMAIL)", "ZIP_CODE", "DAESO_GUBUN", "CHASU",
      "MEM_GUBUN", "RATE_GUBUN", "APP_GUBUN", "ACCEPT_GUBUN", "ISSUE_GUBUN", "SEASON_UNIT_AMT", "SALE_QTY",
      "SEASON_SALE_AMT", "SEASON_TICKET_AMT", "SEASON_TICKET_NO", "CONFIRM_DATE", "FROM_DATE", "TO_DATE",
      "YEAR_CHASU", "D_NAME", "SEX", "AFRESERVENO", "INTERNET_YN", "REMARKS", "ORG_ACCEPT_NO", "PRINT_YN",
      "PRINT_DATE", "CANCEL_DATE", "RF_NUMBER", "NOTICE1", "NOTICE2", "I_EMP_NO", "I_IP", "U_EMP_NO", "U_IP",
      "CASE WHEN I_DATE IS NULL OR U_DATE IS NULL THEN '-' ELSE 'dated' END", "COALESCE(LENGTH(PICTURE), 0)"};
  const QString reversing = scalar("SELECT " + columns.join(", ") + " FROM KG220MS WHERE USE_YN = 'N'");
  EXPECT_EQ(reversing.toStdString(),
            QStringLiteral("2025/00042/N/G1/20261214/M1/김취소/8501011/010-1234-5678/a@b.kr/123456/1/30/10/10/20/11/12/"
                           "-300000/-1/-270000/-270000/6125000042/20261213///2/클럽/1/W7/N/비고/00042/N/20261214/"
                           "20261214/RF00042//영업/E100/10.1.2.3/E100/10.1.2.3/dated/0")
                .toStdString());
  EXPECT_EQ(scalar("SELECT USE_YN || PRINT_YN || COALESCE(CANCEL_DATE, '-') FROM KG220MS WHERE USE_YN <> 'N'"), "CN-");
  EXPECT_EQ(rows("SELECT PAY_CODE, PAY_SEQ, SALE_YN, CANCEL_DATE FROM KG210MS ORDER BY SALE_YN, PAY_CODE, PAY_SEQ"),
            (QStringList{"110/1/C/20261214", "120/1/C/20261214", "120/2/C/20261214", "110/1/N/20261214"}));
  EXPECT_EQ(scalar("SELECT SALE_DATE FROM IA010MS WHERE POS_NO = '01'"), "20261214");
  EXPECT_EQ(scalar("SELECT USE_YN || REASON FROM BB020MS"), QStringLiteral("N양도"));
}

// Money taken today is booked today: a reception of 2025-11-01 whose date the clerk left as
// shown posts its fee on the clock's 2026-12-14; a closed sale day refuses the posting, keeps
// nothing and gives the money back.
TEST_P(FeeCancel, TheFeeIsBookedOnTheBusinessDateAndNeverInAClosedDay) {
  struct Case {
    const char* label;
    QString closeYn;  // KE010MS of 2026-12-14; empty: no row
    bool saved;
  };
  for (const Case& c : {Case{"open day", "", true}, Case{"day closed", "Y", false}, Case{"a closing row whatever its flag", "N", false}}) {
    for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS", "KG220MS", "BB020MS", "KE010MS"})
      exec(QStringLiteral("DELETE FROM ") + t);
    giveBacks = 0;
    addReception();
    if (!c.closeYn.isEmpty()) exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', :Y)", {{"Y", c.closeYn}});
    CancellationInput in = input("10", 270000);
    in.reception.acceptDate = in.paid.reception.acceptDate = "20251101";  // as the record display showed it
    const auto result = save(in);
    EXPECT_EQ(result.saved, c.saved) << c.label;
    if (!c.saved) {
      EXPECT_EQ(giveBacks, 1) << c.label;
      EXPECT_TRUE(result.messages.value(0).text.contains(QStringLiteral("(마감일자 2026-12-14)")))
          << result.messages.value(0).text.toStdString();
      EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA010MS"), "0") << c.label;
      EXPECT_EQ(scalar("SELECT USE_YN FROM KG220MS"), "Y") << c.label;
      continue;
    }
    EXPECT_EQ(rows("SELECT DISTINCT SALE_DATE FROM IA010MS"), QStringList{"20261214"}) << c.label;
    EXPECT_EQ(rows("SELECT DISTINCT SALE_DATE FROM IA020MS"), QStringList{"20261214"}) << c.label;
    EXPECT_EQ(rows("SELECT ACCEPT_DATE || '/' || CANCEL_DATE FROM KG210MS WHERE SALE_YN = 'N'"),
              QStringList{"20261214/20261214"})
        << c.label;
  }
}

// The refunded ticket's card is invalid afterwards whatever state it had, also one whose
// state differs from the reception's.
TEST_P(FeeCancel, TheRefundedTicketsCardIsInvalidWhateverItsState) {
  for (const char* before : {"Y", "L", "N"}) {
    for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS", "KG220MS", "BB020MS"})
      exec(QStringLiteral("DELETE FROM ") + t);
    addReception();
    exec("UPDATE BB020MS SET USE_YN = :U", {{"U", QString::fromLatin1(before)}});
    ASSERT_TRUE(save(input("10", 270000)).saved) << before;
    EXPECT_EQ(scalar("SELECT USE_YN FROM BB020MS"), "N") << before;
  }
}

// A shown row closed meanwhile by another desk: nothing of the fee is kept and the money is
// given back.
TEST_P(FeeCancel, ARowClosedMeanwhileKeepsNothing) {
  addReception();
  CancellationInput in = input("10", 0);
  in.paid.cards = {CancellationCard(270000)};
  EXPECT_TRUE(changecode::CheckCancellable(tdb->db(), FlatFeeCancelRules(), in.reception).done());
  exec("UPDATE KG220MS SET USE_YN = 'C'");
  EXPECT_EQ(changecode::CheckCancellable(tdb->db(), FlatFeeCancelRules(), in.reception).message, changecode::kMsgAlreadyCancelled);
  const auto result = save(in);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(giveBacks, 1);
  ASSERT_EQ(result.messages.size(), 1);
  EXPECT_TRUE(result.messages[0].text.contains(receptionstate::kMsgCancelled)) << result.messages[0].text.toStdString();
  for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "KG210MS"})
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t), "0") << t;
}

// A cancellation its screen would not send: no money taken, plain cash under a sales method
// that does not record it (the payment dialog refuses it), or no sales method (the screen
// requires one). Refused, nothing kept, the money given back.
TEST_P(FeeCancel, ACancellationWithoutRecordedMoneyKeepsNothing) {
  const struct {
    const char *method;
    qint64 cash, card;
    QString why;
  } cases[] = {{"10", 0, 0, QStringLiteral("결제 금액이 없습니다.")},
               {"30", 270000, 0, seasonpos::PlainCashNotRecorded("30")},
               {"", 0, 270000, QStringLiteral("영업방법이(가) 없습니다.")}};
  for (const auto& c : cases) {
    addReception();
    giveBacks = 0;
    CancellationInput in = input(c.method, c.cash);
    if (c.card > 0) in.paid.cards = {CancellationCard(c.card)};
    const auto result = save(in);
    EXPECT_FALSE(result.saved) << c.method;
    EXPECT_EQ(giveBacks, 1) << c.method;
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_TRUE(result.messages[0].text.contains(c.why)) << result.messages[0].text.toStdString();
    EXPECT_EQ(scalar("SELECT USE_YN FROM KG220MS"), "Y");
    for (const char* t : {"IA010MS", "IA020MS", "KG210MS"}) EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t), "0") << t;
    for (const char* t : {"KG220MS", "BB020MS"}) exec(QStringLiteral("DELETE FROM ") + t);
  }
}

// The amounts reversed and the money asked are the stored reception's: a handed amount off the
// row (the reception's rows would no longer add up to 0), one won taken for a ticket of 270,000,
// or 300,000 taken for it is refused, keeps nothing and gives the money back; called by name as
// well. Cancelled as stored, the reception's rows add up to 0.
TEST_P(FeeCancel, TheStoredAmountsAreReversedAndTakenExactly) {
  const struct {
    const char* what;
    void (*spoil)(CancellationInput&);
    QString why;
  } cases[] = {
      {"a sale amount handed off the row", [](CancellationInput& in) { in.reception.saleAmt = 1; },
       QStringLiteral("판매금액(1)이(가) 저장된 값(270000)과 다릅니다. 다른 곳에서 변경되었을 수 있으니 다시 조회하십시오.")},
      {"a list price handed off the row", [](CancellationInput& in) { in.reception.unitAmt = 299999; },
       QStringLiteral("금액(299999)이(가) 저장된 값(300000)과 다릅니다. 다른 곳에서 변경되었을 수 있으니 다시 조회하십시오.")},
      {"one won taken", [](CancellationInput& in) { in.paid.cashTotal = 1; },
       QStringLiteral("결제 금액(1원)이 판매 금액(270,000원)보다 적습니다.")},
      {"300,000 taken", [](CancellationInput& in) { in.paid.cashTotal = 300000; },
       QStringLiteral("결제 금액(300,000원)이 판매 금액(270,000원)보다 많습니다.")},
  };
  addReception();
  const auto nothingKept = [this](const char* what) {
    EXPECT_EQ(rows("SELECT USE_YN FROM KG220MS"), QStringList{"Y"}) << what;
    for (const char* t : {"IA010MS", "IA020MS", "KG210MS"})
      EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t), "0") << what << " " << t;
  };
  for (const auto& c : cases) {
    CancellationInput in = input("10", 270000);
    c.spoil(in);
    expectRefused(in, c.why, c.what);
    nothingKept(c.what);

    // By name: the reception's key and the amounts as parameters, the row read by the writer.
    seasondeposit::RegisterCancellationWriter();
    zelu::db::ProcParams params = seasondeposit::PaymentParams(in.paid);
    for (const auto& [name, value] : {std::pair{"SEASON_YEAR", in.reception.seasonYear}, {"ACCEPT_NO", in.reception.acceptNo},
                                      {"SEASON_TICKET_NO", in.reception.seasonTicketNo}, {"RF_NUMBER", in.reception.rfNumber},
                                      {"APPLICANT_NAME", in.reception.applicantName}, {"CHANGE_FEE", QString::number(in.fee)},
                                      {"SEASON_UNIT_AMT", QString::number(in.reception.unitAmt)},
                                      {"SEASON_SALE_AMT", QString::number(in.reception.saleAmt)}})
      params.setValue(QString::fromLatin1(name), value);
    {
      zelu::db::DbTransaction tx(tdb->db());
      EXPECT_THROW(zelu::db::WriterRegistry::find("seasondeposit::SaveCancellation")(tdb->db(), params),
                   zelu::db::ProcRefusal)
          << c.what;
      tx.commit();
    }
    nothingKept(c.what);
  }
  ASSERT_TRUE(save(input("10", 270000)).saved);
  EXPECT_EQ(scalar("SELECT SUM(SEASON_UNIT_AMT) || '/' || SUM(SEASON_SALE_AMT) FROM KG220MS"), "0/0");
  EXPECT_EQ(scalar("SELECT SUM(SALE_AMT) FROM IA020MS WHERE PAY_CODE = '110'"), "270000");
}

// The fee rows copy the reception as stored, read under its lock: the member, holder, ticket,
// web application and card, and the member's name. A value handed that is not the stored one
// (another desk changed the row since it was shown, or a caller's own) is refused, nothing kept,
// the money given back; a fee beyond the cancellation's 20,000 likewise. Values not handed
// are read: a call by name with the key, the amounts and the payment only copies the row.
TEST_P(FeeCancel, TheFeeRowsCopyTheStoredReception) {
  const struct {
    const char* what;
    void (*spoil)(CancellationInput&);
    QString why;
  } cases[] = {
      {"another member", [](CancellationInput& in) { in.reception.memberNo = "M2"; }, QStringLiteral("회원번호")},
      {"another holder", [](CancellationInput& in) { in.reception.applicantName = QStringLiteral("박딴이"); },
       QStringLiteral("신청자명")},
      {"another ticket", [](CancellationInput& in) { in.reception.seasonTicketNo = "6125000099"; },
       QStringLiteral("시즌권번호")},
      {"another web application", [](CancellationInput& in) { in.reception.internetNo = "W8"; },
       QStringLiteral("인터넷접수")},
      {"another card", [](CancellationInput& in) { in.reception.rfNumber = "RF99"; }, QStringLiteral("RF번호")},
      {"another member's name", [](CancellationInput& in) { in.memberName = QStringLiteral("딴회원"); },
       QStringLiteral("회원명")},
      {"a fee beyond the cancellation's", [](CancellationInput& in) { in.fee = 20001; },
       QStringLiteral("수수료이(가) 너무 큽니다 (20001).")},
  };
  addReception();
  for (const auto& c : cases) {
    CancellationInput in = input("10", 270000);
    c.spoil(in);
    expectRefused(in, c.why, c.what);
    EXPECT_EQ(rows("SELECT USE_YN FROM KG220MS"), QStringList{"Y"}) << c.what;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS"), "0") << c.what;
  }
  const CancellationInput in = input("10", 270000);
  seasondeposit::RegisterCancellationWriter();
  zelu::db::ProcParams params = seasondeposit::PaymentParams(in.paid);
  for (const auto& [name, value] : {std::pair{"SEASON_YEAR", in.reception.seasonYear}, {"ACCEPT_NO", in.reception.acceptNo},
                                    {"CHANGE_FEE", QString::number(in.fee)},
                                    {"SEASON_UNIT_AMT", QString::number(in.reception.unitAmt)},
                                    {"SEASON_SALE_AMT", QString::number(in.reception.saleAmt)}})
    params.setValue(QString::fromLatin1(name), value);
  {
    zelu::db::DbTransaction tx(tdb->db());
    zelu::db::WriterRegistry::find("seasondeposit::SaveCancellation")(tdb->db(), params);
    tx.commit();
  }
  EXPECT_EQ(rows("SELECT MEMBER_NO || '/' || MEMBER_NAME || '/' || APPLICANT_NAME || '/' || SEASON_TICKET_NO || '/' || "
                 "AFRESERVENO || '/' || RF_NUMBER FROM KG210MS WHERE SALE_YN = 'N'"),
            QStringList{QStringLiteral("M1/회원/김취소/6125000042/W7/RF00042")});
}

// Reception numbers are bill numbers: a number that place "5057" POS "01" already holds on
// the sale date is passed over, whatever season took it.
TEST_P(FeeCancel, BillNumbersOfOneBusinessDateNeverRepeat) {
  addReception("00042");
  addReception("00043");
  exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN) VALUES ('2026', '00043', 'Y')");
  QStringList bills;
  for (const QString& no : {QStringLiteral("00042"), QStringLiteral("00043")}) {
    const QString bill = seasonticket::ReserveAcceptNo(tdb->db(), "2025", "20261214");
    bills << bill;
    ASSERT_TRUE(save(input("10", 270000, no, bill)).saved);
  }
  EXPECT_EQ(bills, (QStringList{"00044", "00045"}));
  EXPECT_EQ(rows("SELECT DISTINCT BILL_NO FROM IA020MS ORDER BY BILL_NO"), bills);
  // A registration of the current season that day, and the preview on another day.
  zelu::db::DbTransaction tx(tdb->db());
  EXPECT_EQ(seasonticket::GetNextAcceptNo(tdb->db(), "2026", "20261214"), "00046");
  EXPECT_EQ(seasonticket::PeekNextAcceptNo(tdb->db(), "2026", "20261215"), "00044");
}

// Two desks of different seasons reserve bill numbers for the same place and day, before
// either posts: each passes over the other's reservation; another day is its own.
TEST_P(FeeCancel, ReservationsOfEverySeasonShareTheBillNumbersOfADay) {
  exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN) VALUES ('2025', '00042', 'Y')");
  exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN) VALUES ('2026', '00041', 'Y')");
  const QString earlier = seasonticket::ReserveAcceptNo(tdb->db(), "2025", "20261214");
  const QString current = seasonticket::ReserveAcceptNo(tdb->db(), "2026", "20261214");
  const QString currentAgain = seasonticket::ReserveAcceptNo(tdb->db(), "2026", "20261214");
  const QString earlierAgain = seasonticket::ReserveAcceptNo(tdb->db(), "2025", "20261214");
  EXPECT_EQ((QStringList{earlier, current, currentAgain, earlierAgain}),
            (QStringList{"00043", "00042", "00044", "00045"}));
  EXPECT_EQ(seasonticket::ReserveAcceptNo(tdb->db(), "2026", "20261215"), "00045");
}

INSTANTIATE_TEST_SUITE_P(Backends, FeeCancel, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// The slips of the fee: the header of 10 January 2015, 14:05, bill 00123, and the amounts.
TEST(FeeSlips, HeaderAndAmounts) {
  const QString savedName = LoginUserName;
  zelu::AppClock::set(QDateTime(QDate(2015, 1, 10), QTime(14, 5)));
  LoginUserName = "desk1";
  EXPECT_EQ(seasonslip::SlipHeader("20150110", "00123"), QStringLiteral("2015-01-10 14:05 5057-01-00123 담당:desk1 "));
  LoginUserName = QStringLiteral("김시즌권");  // eight bytes: the first six
  EXPECT_TRUE(seasonslip::SlipHeader("20150110", "00123").endsWith(QStringLiteral("담당:김시즌")));
  LoginUserName = savedName;
  zelu::AppClock::reset();
  EXPECT_TRUE(seasonslip::CashReceiptSlip("H", receipt(20000, 1)).startsWith(QStringLiteral("{Z}현금(지출증빙){S}H\r")));
  EXPECT_TRUE(seasonslip::CashReceiptSlip("H", receipt(20000, 0)).contains(QStringLiteral("20,000원(VAT:1,818원 포함")));
  EXPECT_TRUE(seasonslip::CashReceiptSlip("H", receipt(20000, 0)).startsWith(QStringLiteral("{Z}현금(소득공제)")));
  TPaymentLine c = CancellationCard(40000);
  EXPECT_TRUE(seasonslip::CardSlip("H", c, false).contains(QStringLiteral("할부기간 : 일시불\r   승인금액 : 40,000원(VAT:3,636원 포함")));
  c.Installments = 3;
  EXPECT_TRUE(seasonslip::CardSlip("H", c, true).contains(QStringLiteral("할부기간 : 3개월 할부")));
  EXPECT_TRUE(seasonslip::CardSlip("H", c, true).contains(QStringLiteral("고객서명")));
  c.SignFileName = "sign.bmp";
  EXPECT_FALSE(seasonslip::CardSlip("H", c, true).contains(QStringLiteral("고객서명")));
}

}  // namespace
