// The booking of a paid transfer on both backends: every row of one transfer in one
// transaction, the fee spread over the payment lines, the old ticket kept, the change numbers,
// and a failure after the payment that leaves nothing and gives the money back.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>

#include "payment/paymentline.h"
#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/changes/transferbooking.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/closedday.h"
#include "shell/zzc000.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/seasonticket/changes/changedays.h"
#include "tests/seasonticket/changes/replacedrow.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/receptioncodes.h"
#include "tests/support/testdb.h"

using transferbooking::TransferInput;
using zelu::db::SqlQuery;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

TPaymentLine card(qint64 amount) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = "9410121234561234";
  l.ApprovalDate = "20261214";
  l.ApprovalNo = "30000001";
  l.AcquirerCode = "01";
  l.AcquirerName = QStringLiteral("비씨카드");
  l.MerchantNo = "0012345678";
  return l;
}

TEST(FeeApportioning, SharesOfTheLines) {
  struct Case {
    qint64 due, fee;
    std::vector<qint64> lines, shares;
  };
  const Case cases[] = {
      {70000, 40000, {10000, 20000, 40000}, {5714, 11428, 22858}},
      {100000, 40000, {60000, 40000}, {24000, 16000}},
      {100000, 40000, {30000, 70000}, {12000, 28000}},
      {40000, 40000, {40000}, {40000}},
      {0, 40000, {10000}, {40000}},            // nothing due: the last line makes up the fee
      {100000, 40000, {70000, 70000}, {28000, 28000}},  // an excess stays as computed
  };
  for (const Case& c : cases) {
    transferbooking::FeeApportioner fee(c.due, c.fee, static_cast<int>(c.lines.size()));
    std::vector<qint64> shares;
    for (qint64 a : c.lines) shares.push_back(fee.next(a));
    EXPECT_EQ(shares, c.shares) << c.due << '/' << c.fee;
  }
  // A line that did not parse counts, so the shortfall it leaves last is not made up.
  transferbooking::FeeApportioner fee(70000, 40000, 4);
  EXPECT_EQ(fee.next(10000) + fee.next(20000) + fee.next(40000), 5714 + 11428 + 22857);
}

TEST(TransferDates, EndDatesAndGuestType) {
  EXPECT_EQ(transferbooking::ReceptionEndDate("20171201", "70"), "20181130");
  EXPECT_EQ(transferbooking::GuestEndDate("20171201", "70"), "20181130");
  EXPECT_EQ(transferbooking::ReceptionEndDate("20171201", "20"), "20180331");
  EXPECT_EQ(transferbooking::GuestEndDate("20171201", "20"), "20181120");
  EXPECT_EQ(transferbooking::GuestType("10", "50"), "208");
  EXPECT_EQ(transferbooking::GuestType("80", "20"), "208");
  EXPECT_EQ(transferbooking::GuestType("10", "20"), "207");
  EXPECT_EQ(transferbooking::TransferSeries("50"), "60");
  EXPECT_EQ(transferbooking::TransferSeries("60"), "61");
}

