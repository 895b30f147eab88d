// The deposit procedures on both backends: cancel lines against the deposit total, numbering
// of desk entries and processings, and two workstations numbering at once.
#include <atomic>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/storedproc.h"
#include "seasonticket/desk/earlierledger/kgi010_procs.h"
#include "tests/seasonticket/desk/deskfixture.h"

namespace {

zelu::db::ProcParams params(std::initializer_list<std::pair<const char*, QString>> values) {
  zelu::db::ProcParams p;
  for (const auto& [k, v] : values) p.setValue(QString::fromLatin1(k), v);
  p.setValue("AU_EMP_NO", "DESK01");
  return p;
}

}  // namespace

class DepositProcs : public DeskTest {
 protected:
  QString rows() { return scalar("SELECT COUNT(*) FROM KG010MS"); }
  // The procedure called by name in a transaction of its own, committed unless it throws, as a
  // caller that does (readsError) or does not declare AERROR_MSG calls it; the refusal it gave.
  QString callByName(const char* name, zelu::db::ProcParams p, bool readsError) {
    if (readsError) p.setValue("AERROR_MSG", "");
    try {
      zelu::db::DbTransaction tx(fx->db());
      zelu::db::ProcRegistry::find(QString::fromLatin1(name))(fx->db(), p);
      tx.commit();
      return p.value("AERROR_MSG");
    } catch (const zelu::db::DbError& e) {
      return e.message();
    }
  }
};

// A deposit of 100,000 with one cancel of 30,000 and no reception: lines may add up to the
// deposit total, no more, and a refusal names what is left; 0 is refused; the deposit's
// CANCEL_AMT follows its lines.
TEST_P(DepositProcs, CancelLinesStayWithinTheDepositTotal) {
  addDeposit("1", "20311201", "홍길동", 60000, 40000, 0, -30000);
  addCancelLine("1", 1, 30000);
  struct Case {
    qint64 amount;
    QString refusal;
    QString cancelAmt;
  };
  const Case cases[] = {{80000, "취소금액이 취소할 수 있는 잔액(70,000원)보다 클 수 없습니다.", "-30000"},
                        {0, "취소금액에 0 은 입력할 수 없습니다.!", "-30000"},
                        {50000, "", "-80000"},
                        {20000, "", "-100000"},
                        {1, "취소금액이 취소할 수 있는 잔액(0원)보다 클 수 없습니다.", "-100000"}};
  for (const Case& c : cases) {
    auto p = params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"ACANCEL_DATE", "20311214"},
                     {"ACANCEL_AMT", QString::number(c.amount)}, {"ACANCEL_NAME", "홍길동"}});
    zelu::db::DbTransaction tx(fx->db());
    PR_KGI011_01(fx->db(), p);
    tx.commit();
    EXPECT_EQ(p.value("AERROR_MSG"), c.refusal) << c.amount;
    EXPECT_EQ(scalar("SELECT CANCEL_AMT FROM KG010MS WHERE SEQ_NO = '1'"), c.cancelAmt) << c.amount;
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || MAX(SEQ_NO_SUB) FROM KG011MS WHERE SEQ_NO = '1'"), "3/3");
}

// A deposit of 300,000 whose reception of -50,000 raised its balance to 350,000: cancels called by
// name give back no more than it received, earlier cancels counted, and a refused cancel writes
// nothing, whether or not the caller reads AERROR_MSG.
TEST_P(DepositProcs, CancelsNeverGiveBackMoreThanTheDepositReceived) {
  addDeposit("1", "20311201", "홍길동", 300000);
  fx->exec("INSERT INTO KG020MS (SEASON_YEAR, ACCEPT_NO, SEQ_NO, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_AMT) "
           "VALUES ('2031', '00001', '1', '20311201', '홍길동', -50000)");
  const auto call = [this](qint64 amount, bool readsError) {
    const auto p = params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"ACANCEL_DATE", "20311214"},
                           {"ACANCEL_AMT", QString::number(amount)}, {"ACANCEL_NAME", "홍길동"}});
    return callByName("PR_KGI011_01", p, readsError);
  };
  const QString more = "취소금액이 입금금액보다 클수없습니다.";
  const struct {
    qint64 amount;
    bool readsError;
    QString refusal;
    const char* cancelled;
  } cases[] = {{350000, true, more, "0"},    {300001, false, more, "0"},      {200000, true, "", "200000"},
               {100001, true, more, "200000"}, {100001, false, more, "200000"}, {100000, true, "", "300000"},
               {1, false, more, "300000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << (c.readsError ? " reading" : " not reading") << " AERROR_MSG");
    EXPECT_EQ(call(c.amount, c.readsError), c.refusal);
    EXPECT_EQ(scalar("SELECT -CANCEL_AMT FROM KG010MS WHERE SEQ_NO = '1'"), c.cancelled);
    EXPECT_EQ(scalar("SELECT CAST(COALESCE(SUM(CANCEL_AMT), 0) AS BIGINT) FROM KG011MS"), c.cancelled);
  }
}

// A saved deposit's cash is split once: the parts of a processing name it and take their money
// out of it, and parts called by name never add up to more than its stored cash nor take what
// its receptions spent; a part is not split again, and a deposit that
// does not exist is not split at all. A refused part writes nothing, whether or not the caller
// reads AERROR_MSG.
TEST_P(DepositProcs, ADepositsCashIsSplitOnce) {
  addDeposit("1", "20311214", "홍길동", 100000);
  addDeposit("9", "20311214", "김철수", 10000);
  // Deposit 9 paid a reception of 4,000: that money is spent, not split.
  addReception("9", "00009", "김철수");
  fx->exec("UPDATE KG020MS SET SEASON_TICKET_AMT = 4000 WHERE ACCEPT_NO = '00009'");
  const auto part = [this](const char* seq, const char* org, const char* payCode, qint64 amount, bool readsError) {
    const auto p = params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", seq}, {"AIPGUM_DATE", "20311214"}, {"AIPGUM_NAME", "홍길동"},
                           {"APAY_CODE", payCode}, {"AIPGUM_AMT", QString::number(amount)}, {"AORG_SEQ_NO", org}});
    return callByName("PR_KGH010_02", p, readsError);
  };
  const QString split = "이미 입금처리된 입금입니다. 다시 조회하십시오.";
  const struct {
    const char *seq, *org, *payCode;
    qint64 amount;
    bool readsError;
    QString refusal;
  } cases[] = {
      {"2", "1", "10", 50000, true, ""},
      {"3", "1", "15", 50000, false, ""},
      {"4", "1", "20", 100000, true, split},
      {"4", "1", "10", 1, false, split},
      // The first part, numbered 10 by the procedure (after deposit 9).
      {"4", "10", "10", 50000, true, "입금처리로 나뉜 입금은 다시 입금처리할 수 없습니다."},
      {"4", "9", "10", 10001, false, "입금처리 금액이 현금 입금액(10,000원)보다 클 수 없습니다."},
      {"4", "9", "10", 6001, true, "입금처리 금액이 입금 잔액(6,000원)보다 클 수 없습니다."},
      {"4", "77", "10", 1, true, "입금 내역이 없습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seq << " of " << c.org << " " << c.amount);
    const QString before = rows();
    EXPECT_EQ(part(c.seq, c.org, c.payCode, c.amount, c.readsError), c.refusal);
    if (!c.refusal.isEmpty()) {
      EXPECT_EQ(rows(), before);
    }
  }
  EXPECT_EQ(scalar("SELECT CAST(SUM(IPGUM_AMT + IPGUM_AMT_BANK + IPGUM_AMT_CARD) AS BIGINT) FROM KG010MS "
                   "WHERE ORG_SEQ_NO = '1'"),
            "100000");
  // The money passed into the parts: the split deposit keeps none of it.
  EXPECT_EQ(scalar("SELECT IPGUM_AMT FROM KG010MS WHERE SEQ_NO = '1'"), "0");
}