class Transfer : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    tdb = std::make_unique<TestDatabase>(GetParam());
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    LoginEmpNo = "E100";
    LocalIP = "10.1.2.3";
    zelu::test::AddReceptionCodeLists(tdb->db());
    addReception("00001", "6026000001", "RF00000001");
    // The fee menu of the new holder's ticket in input(): member kind 10, ticket kind 10, phase
    // 20, an adult, a first year, no club.
    addMenu("101020110", 550000, 510000);
    exec("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1) VALUES ('25440', 1, '강원도')");
  }
  void TearDown() override { zelu::AppClock::reset(); }

  // A fee menu row of season 2026 whose six items are the code's parts (2, 2, 2, 1, 1, 1).
  void addMenu(const QString& code, qint64 unit, qint64 sale) {
    exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
         "MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES ('5057', '2026', :C, "
         "'시즌권', :I1, :I2, :I3, :I4, :I5, :I6, :U, :S, :S, 0)",
         {{"C", code}, {"I1", code.mid(0, 2)}, {"I2", code.mid(2, 2)}, {"I3", code.mid(4, 2)}, {"I4", code.mid(6, 1)},
          {"I5", code.mid(7, 1)}, {"I6", code.mid(8, 1)}, {"U", unit}, {"S", sale}});
  }

  void exec(const QString& sql, const QVariantMap& values = {}) { SqlQuery(tdb->db()).run(sql, values); }
  QStringList rows(const QString& sql) { return zelu::test::RowsAsText(tdb->db(), sql); }
  QString scalar(const QString& sql) { return rows(sql).value(0); }

  // A reception of season 2026 with one cash sale line, its card and its guest account.
  void addReception(const QString& acceptNo, const QString& ticket, const QString& rf) {
    // A board ticket of phase 20 with its holder's photo, bought two years in a row.
    exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, SEX, AGE, "
         "DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, ISSUE_GUBUN, ACCEPT_GUBUN, APP_GUBUN, YEAR_CHASU, EQUIPMENT, "
         "PICTURE, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, RF_NUMBER, "
         "ORG_ACCEPT_NO) "
         "VALUES ('2026', :A, 'Y', '20261101', '이전주', FN_ZA010MS_03('8503151'), '1', '41', '1', '20', '10', "
         "'10', '10', '11', '10', '2', '2', :P, 500000, 1, 450000, 450000, :T, :R, :A)",
         {{"A", acceptNo}, {"T", ticket}, {"R", rf}, {"P", QByteArray("OLDJPEG")}});
    exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, "
         "CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, SEASON_TICKET_NO) "
         "VALUES ('2026', :A, 'Y', '110', 1, 500000, 450000, 450000, 0, 450000, '20261101', :T)",
         {{"A", acceptNo}, {"T", ticket}});
    exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, USE_YN) VALUES (:R, :T, 1, 'Y')", {{"R", rf}, {"T", ticket}});
    exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES (:T, '이전주', '20271120')",
         {{"T", ticket}});
  }

  // A kind-"40" transfer of reception 00001 paid cash 30,000 and by card 70,000 (fee 40,000).
  TransferInput input(const QString& bill = "00002") {
    TransferInput in;
    in.seasonYear = "2026";
    in.changeDate = "20261214";
    in.today = "20261214";
    in.amountDue = 100000;
    in.fee = 40000;
    in.acceptNo = "1";
    in.acceptDate = "20261101";
    in.orgAcceptNo = "00001";
    in.ticketNo = "6026000001";
    in.rfNumber = "RF00000001";
    in.memberNo = "";
    in.applicantName = QStringLiteral("이전주");
    in.idNo = "8503151";
    in.applyGubun0 = "10";
    in.applyGubun1 = "10";
    in.unitAmt1 = 500000;
    in.saleAmt1 = 450000;
    in.oldHolderPhoto = "OLDJPEG";
    in.newHolderPhoto = "NEWJPEG";
    in.changeAppName = QStringLiteral("새주인");
    in.changeMemName = QStringLiteral("새주인");
    in.changeIdNo = "9001011";
    in.changeTelNo = "010-3333-4444";
    in.changeZipCode = "25440";
    in.changeAddress1 = QStringLiteral("강원도");
    in.changeAddress2 = QStringLiteral("평창군");
    in.changeDaeso = "1";  // priced: the screen prices only with every required code
    in.chasu = "20";
    in.memGubun = "10";
    in.rateGubun = "10";
    in.applyGubun = "40";
    in.printGubun = "10";
    in.applyName = QStringLiteral("명의변경");
    in.changeUnitAmt = 550000;
    in.changeSaleAmt = 510000;
    in.subAmt = 60000;  // 510,000 less the 450,000 stored; with the fee, the 100,000 due
    in.capMemberNo = "7000000142";
    in.paid.acceptNo = bill;
    in.paid.salesMethod = "10";
    in.paid.reception.seasonYear = "2026";
    in.paid.reception.acceptDate = in.changeDate;
    in.paid.item.menuCode = "1010201100";
    in.paid.asked = in.amountDue;
    in.paid.cashTotal = 30000;
    in.paid.cards = {card(70000)};
    return in;
  }
  // The screen shows the replaced reception as stored just now, unless the case says otherwise.
  transferbooking::TransferResult save(TransferInput in) {
    if (in.replacedAsRead.isEmpty()) in.replacedAsRead = zelu::test::ReplacedAsRead(tdb->db(), in.seasonYear, in.acceptNo);
    seasondeposit::DepositHooks hooks;
    hooks.cancel = [this](const seasondeposit::DepositInput& paid) {
      ++giveBacks;
      seasondeposit::CancelOutcome out;
      out.cancelled = static_cast<int>(paid.cards.size());
      return out;
    };
    return transferbooking::SaveTransfer(tdb->db(), in, hooks);
  }
  QString counts() {
    QString s;
    for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "KG210MS", "KG220MS", "KG290MS", "BA040MS"})
      s += QString::fromLatin1(t) + '=' + scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)) + ' ';
    return s.trimmed();
  }
  // The save refuses the transfer: nothing is written, the money is given back and the message
  // says why.
  void expectRefused(const TransferInput& in, const QString& why) {
    const QString before = counts();
    giveBacks = 0;
    const auto result = save(in);
    EXPECT_FALSE(result.deposit.saved);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(giveBacks, 1);
    EXPECT_TRUE(result.deposit.messages.value(0).text.contains(why))
        << result.deposit.messages.value(0).text.toStdString();
  }

  // Refused alike before the payment and by the save.
  void expectRefusedEarlyAndInTheSave(const TransferInput& in, const QString& why) {
    EXPECT_EQ(transferbooking::RefusalBeforePayment(tdb->db(), in), why);
    expectRefused(in, why);
  }

  // The booking called by name, as another program on the shared server calls it (paid in
  // cash, the amount due), refuses too and stores nothing.
  void expectRefusedByName(const TransferInput& in, const QString& why) {
    transferbooking::RegisterTransferWriter();
    const QString name = QStringLiteral("transferbooking::SaveTransfer");
    const QString before = counts();
    zelu::db::ProcParams params = transferbooking::ReplacementParams(in, zelu::db::WriterRegistry::contract(name).params);
    try {
      zelu::db::DbTransaction tx(tdb->db());
      zelu::db::WriterRegistry::find(name)(tdb->db(), params);
      ADD_FAILURE() << "the booking called by name stored it";
    } catch (const zelu::db::ProcRefusal& e) {
      EXPECT_TRUE(e.message().contains(why)) << e.message().toStdString();
    }
    EXPECT_EQ(counts(), before);
  }

  // The booking called by name and committed, with the input's parameters as `edit` leaves
  // them: its refusal, "" when it stored the transfer.
  QString callByName(const TransferInput& in, const std::function<void(zelu::db::ProcParams&)>& edit = {}) {
    transferbooking::RegisterTransferWriter();
    const QString name = QStringLiteral("transferbooking::SaveTransfer");
    zelu::db::ProcParams params = transferbooking::ReplacementParams(in, zelu::db::WriterRegistry::contract(name).params);
    if (edit) edit(params);
    try {
      zelu::db::DbTransaction tx(tdb->db());
      zelu::db::WriterRegistry::find(name)(tdb->db(), params);
      tx.commit();
    } catch (const zelu::db::ProcRefusal& e) {
      return e.message();
    }
    return {};
  }

  std::unique_ptr<TestDatabase> tdb;
  int giveBacks = 0;
};

TEST_P(Transfer, EveryRowOfOneTransfer) {
  const auto result = save(input());
  ASSERT_TRUE(result.deposit.saved) << result.deposit.messages.value(0).text.toStdString();
  EXPECT_EQ(result.numbers.ticketNo, "6026000002");
  EXPECT_EQ(result.numbers.changeSeq, 1);
  EXPECT_EQ(counts().toStdString(), "IA010MS=4 IA020MS=4 IA030MS=1 KG210MS=4 KG220MS=3 KG290MS=2 BA040MS=2");
  EXPECT_EQ(rows("SELECT ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, CHANGE_FEE, IPGUM_TOT, "
                 "SEASON_TICKET_NO, ORG_ACCEPT_NO FROM KG210MS ORDER BY ACCEPT_NO, SALE_YN, PAY_SEQ"),
            (QStringList{"00001/C/110/1/500000/450000/450000/0/450000/6026000001/",
                         "00001/T/110/1/-500000/0/0/0/0/6026000001/",
                         "00002/Y/110/1/550000/510000/18000/12000/30000/6026000002/00001",
                         "00002/Y/120/2/550000/510000/42000/28000/70000/6026000002/00001"}));
  EXPECT_EQ(rows("SELECT ACCEPT_NO, USE_YN, SEASON_TICKET_NO, SEASON_SALE_AMT, RF_NUMBER, PRINT_YN, NOTICE1, "
                 "TO_DATE, CANCEL_DATE FROM KG220MS ORDER BY ACCEPT_NO, USE_YN"),
            (QStringList{"00001/C/6026000001/450000/RF00000001////20261214",
                         "00001/T/6026000001/-450000/RF00000001/N/ /20270331/20261214",
                         "00002/Y/6026000002/510000/ /N/ /20270331/"}));
  // The reversal keeps the replaced holder's photo; only the new row takes the new one's.
  SqlQuery photos(tdb->db());
  photos.run("SELECT USE_YN, PICTURE FROM KG220MS WHERE USE_YN IN ('Y', 'T') ORDER BY USE_YN");
  QStringList seen;
  while (photos.next())
    seen << photos.str("USE_YN") + '/' + QString::fromLatin1(photos.value("PICTURE").toByteArray());
  EXPECT_EQ(seen, (QStringList{"T/OLDJPEG", "Y/NEWJPEG"}));
  EXPECT_EQ(rows("SELECT MEMBER_NO, USE_DATE_TO, GUEST_TYPE, CAP_MEMBER_NO FROM BA040MS ORDER BY MEMBER_NO"),
            (QStringList{"6026000001/20261214//", "6026000002/20271120/207/7000000142"}));
  EXPECT_EQ(rows("SELECT CHANGE_SEQ, NEW_OLD_CHECK, CHANGE_CODE, CHANGE_FEE, SEASON_TICKET_NO FROM KG290MS "
                 "ORDER BY NEW_OLD_CHECK DESC"),
            (QStringList{"1/O/10/0/6026000001", "1/N/40/40000/6026000002"}));
  EXPECT_EQ(scalar("SELECT USE_YN || ISSUE_DATE FROM BB020MS"), "N20261214");
  EXPECT_EQ(rows("SELECT POS_NO, BILL_SEQ, SALE_AMT FROM IA010MS ORDER BY BILL_SEQ, POS_NO"),
            (QStringList{"01/1/30000", "02/1/-30000", "01/2/70000", "02/2/-70000"}));
  EXPECT_EQ(result.deposit.messages.size(), 2);
  EXPECT_EQ(result.deposit.messages.value(0).text, QStringLiteral("시즌권 사용 불가  처리 합니다."));
  EXPECT_EQ(giveBacks, 0);

  // A second change of the same original reception: change number 2, the next ticket.
  TransferInput again = input("00003");
  again.changeSaleAmt = 570000;  // 60,000 over the 510,000 the first transfer stored
  again.acceptNo = "00002";
  again.ticketNo = "6026000002";
  again.rfNumber = "";
  const auto second = save(again);
  ASSERT_TRUE(second.deposit.saved);
  EXPECT_EQ(second.numbers.changeSeq, 2);
  EXPECT_EQ(second.numbers.ticketNo, "6026000003");
  EXPECT_EQ(second.deposit.messages.value(0).text, QStringLiteral("시즌권 발급이 안된 상태 입니다."));
}

TEST_P(Transfer, OldTicketKept) {
  exec("UPDATE KG220MS SET CHASU = '70'");  // the phase is the replaced reception's
  TransferInput in = input();
  in.keepOldTicket = true;
  const auto result = save(in);
  ASSERT_TRUE(result.deposit.saved);
  EXPECT_EQ(rows("SELECT SEASON_TICKET_NO, RF_NUMBER, PRINT_YN, PRINT_DATE, NOTICE1, TO_DATE FROM KG220MS "
                 "WHERE USE_YN = 'Y'"),
            (QStringList{QStringLiteral("6026000001/RF00000001/Y/20261214/변경전시즌권사용/20271130")}));
  EXPECT_EQ(rows("SELECT MEMBER_NO, USE_DATE_TO FROM BA040MS"), (QStringList{"6026000001/20271120"}));
  EXPECT_EQ(scalar("SELECT USE_YN FROM BB020MS"), "Y");
  EXPECT_EQ(result.deposit.messages.size(), 1);
}

// The screen showed no card (its reception lost the RF number), yet the replaced ticket has one
// in use: it ends with the transfer, so only the new holder's ticket remains.
TEST_P(Transfer, AnUnshownCardOfTheReplacedTicketEnds) {
  exec("UPDATE KG220MS SET RF_NUMBER = ' '");
  TransferInput in = input();
  in.rfNumber = "";
  const auto result = save(in);
  ASSERT_TRUE(result.deposit.saved);
  EXPECT_EQ(scalar("SELECT USE_YN FROM BB020MS WHERE RF_NUMBER = 'RF00000001'"), "N");
  EXPECT_EQ(result.deposit.messages.value(0).text, QStringLiteral("시즌권 사용 불가  처리 합니다."));
}

// The card, guest account and kept ticket the transfer ends or keeps are the replaced
// reception's own: a ticket or RF number handed apart from its stored row (another reception's)
// is refused before the payment and by the save, and the other ticket's card and account stay.
TEST_P(Transfer, ATicketOrCardNotTheReceptionsIsRefused) {
  addReception("00005", "6026000009", "RF00000009");
  struct Case {
    const char* label;
    std::function<void(TransferInput&)> edit;
    QString refusal;
  };
  const Case cases[] = {
      {"another ticket", [](TransferInput& in) { in.ticketNo = "6026000009"; },
       changecode::kMsgFactChanged.arg(QStringLiteral("시즌권번호"))},
      {"another ticket kept in use",
       [](TransferInput& in) {
         in.ticketNo = "6026000009";
         in.keepOldTicket = true;
       },
       changecode::kMsgFactChanged.arg(QStringLiteral("시즌권번호"))},
      {"another card", [](TransferInput& in) { in.rfNumber = "RF00000009"; },
       changecode::kMsgFactChanged.arg(QStringLiteral("RF번호"))},
  };
  const QString others = "SELECT B.USE_YN, A.USE_DATE_TO FROM BB020MS B, BA040MS A "
                         "WHERE B.MEMBER_NO = '6026000009' AND A.MEMBER_NO = B.MEMBER_NO";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TransferInput in = input();
    c.edit(in);
    expectRefusedEarlyAndInTheSave(in, c.refusal);
    EXPECT_EQ(rows(others), QStringList{"Y/20271120"});
    EXPECT_EQ(scalar("SELECT USE_YN FROM BB020MS WHERE MEMBER_NO = '6026000001'"), "Y");
  }
}