// A processing's part takes the season's next number, whatever number (or none) its caller
// sends: one already used, one that leaves a gap and none are all numbered after the largest.
TEST_P(DepositProcs, AProcessingsPartsAreNumberedByTheProcedure) {
  addDeposit("1", "20311214", "홍길동", 100000);
  addDeposit("9", "20311214", "김철수", 10000);
  const struct {
    const char* sent;
    const char* drawn;
  } cases[] = {{"1", "10"}, {"30", "11"}, {"", "12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    auto p = params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", c.sent}, {"AIPGUM_DATE", "20311214"}, {"AIPGUM_NAME", "홍길동"},
                     {"APAY_CODE", "10"}, {"AIPGUM_AMT", "100"}, {"AORG_SEQ_NO", "1"}, {"AERROR_MSG", ""}});
    try {
      zelu::db::DbTransaction tx(fx->db());
      zelu::db::ProcRegistry::find("PR_KGH010_02")(fx->db(), p);
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_EQ(p.value("AERROR_MSG"), "");
    EXPECT_EQ(p.value("ASEQ_NO"), c.drawn);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IPGUM_AMT || '|' || ORG_SEQ_NO FROM KG010MS WHERE SEASON_YEAR = '2031' "
                                    "AND SEQ_NO = '%1'").arg(QString::fromLatin1(c.drawn))),
              "100|1");
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG010MS WHERE SEASON_YEAR = '2031'"), "5");
}

// A desk entry is numbered after the season's largest (as a number, not as text), carries "110"
// when sent without a pay code, and an update never changes the cancelled amount.
TEST_P(DepositProcs, DeskEntriesAreNumberedAndUpdatesKeepTheCancels) {
  addDeposit("9", "20311201", "가", 1000);
  addDeposit("10", "20311201", "나", 2000, 0, 0, -500);
  fx->exec("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_AMT) VALUES ('2030', '50', '20301201', '다', 1)");
  auto insert = params({{"ASEASON_YEAR", "2031"}, {"AIPGUM_DATE", "20311214"}, {"AIPGUM_NAME", "신규"},
                        {"AIPGUM_AMT", "100000"}, {"AREFERENCE", "a/b"}, {"AEDITSTATUS", "2"}});
  auto update = params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "10"}, {"AIPGUM_DATE", "20311202"}, {"AIPGUM_NAME", "나나"},
                        {"AIPGUM_AMT", "3000"}, {"AIPGUM_AMT_BANK", "10"}, {"ACANCEL_AMT", "0"}, {"AEDITSTATUS", "1"}});
  {
    zelu::db::DbTransaction tx(fx->db());
    PR_KGI010_01(fx->db(), insert);
    PR_KGI010_01(fx->db(), update);
    tx.commit();
  }
  EXPECT_EQ(scalar("SELECT SEQ_NO || '|' || PAY_CODE || '|' || CANCEL_AMT || '|' || REFERENCE FROM KG010MS "
                   "WHERE IPGUM_NAME = '신규'"),
            "11|110|0|a/b");
  EXPECT_EQ(scalar("SELECT IPGUM_DATE || '|' || IPGUM_NAME || '|' || IPGUM_AMT || '|' || IPGUM_AMT_BANK || '|' || CANCEL_AMT "
                   "FROM KG010MS WHERE SEASON_YEAR = '2031' AND SEQ_NO = '10'"),
            "20311202|나나|3000|10|-500");
  auto missing = params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "77"}, {"AIPGUM_NAME", "x"}, {"AEDITSTATUS", "1"}});
  zelu::db::DbTransaction tx(fx->db());
  EXPECT_THROW(PR_KGI010_01(fx->db(), missing), zelu::db::DbError);
}