// A reception another desk suspended, or one already transferred, is not transferred: the money
// taken is given back and nothing is written.
TEST_P(Transfer, OnlyALiveReceptionIsTransferred) {
  struct Case {
    const char* label;
    const char* setUp;
    QString refusal;
  };
  const Case cases[] = {
      {"suspended", "UPDATE KG220MS SET USE_YN = 'L'; UPDATE KG210MS SET SALE_YN = 'L'", receptionstate::kMsgSuspended},
      {"payments suspended only", "UPDATE KG210MS SET SALE_YN = 'L'", receptionstate::kMsgPaymentsDisagree},
      // A same-day cancel the network stopped part way: one card reversed, the reception live.
      {"its cancel stopped part way",
       "INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, ACCEPT_DATE) "
       "VALUES ('2026', '00001', 'C', '120', 2, 100000, '20261101'); "
       "INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, ACCEPT_DATE) "
       "VALUES ('2026', '00001', 'N', '120', 1, -100000, '20261101')",
       receptionstate::kMsgCancelUnfinished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const QString& statement : QString::fromLatin1(c.setUp).split(QStringLiteral("; "))) exec(statement);
    expectRefusedEarlyAndInTheSave(input(), c.refusal);
    exec("DELETE FROM KG210MS WHERE PAY_CODE = '120'");
    exec("UPDATE KG220MS SET USE_YN = 'Y'");
    exec("UPDATE KG210MS SET SALE_YN = 'Y'");
  }
  // Transferred once, the replaced reception is not transferred a second time.
  ASSERT_TRUE(save(input()).deposit.saved);
  expectRefused(input("00003"), receptionstate::kMsgTransferred);
}