// The season of a deposit is the year the clerk picks in the screen's spin box, 1000 to 3000:
// called by name, a season outside it is refused with nothing stored; a season that has no
// deposit yet is the clerk's to open, its first deposit numbered 1.
TEST_P(DepositProcs, ADepositsSeasonIsAYearOfTheSpinBox) {
  const auto insert = [](const QString& season) {
    return params({{"ASEASON_YEAR", season}, {"AIPGUM_DATE", "20311214"}, {"AIPGUM_NAME", "신규"},
                   {"AIPGUM_AMT", "100000"}, {"AEDITSTATUS", "2"}});
  };
  const QString refusal = QStringLiteral("시즌년도을(를) 정확히 입력하십시오 (1000 ~ 3000).");
  for (const char* season : {"abcd", "0999", "3001", "20a1", "203"}) {
    SCOPED_TRACE(season);
    EXPECT_EQ(callByName("PR_KGI010_01", insert(QString::fromLatin1(season)), true).left(12), refusal.left(12));
    EXPECT_EQ(rows(), "0");
  }
  EXPECT_EQ(callByName("PR_KGI010_01", insert("3000"), true), "");
  EXPECT_EQ(scalar("SELECT SEASON_YEAR || '|' || SEQ_NO FROM KG010MS"), "3000|1");
}

// Each card transfer gets a bill number of its own on "9999"/"03" for its date, the card
// number goes through the personal-data function, and the deposit row carries the amount in
// the card column.
TEST_P(DepositProcs, CardTransfersOfOneDayGetTheirOwnBills) {
  for (int i = 0; i < 2; ++i) {
    auto card = params({{"ASALE_DATE", "20311214"}, {"ASALE_AMT", "50000"}, {"ACARD_NO", "9410123412341234"},
                        {"AVALID_THRU", "2812"}, {"AHALBU_MONTH", "0"}, {"AAGREE_NO", "1234567"},
                        {"ACARD_COMPANY_CODE", "01"}, {"ACARD_COMPANY_NAME", "비씨카드"}, {"AAGREE_DATE", "20311214"},
                        {"ANORMAL_AGREE_YN", "N"}, {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"}});
    zelu::db::DbTransaction tx(fx->db());
    PR_KGH010_01(fx->db(), card);
    auto row = params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", QString::number(i + 1)}, {"AIPGUM_DATE", "20311214"},
                       {"AIPGUM_NAME", "카드"}, {"ABILL_NO", card.value("ABILL_NO")}, {"APAY_CODE", "20"},
                       {"AIPGUM_AMT", "50000"}});
    PR_KGH010_02(fx->db(), row);
    tx.commit();
    EXPECT_EQ(card.value("ABILL_NO"), QStringLiteral("0000%1").arg(i + 1));
  }
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BILL_NO) FROM IA030MS WHERE UPJANG_CODE = '9999' AND POS_NO = '03'"), "2");
  EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(CARD_NO) FROM IA030MS WHERE BILL_NO = '00002'"), "9410123412341234");
  EXPECT_NE(scalar("SELECT CARD_NO FROM IA030MS WHERE BILL_NO = '00002'"), "9410123412341234");
  EXPECT_EQ(scalar("SELECT IPGUM_AMT || '|' || IPGUM_AMT_BANK || '|' || IPGUM_AMT_CARD || '|' || BILL_NO FROM KG010MS "
                   "WHERE SEQ_NO = '2'"),
            "0|0|50000|00002");
}