// The rows of a transfer are booked on its change date: a calendar day of an open sale day. The
// check before the payment refuses it, and so does the save, which gives the money back.
TEST_P(Transfer, TheChangeDateIsAnOpenCalendarDay) {
  auto cases = zelu::test::RefusedChangeDays();
  cases.push_back({"a day too short", "", "2026121", QStringLiteral("변경일자이(가) 날짜가 아닙니다 (2026121).")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    zelu::test::CloseOnly(tdb->db(), c.closedDay);
    TransferInput in = input();
    if (!c.typed.isEmpty()) in.changeDate = in.paid.reception.acceptDate = c.typed;
    const QString early = transferbooking::RefusalBeforePayment(tdb->db(), in);
    EXPECT_TRUE(early.contains(c.refusal)) << early.toStdString();
    EXPECT_FALSE(tdb->db().inTransaction());
    expectRefused(in, c.refusal);
  }
  // An open day: the same transfer is booked.
  zelu::test::CloseOnly(tdb->db(), {});
  EXPECT_EQ(transferbooking::RefusalBeforePayment(tdb->db(), input()), "");
  EXPECT_TRUE(save(input()).deposit.saved);
}

// The day's closing runs between the check before the payment and the save: the save refuses,
// keeps nothing and gives the approvals back.
TEST_P(Transfer, AClosingAfterTheCheckIsRefusedInTheSave) {
  const TransferInput in = input();
  ASSERT_EQ(transferbooking::RefusalBeforePayment(tdb->db(), in), "");
  zelu::test::CloseOnly(tdb->db(), "20261214");
  expectRefused(in, kClosedDayText);
}

// The dialog closed with a remainder hands back less than is due: no transfer, the money goes back.
TEST_P(Transfer, APaymentShortOfWhatIsDueIsRefused) {
  TransferInput in = input();
  in.paid.cashTotal = 0;
  expectRefused(in, QStringLiteral("판매 금액 100,000원, 결제 70,000원, 미결제 30,000원"));
}

// Money beyond what is due (a call by name that hands more cash) is no sale either.
TEST_P(Transfer, APaymentBeyondWhatIsDueIsRefused) {
  TransferInput in = input();
  in.paid.cashTotal = 80000;
  expectRefused(in, QStringLiteral("결제 금액(150,000원)이 판매 금액(100,000원)보다 많습니다."));
}

// What no column holds and no payment can be is refused alike on both backends, before the
// payment and in the save, which keeps nothing and gives the money back.
TEST_P(Transfer, WhatNoColumnHoldsIsRefusedAlike) {
  struct Case {
    const char* label;
    std::function<void(TransferInput&)> set;
    QString refusal;
  };
  const Case cases[] = {
      {"a remark beyond its column", [](TransferInput& in) { in.changeRemarks = QString(151, QChar(0xAC00)); },
       QStringLiteral("참고사항이(가) 150자를 넘습니다 (151자).")},
      {"a lesson note beyond its column", [](TransferInput& in) { in.remarks3 = QString(151, QChar(0xAC00)); },
       QStringLiteral("강습권상호명이(가) 150자를 넘습니다 (151자).")},
      {"a negative amount due", [](TransferInput& in) { in.amountDue = -10000; },
       QStringLiteral("입금합계에 음수는 입력할 수 없습니다 (-10000).")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TransferInput in = input();
    c.set(in);
    expectRefusedEarlyAndInTheSave(in, c.refusal);
  }
}

// The amount taken is the price difference plus the fee, what the rows record: a fee set to 0
// without Enter (140,000 taken, a fee of 0 recorded), 100,000 typed into the total (a fee of
// 40,000 recorded and never taken), a total one won off. The check before the payment refuses
// it, and so do the save, which gives the money back, and the booking called by name.
TEST_P(Transfer, TheAmountDueIsTheDifferencePlusTheFee) {
  struct Case {
    const char* label;
    qint64 diff, fee, due;
    QString refusal;
  };
  const Case cases[] = {
      {"fee set to 0 without Enter", 100000, 0, 140000, QStringLiteral("입금합계(140000)이(가) 양도차액과 수수료의 합계(100000)와(과) 다릅니다.")},
      {"total typed over", 100000, 40000, 100000, QStringLiteral("입금합계(100000)이(가) 양도차액과 수수료의 합계(140000)와(과) 다릅니다.")},
      {"one won more", 60000, 40000, 100001, QStringLiteral("입금합계(100001)이(가) 양도차액과 수수료의 합계(100000)와(과) 다릅니다.")},
      {"one won less", 60000, 40000, 99999, QStringLiteral("입금합계(99999)이(가) 양도차액과 수수료의 합계(100000)와(과) 다릅니다.")},
      {"a cheaper kind less its fee", -50000, 40000, 0, QStringLiteral("입금합계(0)이(가) 양도차액과 수수료의 합계(-10000)와(과) 다릅니다.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TransferInput in = input();
    in.subAmt = c.diff;
    in.fee = c.fee;
    in.amountDue = in.paid.asked = c.due;
    in.paid.cashTotal = c.due - 70000;
    if (c.due < 70000) {
      in.paid.cards.clear();
      in.paid.cashTotal = c.due;
    }
    expectRefusedEarlyAndInTheSave(in, c.refusal);
    expectRefusedByName(in, c.refusal);
  }
  // Difference and fee adding up to the total: booked.
  EXPECT_EQ(transferbooking::RefusalBeforePayment(tdb->db(), input()), "");
  EXPECT_TRUE(save(input()).deposit.saved);
}

// The price difference is the new price less the replaced reception's stored one: sent otherwise
// (1 where the prices are equal, one won off, 0 for a dearer ticket) it is refused by the check
// before the payment, by the save and by name, storing nothing; a reissue and a transfer to a
// new holder never cost less than the stored price.
TEST_P(Transfer, ThePriceDifferenceIsTheNewPriceLessTheStoredOne) {
  struct Case {
    const char* label;
    QString kind;
    qint64 newSale, diff;
  };
  const Case cases[] = {
      {"equal prices, 1 sent", "40", 450000, 1},
      {"one won more", "40", 510000, 60001},
      {"one won less", "40", 510000, 59999},
      {"a dearer ticket, 0 sent", "40", 510000, 0},
      {"a cheaper new holder's ticket", "40", 400000, -50000},
      {"a cheaper reissue", "20", 400000, -50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TransferInput in = input();
    in.applyGubun = c.kind;
    in.changeSaleAmt = c.newSale;
    in.subAmt = c.diff;
    in.fee = 100000;  // what is due stays above 0
    in.amountDue = in.paid.asked = c.diff + in.fee;
    in.paid.cards.clear();
    in.paid.cashTotal = in.amountDue;
    in.replacedAsRead = zelu::test::ReplacedAsRead(tdb->db(), in.seasonYear, in.acceptNo);
    const QString early = transferbooking::RefusalBeforePayment(tdb->db(), in);
    EXPECT_TRUE(early.contains(QStringLiteral("판매금액"))) << early.toStdString();
    const QString before = counts();
    EXPECT_FALSE(save(in).deposit.saved);
    EXPECT_TRUE(callByName(in).contains(QStringLiteral("판매금액")));
    EXPECT_EQ(counts(), before);
  }
  // Equal prices, no difference: the new row and the history record 0.
  TransferInput in = input();
  in.changeSaleAmt = 450000;
  in.subAmt = 0;
  in.amountDue = in.paid.asked = in.fee;
  in.paid.cards.clear();
  in.paid.cashTotal = in.fee;
  ASSERT_EQ(callByName(in), "");
  EXPECT_EQ(scalar("SELECT SEASON_TICKET_AMT FROM KG220MS WHERE USE_YN = 'Y'"), "0");
  EXPECT_EQ(scalar("SELECT SEASON_TICKET_AMT FROM KG290MS WHERE NEW_OLD_CHECK = 'N'"), "0");
}

// A reissue ("20"), a ticket-kind ("30") or member-kind ("60") change keeps the replaced holder,
// whoever a caller names: no "reissue" to another person for the fee, around the limit of
// transfers to a new holder. The writer also takes from the replaced row, whatever is sent, its
// phase and the codes the kind keeps, its photo (on both rows), its equipment (a board ticket
// stays one), its change kind (on the history's old row) and its consecutive-purchase count.
TEST_P(Transfer, AChangeThatKeepsTheHolderTakesItFromTheStoredRow) {
  for (const QString& kind : {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("60")}) {
    SCOPED_TRACE(kind.toStdString());
    SetUp();
    TransferInput in = input();
    in.applyGubun = kind;
    in.changeSaleAmt = 450000;
    in.subAmt = 0;
    in.amountDue = in.paid.asked = in.fee;
    in.paid.cards.clear();
    in.paid.cashTotal = in.fee;
    in.chasu = "70";
    in.memGubun = kind == "60" ? "20" : "40";
    in.rateGubun = kind == "30" ? "20" : "40";
    in.printGubun = kind == "30" ? "20" : "40";
    in.changeDaeso = "2";
    in.applyGubun1 = "";
    in.yearCnt2 = "5";
    ASSERT_EQ(callByName(in), "");
    EXPECT_EQ(scalar("SELECT APPLICANT_NAME || '/' || FN_ZA010MS_04(ID_NO) || '/' || SEX || '/' || AGE || '/' || "
                     "DAESO_GUBUN || '/' || CHASU || '/' || MEM_GUBUN || '/' || RATE_GUBUN || '/' || ISSUE_GUBUN || '/' "
                     "|| ACCEPT_GUBUN || '/' || YEAR_CHASU || '/' || EQUIPMENT FROM KG220MS WHERE USE_YN = 'Y'"),
              QStringLiteral("이전주/8503151/1/41/1/20/%1/%2/%2/11/2/2")
                  .arg(kind == "60" ? "20" : "10", kind == "30" ? "20" : "10"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE USE_YN IN ('Y', 'T') AND PICTURE IS NOT NULL"), "2");
    EXPECT_EQ(scalar("SELECT EQUIPMENT FROM KG220MS WHERE USE_YN = 'T'"), "2");
    EXPECT_EQ(rows("SELECT NEW_OLD_CHECK || '/' || CHANGE_CODE || '/' || APPLICANT_NAME FROM KG290MS "
                   "ORDER BY NEW_OLD_CHECK DESC"),
              (QStringList{QStringLiteral("O/10/이전주"), QStringLiteral("N/%1/이전주").arg(kind)}));
  }
}

// The new ticket's list price is the fee menu's, read by the booking whatever the caller sends
// (one won more, 0, nothing), from the desk and by name: a new holder's dearer ticket takes its
// menu row; a ticket-kind change of a club member the row of its club and of its years bought;
// a reissue keeps the replaced reception's list price. The sale lines and the history take it too.
TEST_P(Transfer, TheListPriceIsTheFeeMenusWhateverIsSent) {
  struct Case {
    const char* label;
    QString kind, rateGubun;
    qint64 newSale, unit;
    QString menu;  // the sale line's menu: member kind, ticket kind, phase, adult/child, years, club
  };
  const Case cases[] = {{"a new holder", "40", "10", 510000, 550000, "101020110"},
                        {"a ticket-kind change of a club member", "30", "20", 650000, 700000, "102020121"},
                        {"a reissue", "20", "10", 450000, 500000, "101020121"}};
  const struct {
    const char* label;
    bool byName;
    std::function<void(TransferInput&, zelu::db::ProcParams&)> send;
  } sent[] = {{"one won more", false, [](TransferInput& in, zelu::db::ProcParams&) { in.changeUnitAmt += 1; }},
              {"0", true, [](TransferInput&, zelu::db::ProcParams& p) { p.setValue("SEASON_UNIT_AMT", "0"); }},
              {"nothing", true, [](TransferInput&, zelu::db::ProcParams& p) { p.setValue("SEASON_UNIT_AMT", ""); }}};
  for (const Case& c : cases)
    for (const auto& s : sent) {
      SCOPED_TRACE(std::string(c.label) + ", " + s.label);
      SetUp();
      // The holder's club and second year: the club's row of ticket kind 20, and one without it.
      exec("UPDATE KG220MS SET D_NAME = '젤루 스키 동호회'");
      addMenu("102020121", 700000, 650000);
      addMenu("102020120", 690000, 640000);
      TransferInput in = input();
      in.applyGubun = c.kind;
      in.rateGubun = in.printGubun = c.rateGubun;
      in.changeSaleAmt = c.newSale;
      in.subAmt = c.newSale - 450000;
      in.amountDue = in.paid.asked = in.paid.cashTotal = in.subAmt + in.fee;
      in.paid.cards.clear();
      in.changeUnitAmt = c.unit;
      zelu::db::ProcParams unused;
      if (s.byName) {
        ASSERT_EQ(callByName(in, [&](zelu::db::ProcParams& p) { s.send(in, p); }), "");
      } else {
        s.send(in, unused);
        const auto result = save(in);
        ASSERT_TRUE(result.deposit.saved) << result.deposit.messages.value(0).text.toStdString();
      }
      const QString unit = QString::number(c.unit);
      EXPECT_EQ(scalar("SELECT SEASON_UNIT_AMT FROM KG220MS WHERE USE_YN = 'Y'"), unit);
      EXPECT_EQ(rows("SELECT DISTINCT UNIT_AMT FROM KG210MS WHERE SALE_YN = 'Y'"), QStringList{unit});
      EXPECT_EQ(scalar("SELECT SEASON_UNIT_AMT FROM KG290MS WHERE NEW_OLD_CHECK = 'N'"), unit);
      EXPECT_EQ(scalar("SELECT SEASON_SALE_AMT FROM KG220MS WHERE USE_YN = 'Y'"), QString::number(c.newSale));
      // The sale line names the new ticket's menu and its items, whatever the caller sent.
      EXPECT_EQ(rows("SELECT DISTINCT I.MENU_CODE || '/' || I.MENU_ITEM1 || I.MENU_ITEM2 || I.MENU_ITEM3 || "
                     "I.MENU_ITEM4 || '/' || I.MENU_ITEM5 FROM IA010MS I, KG220MS K "
                     "WHERE K.USE_YN = 'Y' AND I.BILL_NO = K.ACCEPT_NO AND I.SALE_YN = 'Y' AND I.MENU_CODE <> '000000000'"),
                QStringList{c.menu + "/" + c.menu.left(7) + "/" + c.kind});
    }
}

// Every code a clerk picks on the transfer screen is one of its list, whichever kind is saved (a
// ticket-kind change 30, a transfer to a new holder 40, a member-kind change 60), and the member
// picked names one: refused before the payment and by the save, which gives the money back.
TEST_P(Transfer, APickedCodeIsHeldToItsListOnEveryKind) {
  struct Case {
    const char* kind;
    std::function<void(TransferInput&)> set;
    QString refusal;
  };
  const auto unlisted = [](const char* label, const char* value) {
    return QStringLiteral("%1이(가) 등록되지 않은 코드입니다 (%2).").arg(QString::fromUtf8(label), QLatin1String(value));
  };
  const Case cases[] = {
      {"30", [](TransferInput& in) { in.rateGubun = "99"; }, unlisted("권종구분", "99")},
      {"60", [](TransferInput& in) { in.memGubun = "99"; }, unlisted("회원구분", "99")},
      {"40", [](TransferInput& in) { in.memGubun = "99"; }, unlisted("회원구분", "99")},
      {"40", [](TransferInput& in) { in.rateGubun = "99"; }, unlisted("권종구분", "99")},
      {"40", [](TransferInput& in) { in.printGubun = "99"; }, unlisted("발권종류", "99")},
      {"40", [](TransferInput& in) { in.acceptGubun = "99"; }, unlisted("수령방법", "99")},
      {"40", [](TransferInput& in) { in.areaCode = "99"; }, unlisted("지역코드", "99")},
      {"40", [](TransferInput& in) { in.signCode = "99"; }, unlisted("기명/무기명", "99")},
      {"40", [](TransferInput& in) { in.changeMemNo = "9999999"; },
       QStringLiteral("회원번호(9999999)에 해당하는 자료가 없습니다.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.kind), c.refusal).toStdString());
    SetUp();
    TransferInput in = input();
    in.applyGubun = QLatin1String(c.kind);
    c.set(in);
    expectRefusedEarlyAndInTheSave(in, c.refusal);
  }
}

// What no clerk picks the booking reads or derives whatever is sent: a new holder's area name is
// its code's, its ticket starts without a club and without an age when no identification gives
// one; a ticket-kind change to ticket kind 10, 20 or 30 takes the issue kind of that code (its
// picker stays locked), while after another ticket kind the issue kind picked stays.
TEST_P(Transfer, WhatNoClerkPicksIsReadWhateverIsSent) {
  struct Case {
    const char* label;
    const char* kind;
    std::function<void(TransferInput&)> set;
    const char* column;
    QString stored;
  };
  const Case cases[] = {
      {"an area's name not its code's", "40",
       [](TransferInput& in) {
         in.areaCode = "36";
         in.areaName = QStringLiteral("엉뚱한지역");
       },
       "AREA_NAME", QStringLiteral("K0053-36")},
      {"a club for a new holder", "40", [](TransferInput& in) { in.clubName = QStringLiteral("엉뚱한동호회"); }, "D_NAME",
       QString()},
      {"an age without an identification", "40",
       [](TransferInput& in) {
         in.changeIdNo.clear();
         in.age = "77";
       },
       "AGE", QString()},
      {"the issue kind a ticket kind sets", "30",
       [](TransferInput& in) {
         in.rateGubun = "20";
         in.printGubun = "10";
       },
       "ISSUE_GUBUN", QStringLiteral("20")},
      {"the issue kind picked after ticket kind 50", "30",
       [](TransferInput& in) {
         in.rateGubun = "50";
         in.printGubun = "80";
       },
       "ISSUE_GUBUN", QStringLiteral("80")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    TransferInput in = input();
    in.applyGubun = QLatin1String(c.kind);
    c.set(in);
    ASSERT_EQ(transferbooking::RefusalBeforePayment(tdb->db(), in), "");
    ASSERT_TRUE(save(in).deposit.saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM KG220MS WHERE ACCEPT_NO = '00002' AND USE_YN = 'Y'")
                         .arg(QLatin1String(c.column))),
              c.stored);
  }
}

// A new holder's first address line is what a lookup filled: the zip list's address of the zip
// code or the picked member's home address. Another is refused before the payment and called by
// name, nothing stored; one a lookup fills is stored.
TEST_P(Transfer, TheNewHoldersFirstAddressLineIsOneALookupFills) {
  const auto prepare = [&] {
    exec("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, HOME_POST, HOME_ADDRESS1) "
         "VALUES ('M7', '새주인', '48094', FN_ZA010MS_10('부산 해운대구'))");
  };
  const auto with = [&](const char* zip, const QString& address, const char* member) {
    TransferInput in = input();
    in.changeZipCode = QString::fromLatin1(zip);
    in.changeAddress1 = address;
    in.changeMemNo = QString::fromLatin1(member);
    in.paid.cards.clear();
    in.paid.cashTotal = in.amountDue;
    in.replacedAsRead = zelu::test::ReplacedAsRead(tdb->db(), in.seasonYear, in.acceptNo);
    return in;
  };
  prepare();
  struct Case {
    const char* what;
    const char* zip;
    QString address;
    const char* member;
  };
  const Case refused[] = {{"an address typed", "25440", QStringLiteral("강원도 아무데나 1"), ""},
                          {"the address under a zip code that does not name it", "99999", QStringLiteral("강원도"), ""},
                          {"a member's address no member lookup filled", "48094", QStringLiteral("부산 해운대구"), ""}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const TransferInput in = with(c.zip, c.address, c.member);
    const QString before = counts();
    EXPECT_FALSE(transferbooking::RefusalBeforePayment(tdb->db(), in).isEmpty());
    EXPECT_FALSE(callByName(in).isEmpty());
    EXPECT_EQ(counts(), before);
  }
  const Case kept[] = {{"the zip code's address", "25440", QStringLiteral("강원도"), ""},
                       {"the member's home address", "48094", QStringLiteral("부산 해운대구"), "M7"},
                       {"no address", "25440", QString(), ""}};
  for (const auto& c : kept) {
    SCOPED_TRACE(c.what);
    SetUp();
    prepare();
    ASSERT_EQ(callByName(with(c.zip, c.address, c.member)), "");
    // The history's row of the new holder keeps the line; the reception joins it into ADDRESS2.
    EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(ADDRESS1) FROM KG290MS WHERE NEW_OLD_CHECK = 'N'"),
              c.address.isEmpty() ? QStringLiteral(" ") : c.address);
    EXPECT_EQ(scalar("SELECT TRIM(FN_ZA010MS_04(ADDRESS2)) FROM KG220MS WHERE SEASON_YEAR = '2026' AND USE_YN = 'Y'"),
              (c.address + QStringLiteral(" 평창군")).trimmed());
  }
}

// The consecutive-purchase count is a whole number, as every count lookup of the holder reads
// it: a text is refused before the payment, by the save and by name; a count left empty is
// derived from the new holder's last season (1 without a ticket then), and a typed one is kept.
TEST_P(Transfer, TheConsecutivePurchaseCountIsAWholeNumber) {
  for (const QString& typed : {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("-1")}) {
    SCOPED_TRACE(typed.toStdString());
    TransferInput in = input();
    in.yearCnt2 = typed;
    in.replacedAsRead = zelu::test::ReplacedAsRead(tdb->db(), in.seasonYear, in.acceptNo);
    EXPECT_FALSE(transferbooking::RefusalBeforePayment(tdb->db(), in).isEmpty());
    const QString before = counts();
    EXPECT_FALSE(save(in).deposit.saved);
    EXPECT_FALSE(callByName(in).isEmpty());
    EXPECT_EQ(counts(), before);
  }
  // The new holder bought in 2025 with a count of 3: left empty, 4.
  exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, ISSUE_GUBUN, YEAR_CHASU) "
       "VALUES ('2025', '00009', 'Y', '새주인', FN_ZA010MS_03('9001011'), '10', '3')");
  TransferInput in = input();
  in.yearCnt2 = "";
  in.paid.cards.clear();
  in.paid.cashTotal = in.amountDue;
  ASSERT_EQ(callByName(in), "");
  EXPECT_EQ(scalar("SELECT YEAR_CHASU FROM KG220MS WHERE SEASON_YEAR = '2026' AND USE_YN = 'Y'"), "4");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE CAST(YEAR_CHASU AS INTEGER) >= 0"),
            scalar("SELECT COUNT(*) FROM KG220MS WHERE YEAR_CHASU IS NOT NULL"));
}

// A transfer to a new holder is refused once its original reception has seven rows of
// transfers: before the payment, in the save (the money goes back), and called by name; the
// original typed over on the screen counts the stored one's rows too. Six rows: booked.
TEST_P(Transfer, ATransferPastTheLimitIsRefusedByTheBooking) {
  for (int i = 0; i < 7; ++i)
    exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APP_GUBUN, ORG_ACCEPT_NO) "
         "VALUES ('2026', :A, 'C', '40', '00001')",
         {{"A", QStringLiteral("009%1").arg(i, 2, 10, QLatin1Char('0'))}});
  for (const QString typedOriginal : {"00001", "00009"}) {
    SCOPED_TRACE(typedOriginal.toStdString());
    TransferInput in = input();
    in.orgAcceptNo = typedOriginal;
    EXPECT_EQ(transferbooking::TransferLimitRefusal(tdb->db(), "2026", "00001", typedOriginal, "40"),
              transferbooking::kMsgTransferLimit);
    expectRefusedEarlyAndInTheSave(in, transferbooking::kMsgTransferLimit);
    expectRefusedByName(in, transferbooking::kMsgTransferLimit);
  }
  // Another kind than a new holder is not counted.
  EXPECT_EQ(transferbooking::TransferLimitRefusal(tdb->db(), "2026", "00001", "00001", "30"), "");
  exec("DELETE FROM KG220MS WHERE ACCEPT_NO = '00906'");
  EXPECT_EQ(transferbooking::RefusalBeforePayment(tdb->db(), input()), "");
  EXPECT_TRUE(save(input()).deposit.saved);
}

// The chain's original is the replaced reception's own, read under its lock: one sent that is
// not (a typed number, or a caller's own) would restart the count of transfers and misfile the
// new holder's rows, so it is refused, by function and by name; none sent is read.
TEST_P(Transfer, TheOriginalIsTheReplacedReceptionsOwn) {
  TransferInput in = input();
  in.orgAcceptNo = "00009";
  expectRefused(in, QStringLiteral("다시 조회하십시오"));
  in.acceptNo = "00001";
  expectRefusedByName(in, QStringLiteral("다시 조회하십시오"));
  in = input();
  in.orgAcceptNo = "";
  ASSERT_TRUE(save(in).deposit.saved);
  EXPECT_EQ(rows("SELECT DISTINCT ORG_ACCEPT_NO FROM KG220MS WHERE ACCEPT_NO = '00002'"), QStringList{"00001"});
}

TEST_P(Transfer, FailureAfterPaymentLeavesNothing) {
  // The new ticket's guest account is already taken: the guest row fails late in the booking.
  exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('6026000002', '다른이')");
  const QString before = counts();
  const auto result = save(input());
  EXPECT_FALSE(result.deposit.saved);
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(scalar("SELECT USE_YN FROM BB020MS"), "Y");
  EXPECT_EQ(giveBacks, 1);
  ASSERT_EQ(result.deposit.messages.size(), 1);
  EXPECT_EQ(result.deposit.messages[0].kind, seasondeposit::MessageKind::Error);
  EXPECT_TRUE(result.deposit.messages[0].text.contains(QStringLiteral("결제 승인 1건")));
}

// Two desks transfer two receptions of the same original at the same moment, each on its own
// connection: different reception, ticket and change numbers, and both bookings complete.
TEST_P(Transfer, TwoTransfersStartedTogetherGetTheirOwnNumbers) {
  addReception("00005", "6026000005", "RF00000005");
  exec("UPDATE KG220MS SET ORG_ACCEPT_NO = '00001' WHERE ACCEPT_NO = '00005'");
  QString source = tdb->dataSource();
  if (GetParam() == TestBackend::Postgres)
    source += " options=-csearch_path=" + scalar("SELECT current_schema()") + ",public";
  std::atomic<int> failures{0};
  std::latch reserved(2);
  std::vector<transferbooking::TransferNumbers> numbers(2);
  std::vector<std::thread> desks;
  for (int desk = 0; desk < 2; ++desk) {
    TransferInput in = input();
    if (desk == 1) {
      in.acceptNo = "00005";
      in.ticketNo = "6026000005";
      in.rfNumber = "RF00000005";
    }
    in.replacedAsRead = zelu::test::ReplacedAsRead(tdb->db(), in.seasonYear, in.acceptNo);
    desks.emplace_back([&, desk, in]() mutable {
      zelu::db::DbConnection db(QStringLiteral("transferdesk%1").arg(desk));
      db.setDataSource(source);
      db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"));
      db.setPersonalDataKey(TestDatabase::testKey());
      const bool open = db.open();
      if (open && GetParam() == TestBackend::Postgres)
        SqlQuery(db).run("SET zelu.personal_key TO '" + TestDatabase::testKey().toHex() + "'");
      try {
        if (open) in.paid.acceptNo = seasonticket::ReserveAcceptNo(db, in.seasonYear, in.changeDate);
      } catch (const zelu::db::DbError&) {
        ++failures;
      }
      reserved.arrive_and_wait();  // both paid, then both book at once
      if (!open) {
        ++failures;
        return;
      }
      seasondeposit::DepositHooks hooks;
      hooks.cancel = [](const seasondeposit::DepositInput&) { return seasondeposit::CancelOutcome{}; };
      const auto result = transferbooking::SaveTransfer(db, in, hooks);
      if (!result.deposit.saved) ++failures;
      numbers[desk] = result.numbers;
    });
  }
  for (std::thread& t : desks) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_NE(numbers[0].acceptNo, numbers[1].acceptNo);
  EXPECT_NE(numbers[0].ticketNo, numbers[1].ticketNo);
  EXPECT_EQ(numbers[0].changeSeq + numbers[1].changeSeq, 3);  // 1 and 2, in either order
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT ACCEPT_NO) || '/' || COUNT(DISTINCT SEASON_TICKET_NO) "
                   "FROM KG220MS WHERE USE_YN = 'Y'"),
            "2/2/2");
  EXPECT_EQ(rows("SELECT CHANGE_SEQ, COUNT(*) FROM KG290MS GROUP BY CHANGE_SEQ ORDER BY CHANGE_SEQ"),
            (QStringList{"1/2", "2/2"}));
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BILL_NO) FROM IA020MS"), "2");
}

INSTANTIATE_TEST_SUITE_P(Backends, Transfer, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