// A card-transfer part stands on the card row written for it: called by name, a part naming no
// card row, a bill no card row of its day holds, a card row of another amount or one another
// part already names is refused and writes nothing, whether or not the caller reads AERROR_MSG;
// a cash part keeps no bill, and a part of 0 is none. The card-transfer deposits add up to the
// card rows behind them.
TEST_P(DepositProcs, ACardTransferPartStandsOnItsOwnCardRow) {
  for (const char* amount : {"100000", "1000"}) {
    auto card = params({{"ASALE_DATE", "20311214"}, {"ASALE_AMT", amount}, {"ACARD_NO", "9410123412341234"},
                        {"AVALID_THRU", "2812"}, {"AHALBU_MONTH", "0"}, {"AAGREE_NO", "1234567"},
                        {"ACARD_COMPANY_CODE", "01"}, {"AAGREE_DATE", "20311214"}, {"ANORMAL_AGREE_YN", "N"},
                        {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"}});
    zelu::db::DbTransaction tx(fx->db());
    PR_KGH010_01(fx->db(), card);
    tx.commit();
  }
  const auto part = [this](const char* payCode, const char* bill, qint64 amount, bool readsError) {
    const auto p = params({{"ASEASON_YEAR", "2031"}, {"AIPGUM_DATE", "20311214"}, {"AIPGUM_NAME", "카드"},
                           {"APAY_CODE", payCode}, {"ABILL_NO", bill}, {"AIPGUM_AMT", QString::number(amount)}});
    return callByName("PR_KGH010_02", p, readsError);
  };
  const struct {
    const char *payCode, *bill;
    qint64 amount;
    QString refusal;
  } cases[] = {
      {"20", "", 100000, "카드대체 입금의 카드 매출이 없습니다.  영수증번호:"},
      {"20", "0", 100000, "카드대체 입금의 카드 매출이 없습니다.  영수증번호:0"},
      {"20", "00009", 100000, "카드대체 입금의 카드 매출이 없습니다.  영수증번호:00009"},
      {"20", "00002", 100000, "카드대체 입금액(100,000원)이 카드 매출(1,000원)과 다릅니다."},
      {"20", "00001", 1000, "카드대체 입금액(1,000원)이 카드 매출(100,000원)과 다릅니다."},
      {"10", "00001", 0, "입금액이 없습니다."},
      {"20", "00001", 100000, ""},
      {"20", "00001", 100000, "다른 카드대체 입금의 카드 매출입니다.  영수증번호:00001"},
      {"10", "00001", 5000, ""},
  };
  for (const auto& c : cases)
    for (const bool readsError : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.payCode << " " << c.bill << " " << c.amount << (readsError ? " reading" : ""));
      const QString before = rows();
      const QString refusal = part(c.payCode, c.bill, c.amount, readsError);
      EXPECT_EQ(refusal, c.refusal);
      if (c.refusal.isEmpty()) break;  // a part that writes is written once
      EXPECT_EQ(rows(), before);
    }
  EXPECT_EQ(scalar("SELECT CAST(SUM(IPGUM_AMT_CARD) AS BIGINT) || '|' || COUNT(*) FROM KG010MS WHERE PAY_CODE = '20'"),
            "100000|1");
  EXPECT_EQ(scalar("SELECT COALESCE(BILL_NO, '-') || '|' || IPGUM_AMT FROM KG010MS WHERE PAY_CODE = '10'"), "-|5000");
}

// Money the desk takes or gives back lands on an open sale day: a deposit, a correction of one
// (to or from a closed day), a processing's card row and deposit rows, and a cancel line dated
// on a closed sale day or on no calendar day are refused before anything is written.
TEST_P(DepositProcs, NothingLandsOnAClosedOrNoDay) {
  addDeposit("1", "20311213", "마감", 1000);
  addDeposit("2", "20311212", "열림", 1000);
  fx->exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20311213', 'Y')");
  const auto card = [](const QString& day) {
    return params({{"ASALE_DATE", day}, {"ASALE_AMT", "50000"}, {"ACARD_NO", "9410123412341234"},
                   {"AVALID_THRU", "2812"}, {"AAGREE_NO", "1234567"}, {"ACARD_COMPANY_CODE", "01"},
                   {"AAGREE_DATE", day}, {"ANORMAL_AGREE_YN", "N"}, {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"}});
  };
  const auto deposit = [](const QString& status, const QString& seq, const QString& day) {
    return params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", seq}, {"AIPGUM_DATE", day}, {"AIPGUM_NAME", "가"},
                   {"AIPGUM_AMT", "2000"}, {"AEDITSTATUS", status}});
  };
  struct Case {
    const char* name;
    void (*proc)(zelu::db::DbConnection&, zelu::db::ProcParams&);
    zelu::db::ProcParams p;
    QString refusal;
  };
  const QString closed = QStringLiteral("(마감일자 2031-12-13)");
  const Case cases[] = {
      {"a new deposit on the closed day", PR_KGI010_01, deposit("2", "", "20311213"), closed},
      {"a new deposit on month 13", PR_KGI010_01, deposit("2", "", "20311345"), "날짜가 아닙니다 (20311345)."},
      {"a deposit moved onto the closed day", PR_KGI010_01, deposit("1", "2", "20311213"), closed},
      {"a deposit of the closed day corrected", PR_KGI010_01, deposit("1", "1", "20311214"), closed},
      {"a deposit moved to 30 February", PR_KGI010_01, deposit("1", "2", "20310230"), "날짜가 아닙니다 (20310230)."},
      {"a card row on the closed day", PR_KGH010_01, card("20311213"), closed},
      {"a card row on month 13", PR_KGH010_01, card("20311345"), "날짜가 아닙니다 (20311345)."},
      {"a processing's deposit row on the closed day", PR_KGH010_02,
       params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "3"}, {"AIPGUM_DATE", "20311213"}, {"AIPGUM_NAME", "가"},
               {"APAY_CODE", "10"}, {"AIPGUM_AMT", "500"}}),
       closed},
      {"a cancel line on the closed day", PR_KGI011_01,
       params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "2"}, {"ACANCEL_DATE", "20311213"}, {"ACANCEL_AMT", "100"},
               {"ACANCEL_NAME", "가"}}),
       closed},
  };
  const auto stored = [this] {
    return zelu::test::RowsAsText(fx->db(), "SELECT SEQ_NO, IPGUM_DATE, IPGUM_AMT, CANCEL_AMT FROM KG010MS ORDER BY 1") +
           zelu::test::RowsAsText(fx->db(), "SELECT COUNT(*) FROM KG011MS") +
           zelu::test::RowsAsText(fx->db(), "SELECT COUNT(*) FROM IA030MS");
  };
  const QStringList before = stored();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zelu::db::ProcParams p = c.p;
    QString refusal;
    try {
      zelu::db::DbTransaction tx(fx->db());
      c.proc(fx->db(), p);
      tx.commit();
    } catch (const zelu::db::ProcRefusal& e) {
      refusal = e.message();
    }
    EXPECT_TRUE(refusal.contains(c.refusal) && !c.refusal.isEmpty()) << refusal.toStdString();
    EXPECT_EQ(stored(), before);
  }
}

// Two workstations processing deposits of one season at once never share a number.
TEST_P(DepositProcs, TwoWorkstationsProcessingAtOnceGetDistinctNumbers) {
  const QString source = otherDeskSource();
  constexpr int kDesks = 2, kEach = 10;
  std::atomic<int> failures{0};
  std::vector<std::thread> desks;
  for (int d = 0; d < kDesks; ++d) {
    desks.emplace_back([&, d] {
      zelu::db::DbConnection db(QStringLiteral("kgh010desk%1").arg(d));
      if (!openOtherDesk(db, source)) {
        failures += kEach;
        return;
      }
      for (int i = 0; i < kEach; ++i) {
        try {
          zelu::db::DbTransaction tx(db);
          qint64 no = NextDepositNo(db, "2031");
          for (const char* payCode : {"10", "15"}) {
            auto p = params({{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", QString::number(no++)}, {"AIPGUM_DATE", "20311214"},
                             {"AIPGUM_NAME", "동시"}, {"APAY_CODE", payCode}, {"AIPGUM_AMT", "100"}});
            PR_KGH010_02(db, p);
          }
          tx.commit();
        } catch (const zelu::db::DbError&) {
          ++failures;
        }
      }
      db.close();
    });
  }
  for (std::thread& t : desks) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT SEQ_NO) FROM KG010MS WHERE SEASON_YEAR = '2031'"), "40");
  EXPECT_EQ(scalar("SELECT MAX(CAST(SEQ_NO AS BIGINT)) FROM KG010MS WHERE SEASON_YEAR = '2031'"), "40");
}

DESK_BACKENDS(DepositProcs);
