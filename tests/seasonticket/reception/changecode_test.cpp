/*
 * Runs the change codes of a season ticket reception against a real database on each backend and
 * checks what they write, refuse or leave alone. A typical test takes loaded() as the screen's
 * input, alters some fields, takes a snapshot(), calls run() and compares the difference with a
 * hand-built Snapshot keyed "table|row|column", or demands that there is none. Input and database
 * must agree on the row's state before a code will act, so tests that change one often change the
 * other too. Expected values lean on the fixture's reception 00001 of season 2015, its payments
 * 110/1 and 120/2, ticket 6015000001 and card RF12345678. The closing test checks fee rounding
 * without a database.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/dberror.h"
#include "platform/db/rowcheck.h"
#include "platform/db/storedproc.h"
#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/reception/ticketcards.h"
#include "shell/closedday.h"
#include "tests/seasonticket/common/changefixture.h"

using namespace changecode;
using zelu::db::DbError;
using zelu::test::ReceptionFixture;
using zelu::test::Snapshot;
using zelu::test::TestBackend;

namespace {

// Snapshot values are text, so a picture is compared as lower-case hex: the bytes FF D8 become
// "ffd8". An empty picture gives an empty string, which cells() then leaves out.
QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

// Adds builders for expected rows to the fixture. They work from the input and literals, never
// from the database, so an error in a stored value cannot slip into the expectation.
class ChangeCodes : public ReceptionFixture {
 protected:
  // The loaded reception with every entry field edited.
  ChangeInput edited() const {
    // Starting from loaded() keeps what identifies the reception, such as the season year, accept
    // number and ticket number, and the row state the codes compare with the database. Changing
    // those here would turn the in-place cases into refusals.
    ChangeInput in = loaded();
    in.memberNo = "M002";
    in.applicantName = QStringLiteral("김영희");
    in.idNo = "9002022";
    in.telNo = "010-3333-4444";
    in.email = "new@example.kr";
    in.zipCode = "54321";
    // The two halves are edited separately, but the reception data case expects them joined with a
    // space in ADDRESS2.
    in.address1 = QStringLiteral("서울 중구");
    in.address2 = QStringLiteral("세종대로 110");
    in.daeso = "2";
    in.rateGubun = "20";
    in.issueGubun = "20";
    in.acceptGubun = "12";
    in.freeGubun = "93";
    // The escape \xD8 ends at 'n', which is no hex digit, so the picture is five bytes and its hex
    // form is "ffd86e6577".
    in.photoJpeg = QByteArray("\xFF\xD8new");
    in.remarks = QStringLiteral("접수2");
    in.remarks1 = QStringLiteral("영업2");
    in.remarks3 = QStringLiteral("강습2");
    in.areaCode = "02";
    in.areaName = QStringLiteral("부산");
    in.equipment = "2";
    in.familyName = QStringLiteral("가족");
    // Contradicts the age of 25 expected for the new identification, so a save that merely copied
    // this field would fail the reception data case.
    in.age = "31";
    // The reception data case expects no cell for this number, nor for the stored hand-out date
    // and flag set below.
    in.orgSeasonTicketNo = "6015000009";
    in.signNosign = "60";
    in.storedHandOutDate = "20160110";
    in.storedHandOutFlag = "Y";
    in.companyName = QStringLiteral("회사");
    in.companyNo = "1234567890";
    in.companyPerson1 = QStringLiteral("동료일");
    in.companyPerson2 = QStringLiteral("동료이");
    in.taxGubun = "01";
    in.taxPhone = "010-5555-6666";
    in.taxComGubun = "02";
    // Fields no in-place code writes.
    in.acceptDate = "20151202";
    in.memGubun = "50";
    in.appGubun = "30";
    in.yearChasu = "3";
    in.clubName = QStringLiteral("동호회");
    in.sex = "2";
    in.unitAmt = 1;
    in.saleAmt = 1;
    in.internetYn = "Y";
    return in;
  }

  // Adds one entry per value, so row "KG220MS|00001" and column "USE_YN" give the key
  // "KG220MS|00001|USE_YN". Because empty values are dropped, a column expected to become empty
  // has to be inserted directly, as the resumption case does for SUSPEND_YN.
  static void cells(Snapshot& s, const QString& row, std::initializer_list<std::pair<const char*, QString>> values) {
    for (const auto& [column, value] : values)
      if (!value.isEmpty()) s.insert(row + '|' + column, value);  // an empty cell is no cell
  }

  // The reversing reception row written from the screen's fields.
  static Snapshot reversingReception(const ChangeInput& in, const QString& code) {
    // Amounts are the input's with the sign turned, and the quantity is -1. The shown accept date
    // moves to CONFIRM_DATE, while ACCEPT_DATE and CANCEL_DATE are today. The web cancellation
    // also appends "_1" to the internet number: "123" would become "123_1".
    Snapshot s;
    // The reversing row carries the same accept number as the reception it reverses, so the suffix
    // "/rev" keeps the two apart in the snapshot.
    const QString row = "KG220MS|00001/rev";
    cells(s, row,
          {{"SEASON_YEAR", "2015"}, {"ACCEPT_NO", "00001"}, {"USE_YN", "N"}, {"ACCEPT_DATE", kToday},
           {"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName}, {"ID_NO", in.idNo},
           {"TEL_NO", in.telNo}, {"EMAIL", in.email}, {"ZIP_CODE", in.zipCode}, {"ADDRESS1", in.address1},
           {"ADDRESS2", in.address2}, {"DAESO_GUBUN", in.daeso}, {"CHASU", in.chasu}, {"MEM_GUBUN", in.memGubun},
           {"RATE_GUBUN", in.rateGubun}, {"APP_GUBUN", in.appGubun}, {"ACCEPT_GUBUN", in.acceptGubun},
           {"ISSUE_GUBUN", in.issueGubun}, {"SEASON_UNIT_AMT", QString::number(-in.unitAmt)}, {"SALE_QTY", "-1"},
           {"SEASON_SALE_AMT", QString::number(-in.saleAmt)}, {"SEASON_TICKET_AMT", QString::number(-in.saleAmt)},
           {"PICTURE", hex(in.photoJpeg)}, {"SEASON_TICKET_NO", in.seasonTicketNo}, {"CONFIRM_DATE", in.acceptDate},
           {"YEAR_CHASU", in.yearChasu}, {"SEX", in.sex},
           {"AFRESERVENO", code == kCancelInternet ? in.internetNo + "_1" : in.internetNo},
           {"INTERNET_YN", in.internetYn}, {"REMARKS", in.remarks}, {"ORG_ACCEPT_NO", in.orgAcceptNo},
           {"CANCEL_DATE", kToday}, {"NOTICE2", in.remarks1}, {"AREA_CODE", in.areaCode},
           {"AREA_NAME", in.areaName}, {"AGE", in.age}, {"ORG_SEASON_TICKET_NO", in.orgSeasonTicketNo},
           {"SIGN_NOSIGN", in.signNosign}, {"BLOOD_PRINT_YN", in.storedHandOutFlag}, {"EQUIPMENT", in.equipment}});
    // Only the web cancellation carries these remarks over. The direct insert, unlike cells(),
    // makes an entry even when the text is empty.
    if (code == kCancelInternet) s.insert(row + "|NOTICE3", in.remarks3);
    audit(s, row, "IU");
    return s;
  }

  // A paid row cancelled and its reversing row.
  static void reversedPayment(Snapshot& s, const ChangeInput& in, const QString& key, qint64 paid, const QString& fee) {
    // The key is pay code and sequence, so "110/1" names the row "KG210MS|110/1". The paid sum is
    // that row's own share, while UNIT_AMT and SALE_AMT are the same on both reversing rows.
    const QString paidRow = "KG210MS|" + key;
    // The closed payment takes the shown accept date as its cancel date, whereas the closed
    // reception row is expected with today's date.
    cells(s, paidRow, {{"SALE_YN", "C"}, {"CANCEL_DATE", in.acceptDate}});
    audit(s, paidRow, "IU");
    const QString rev = paidRow + "/rev";
    // Apart from the internet number and flag, the descriptive fields are the stored payment's and
    // not the screen's. With remarks edited to "취소 요청", for example, this row still expects "접수".
    // The internet number has no "_1" here, even for the web cancellation. A payment of 100000
    // appears as -100000 in both IPGUM columns.
    cells(s, rev,
          {{"SEASON_YEAR", "2015"}, {"ACCEPT_NO", "00001"}, {"SALE_YN", "N"}, {"PAY_CODE", key.section('/', 0, 0)},
           {"PAY_SEQ", key.section('/', 1, 1)}, {"UNIT_AMT", "-330000"}, {"SALE_AMT", "-300000"},
           {"IPGUM_AMT", QString::number(-paid)}, {"CHANGE_FEE", fee}, {"IPGUM_TOT", QString::number(-paid)},
           {"ACCEPT_DATE", kToday}, {"MEMBER_NO", "M001"}, {"MEMBER_NAME", QStringLiteral("회원")},
           {"APPLICANT_NAME", QStringLiteral("김철수")}, {"SEASON_TICKET_NO", "6015000001"},
           {"CONFIRM_DATE", "20151201"}, {"CANCEL_DATE", "20151201"}, {"AFRESERVENO", in.internetNo},
           {"INTERNET_YN", in.internetYn}, {"ORG_ACCEPT_NO", "00001"}, {"REMARKS", QStringLiteral("접수")}});
    audit(s, rev, "IU");
  }

  // Shared by card invalidation, suspension and the cancellations that charge a percentage or flat
  // fee. REASON takes the input's change name, and an empty name would leave that cell out of the
  // expectation.
  static void cardInvalidated(Snapshot& s, const ChangeInput& in) {
    cells(s, "BB020MS|RF12345678", {{"USE_YN", "N"}, {"REASON", in.changeName}});
    audit(s, "BB020MS|RF12345678", "I");
  }
  // The account row is found by ticket number, not by card. The day is today when a ticket is
  // ended or suspended, and a day in the following year when it is resumed.
  static void accountEnds(Snapshot& s, const QString& day) {
    cells(s, "BA040MS|6015000001", {{"USE_DATE_TO", day}});
    audit(s, "BA040MS|6015000001", "U", "U_SYS_DATE");
  }

  // Live premium tickets (phase 70) of another season a link may name as its main ticket.
  void addMainTickets(std::initializer_list<const char*> tickets) {
    // The counter gives accept numbers 00901, 00902 and so on. It restarts with each call, so a
    // second call on the same database would repeat the numbers; pass all the tickets at once.
    int n = 0;
    for (const char* t : tickets)
      fx->exec(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, CHASU, SEASON_TICKET_NO) "
                              "VALUES ('2014', :A, 'Y', '70', :T)"),
               {{"A", QStringLiteral("0090%1").arg(++n)}, {"T", t}});
  }
  // The holder's name a link to the main ticket keeps.
  void holdMainTicket(const char* ticket, const QString& name) {
    // Updates the rows already stored under the ticket number, so addMainTickets() has to run
    // first or no name is set.
    fx->exec(QStringLiteral("UPDATE KG220MS SET APPLICANT_NAME = :N WHERE SEASON_TICKET_NO = :T"), {{"N", name}, {"T", ticket}});
  }
  // The link's values are, in order, the main ticket as it was read, the one now wanted and the
  // name of its holder. A test that passes no link exercises the change alone.
  ChangeOutcome run(const QString& code, const ChangeInput& in, const MainTicketLink& link = {}) {
    return RunChangeCode(fx->db(), code, in, link);
  }
};

// One input with nearly every field edited goes through each code. A code that wrote a column
// outside its own set would produce a change the expectation does not hold.
TEST_P(ChangeCodes, InPlaceCodesWriteTheirColumnsAndNothingElse) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  struct Case {
    QString code;
    QStringList setup;  // statements that bring the fixture into the code's starting state
    // Takes the input so that expected cells follow whatever was sent, including changes the loop
    // makes for a single code.
    std::function<void(Snapshot&, const ChangeInput&)> expect;
  };
  // The lambdas below capture these locals by reference. That holds because they are called only
  // inside this test body; a table moved out of it would need its own copies.
  const QString reception = "KG220MS|00001";
  const QStringList payments = {"KG210MS|110/1", "KG210MS|120/2"};
  // Without a WHERE clause these put every row of the three tables into the state that the
  // suspension case expects as its result, so resumption starts where suspension ends.
  const QStringList suspended = {"UPDATE KG220MS SET USE_YN = 'L', PRINT_YN = 'N'", "UPDATE KG210MS SET SALE_YN = 'L'",
                                 "UPDATE BB020MS SET USE_YN = 'N', SUSPEND_YN = 'Y'"};
  const std::vector<Case> cases = {
      {kReceptionData, {}, [&](Snapshot& s, const ChangeInput& in) {
         // No ADDRESS1 cell is expected, since the whole address goes into ADDRESS2.
         cells(s, reception,
               {{"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName}, {"ID_NO", in.idNo},
                {"TEL_NO", in.telNo}, {"EMAIL", in.email}, {"ZIP_CODE", in.zipCode},
                // The age and adult/child class follow the new identification (born 1990: 25 in
                // season 2015, an adult as stored), whatever the input holds.
                {"ADDRESS2", QStringLiteral("서울 중구 세종대로 110")},
                {"RATE_GUBUN", in.rateGubun}, {"ISSUE_GUBUN", in.issueGubun}, {"ACCEPT_GUBUN", in.acceptGubun},
                {"FREE_GUBUN", in.freeGubun}, {"PICTURE", hex(in.photoJpeg)}, {"REMARKS", in.remarks},
                {"NOTICE2", in.remarks1}, {"NOTICE3", in.remarks3}, {"AREA_CODE", in.areaCode},
                {"AREA_NAME", in.areaName}, {"EQUIPMENT", in.equipment}, {"FAMILY_NAME", in.familyName},
                {"AGE", "25"}, {"SIGN_NOSIGN", in.signNosign}, {"COMPANY_NAME", in.companyName}, {"COMPANY_NO", in.companyNo},
                {"COMPANY_PERSON1", in.companyPerson1}, {"COMPANY_PERSON2", in.companyPerson2}});
         audit(s, reception);
         for (const QString& p : payments) {
           // Payments repeat the member and applicant of the reception and take the tax fields.
           // Their amounts and dates must not move when only reception data is saved.
           cells(s, p,
                 {{"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName}, {"TAX_GUBUN", in.taxGubun},
                  {"TAX_PHONE", in.taxPhone}, {"TAX_COM_GUBUN", in.taxComGubun}});
           audit(s, p);
         }
       }},
      {kReceptionDate, {}, [&](Snapshot& s, const ChangeInput& in) {
         // The edited names, phone and address are also in the input, yet only the date and the
         // notes may reach the row. The date goes to both payments as well, so reception and
         // payments keep one accept date.
         cells(s, reception,
               {{"ACCEPT_DATE", in.acceptDate}, {"REMARKS", in.remarks}, {"NOTICE2", in.remarks1},
                {"NOTICE3", in.remarks3}});
         audit(s, reception);
         for (const QString& p : payments) {
           cells(s, p, {{"ACCEPT_DATE", in.acceptDate}});
           audit(s, p);
         }
       }},
      {kHandOut, {}, [&](Snapshot& s, const ChangeInput&) {
         // The input brings a stored hand-out date of 20160110, but the code is expected to write
         // today.
         cells(s, reception, {{"BLOOD_ACCEPT_DATE", kToday}, {"BLOOD_PRINT_YN", "Y"}});
         audit(s, reception);
       }},
      {kCardInvalidated, {}, [&](Snapshot& s, const ChangeInput& in) {
         // Invalidating the card leaves the reception and its payments untouched; the card row and
         // the account's end date are the whole effect.
         cardInvalidated(s, in);
         accountEnds(s, kToday);
       }},
      {kSuspension, {}, [&](Snapshot& s, const ChangeInput& in) {
         cells(s, reception, {{"USE_YN", "L"}, {"PRINT_YN", "N"}});
         audit(s, reception);
         for (const QString& p : payments) {
           cells(s, p, {{"SALE_YN", "L"}});
           audit(s, p);
         }
         cardInvalidated(s, in);
         // This mark separates a suspended card from an invalidated one: both have USE_YN 'N', but
         // the plain invalidation above expects no SUSPEND_YN change.
         s.insert("BB020MS|RF12345678|SUSPEND_YN", "Y");  // held by the suspension
         accountEnds(s, kToday);
       }},
      {kResumption, suspended, [&](Snapshot& s, const ChangeInput& in) {
         // PRINT_YN returns to 'Y' because this reception has a card. A ticket without one comes
         // back with 'N', as the test of the main ticket phase shows.
         cells(s, reception, {{"USE_YN", "Y"}, {"PRINT_YN", "Y"}});
         audit(s, reception);
         for (const QString& p : payments) {
           cells(s, p, {{"SALE_YN", "Y"}});
           audit(s, p);
         }
         cells(s, "BB020MS|RF12345678", {{"USE_YN", "Y"}, {"REASON", in.changeName}});
         // Inserted directly because cells() would drop the empty value, and the change from 'Y'
         // to empty would then count as unexpected.
         s.insert("BB020MS|RF12345678|SUSPEND_YN", "");
         audit(s, "BB020MS|RF12345678", "I");
         accountEnds(s, "20161120");  // season 2015 + 1, phase other than 70
       }},
      {kIssueAgain, {}, [&](Snapshot& s, const ChangeInput&) {
         // Only the print flag is reset; the card, the account and the payments stay as they are.
         cells(s, reception, {{"PRINT_YN", "N"}});
         audit(s, reception);
       }},
  };
  for (const Case& c : cases) {
    // GoogleTest has already run SetUp() before the body and runs TearDown() after it, so both
    // must bear being called again. The fresh start keeps one code's writes out of the next case.
    SetUp();
    for (const QString& sql : c.setup) fx->exec(sql);
    ChangeInput in = edited();
    // The setup stored 'L', so the screen's row state has to say the same. A state that differs
    // from the stored one is answered with kMsgRowUnchanged.
    if (c.code == kResumption) in.rowUseYn = in.rowSaleYn = "L";
    // Taken after the setup statements, so that their changes do not count as the code's own.
    const Snapshot before = snapshot();
    const ChangeOutcome outcome = run(c.code, in);
    ASSERT_TRUE(outcome.done()) << c.code.toStdString() << ": " << outcome.message.toStdString();
    Snapshot expected;
    c.expect(expected, in);
    expectChanges(changes(before, snapshot()), expected, "code " + c.code.toStdString());
    if (c.code == kHandOut) {
      EXPECT_EQ(outcome.handOutDate, kToday);
    }
    if (c.code == kIssueAgain) {
      EXPECT_EQ(outcome.previousPrintYn, "Y");  // the flag as it was
    }
    TearDown();
  }
}

// Each cancellation closes the reception and both payments and adds a negative row for each of the
// three. The cases differ in the fee put on the reversing payments and in whether the card is
// ended.
TEST_P(ChangeCodes, CancellationsReverseTheReceptionAndItsPayments) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  struct Case {
    QString code, internetYn;
    QString fee110, fee120;  // fee on the reversing rows of the 100000 and 200000 payments
    // True for the percentage and flat fee codes. The on-site and web codes leave the card alone,
    // although the account ends today in every case.
    bool card;
  };
  const Case cases[] = {
      {kCancelOnSite, "N", "-500", "0", false},
      {kCancelInternet, "Y", "-500", "0", false},
      {kCancelInternet, "", "-500", "0", false},  // an empty flag passes the test
      {kCancelTenPercent, "N", "10000", "20000", true},  // ten per cent of each payment: 30000 in all
      {kCancelFlatFee, "Y", "40000", "0", true},  // the flat fee once: 40000 in all
  };
  for (const Case& c : cases) {
    SetUp();
    // The flag is set in the database as well as in the input, so the code finds the same value in
    // both places.
    storeInternetFlag(c.internetYn);
    ChangeInput in = loaded();
    in.internetYn = c.internetYn;
    in.remarks = QStringLiteral("취소 요청");  // edited on the screen: goes into the reversing row only
    in.changeName = QStringLiteral("해지");
    const Snapshot before = snapshot();
    const ChangeOutcome outcome = run(c.code, in);
    ASSERT_TRUE(outcome.done()) << c.code.toStdString() << ": " << outcome.message.toStdString();

    Snapshot expected = reversingReception(in, c.code);
    // The original row changes in just these two columns apart from its audit cells; the edited
    // remarks must not reach it.
    cells(expected, "KG220MS|00001", {{"USE_YN", "C"}, {"CANCEL_DATE", kToday}});
    audit(expected, "KG220MS|00001");
    reversedPayment(expected, in, "110/1", 100000, c.fee110);
    reversedPayment(expected, in, "120/2", 200000, c.fee120);
    if (c.card) cardInvalidated(expected, in);
    accountEnds(expected, kToday);
    expectChanges(changes(before, snapshot()), expected,
                  "code " + c.code.toStdString() + " flag " + c.internetYn.toStdString());
    TearDown();
  }
}

// Each case checks status and message and then that the whole snapshot is unchanged, so a code
// that wrote something before refusing would fail here.
TEST_P(ChangeCodes, RefusalsAndErrorsWriteNothing) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  struct Case {
    const char* label;
    QString code;
    // Left empty where the loaded input is used as it is. Otherwise it runs twice, on a throwaway
    // copy and on the real input, so it must depend on nothing but its argument.
    std::function<void(ChangeInput&)> edit;
    ChangeStatus status;
    QString message;
  };
  const Case cases[] = {
      {"empty code", "", {}, ChangeStatus::Failed, kMsgNoCode},
      {"unknown code", "40", {}, ChangeStatus::Failed, kMsgUnknownCode},
      {"no reception", kReceptionData, [](ChangeInput& in) { in.acceptNo.clear(); }, ChangeStatus::Failed,
       kMsgNoReception},
      {"stale row state", kReceptionData, [](ChangeInput& in) { in.rowUseYn = "L"; }, ChangeStatus::Failed,
       kMsgRowUnchanged},
      {"hand-out of another season", kHandOut, [](ChangeInput& in) { in.seasonYear = "2014"; },
       ChangeStatus::Refused, receptionstate::kMsgNoReception},
      // A number the screen did not read (none is stored under it) takes no action.
      {"suspension of nothing", kSuspension, [](ChangeInput& in) { in.acceptNo = "00002"; }, ChangeStatus::Failed,
       kMsgNotShown},
      {"on-site cancel of a web reception", kCancelOnSite, [](ChangeInput& in) { in.internetYn = "Y"; },
       ChangeStatus::Refused, kMsgNotOnSite},
      {"web cancel of an on-site reception", kCancelInternet, [](ChangeInput& in) { in.internetYn = "N"; },
       ChangeStatus::Refused, kMsgNotInternet},
      {"cancel of a stale row", kCancelFlatFee, [](ChangeInput& in) { in.rowUseYn = "L"; }, ChangeStatus::Failed,
       kMsgRowUnchanged},
  };
  for (const Case& c : cases) {
    SetUp();
    // The screen shows the stored internet flag.
    if (c.edit) {
      // The copy only reveals which internet flag the case will show. A flag other than "N" is
      // then stored, so the refusal comes from the code's own rule and not from a mismatch with
      // the database.
      ChangeInput shown = loaded();
      c.edit(shown);
      if (shown.internetYn != QLatin1String("N")) storeInternetFlag(shown.internetYn);
    }
    ChangeInput in = loaded();
    if (c.edit) c.edit(in);
    const Snapshot before = snapshot();
    const ChangeOutcome outcome = run(c.code, in);
    EXPECT_EQ(outcome.status, c.status) << c.label;
    EXPECT_EQ(outcome.message, c.message) << c.label;
    EXPECT_TRUE(snapshot() == before) << c.label;
    // A refusal has to end its transaction too; one left open would draw the next call on this
    // connection into it.
    EXPECT_FALSE(fx->db().inTransaction()) << c.label;
  }
}

// Code 15 stores its new date on the reception and its payment rows, the cancellations store the
// shown date as the closed rows' cancel date and book their reversal today: every such date is a
// calendar day, and the days money is booked on or moved from are open. A refusal writes nothing.
TEST_P(ChangeCodes, TheDatesOfTheCodesThatMoveMoney) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const QString notADay = QStringLiteral("접수일자이(가) 날짜가 아닙니다 (%1).");
  struct Case {
    const char* label;
    // The refusal is matched as a part of the message, which lets the closed-day cases check just
    // the ending with the date.
    QString code, acceptDate, closedDay, refusal;  // refusal empty: done
  };
  // The reception is stored on 20151201 and today is 20160115. Moving it to 20151210 is refused
  // when either day is closed, but closing 20151209 does not matter, as neither end of the move
  // falls on it. Keeping 20151201 passes even when that day is closed, since only notes change. A
  // cancellation books today, so today must be open, while a closed reception day does not stop
  // it.
  const Case cases[] = {
      {"new date no calendar day", kReceptionDate, "20151345", "", notADay.arg("20151345")},
      {"new date a digit short", kReceptionDate, "2016011", "", notADay.arg("2016011")},
      {"new date empty", kReceptionDate, "", "", QStringLiteral("접수일자이(가) 없습니다.")},
      {"new date closed", kReceptionDate, "20151210", "20151210", QStringLiteral("(마감일자 2015-12-10)")},
      {"payments moved out of a closed day", kReceptionDate, "20151210", "20151201",
       QStringLiteral("(마감일자 2015-12-01)")},
      {"notes only on a closed day", kReceptionDate, "20151201", "20151201", ""},
      {"new date open", kReceptionDate, "20151210", "20151209", ""},
      {"on-site cancel, shown date no day", kCancelOnSite, "20151345", "", notADay.arg("20151345")},
      {"web cancel, shown date no day", kCancelInternet, "20151345", "", notADay.arg("20151345")},
      {"ten per cent, shown date no day", kCancelTenPercent, "2015120", "", notADay.arg("2015120")},
      {"flat fee, shown date no day", kCancelFlatFee, "20151345", "", notADay.arg("20151345")},
      {"on-site cancel, today closed", kCancelOnSite, "20151201", kToday, QStringLiteral("(마감일자 2016-01-15)")},
      {"ten per cent, today closed", kCancelTenPercent, "20151201", kToday, QStringLiteral("(마감일자 2016-01-15)")},
      {"flat fee, today closed", kCancelFlatFee, "20151201", kToday, QStringLiteral("(마감일자 2016-01-15)")},
      {"flat fee, the reception's day closed", kCancelFlatFee, "20151201", "20151201", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    // A row with CLOSE_YN 'Y' closes a business day. Cases without a closed day insert nothing.
    if (!c.closedDay.isEmpty()) fx->exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", c.closedDay}});
    ChangeInput in = loaded();
    in.acceptDate = c.acceptDate;
    // The web cancellation refuses a reception flagged "N" with a message of its own, so the flag
    // is set to leave the date as the reason under test.
    if (c.code == kCancelInternet) in.internetYn = "Y";
    const Snapshot before = snapshot();
    const ChangeOutcome outcome = run(c.code, in);
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(outcome.done()) << c.label << ": " << outcome.message.toStdString();
    } else {
      EXPECT_EQ(outcome.status, ChangeStatus::Refused) << c.label;
      EXPECT_TRUE(outcome.message.contains(c.refusal)) << c.label << ": " << outcome.message.toStdString();
      EXPECT_TRUE(snapshot() == before) << c.label;
    }
    EXPECT_FALSE(fx->db().inTransaction()) << c.label;
    TearDown();
  }
}

// The cancellation against a fee taken at the desk: its check before the payment and its
// reversal in the save refuse a shown date that is no calendar day and a closed business day.
TEST_P(ChangeCodes, TheFeeCancellationChecksItsDates) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  ChangeInput wrong = loaded();
  wrong.acceptDate = "20151345";
  // Checked before any day is closed, so the invalid date is the only possible reason and the full
  // message can be compared.
  EXPECT_EQ(CheckCancellable(fx->db(), RegistrationRules(), wrong).message,
            QStringLiteral("접수일자이(가) 날짜가 아닙니다 (20151345)."));
  fx->exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", kToday}});
  EXPECT_TRUE(CheckCancellable(fx->db(), RegistrationRules(), loaded()).message.contains(kClosedDayText));
  const Snapshot before = snapshot();
  // The first input has an invalid date as well as a closed booking day; the second has a valid
  // date, so only the closed day can make it throw.
  for (const ChangeInput& in : {wrong, loaded()}) {
    // EXPECT_THROW catches the refusal inside the block, and the transaction goes out of scope
    // without commit(). The comparison after the loop expects nothing to remain.
    zelu::db::DbTransaction tx(fx->db());
    EXPECT_THROW(ReverseFeeCancellation(fx->db(), RegistrationRules(), in, kToday), zelu::db::ProcRefusal);
  }
  EXPECT_TRUE(snapshot() == before);
}

TEST_P(ChangeCodes, ACancelledReceptionIsNeitherCancelledAgainNorSuspendedResumedOrReissued) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  // The first cancellation has to succeed; the refusals below rest on the state it leaves.
  ASSERT_TRUE(run(kCancelFlatFee, loaded()).done());
  const Snapshot cancelled = snapshot();
  ChangeInput stale = loaded();  // the screen still shows the reception as it was
  ChangeInput cancelledRow = loaded();
  // Together the two inputs cover a screen opened before the cancellation and one refreshed after
  // it. Both must get the message about the cancellation, not the general one about a changed row.
  cancelledRow.rowUseYn = cancelledRow.rowSaleYn = "C";
  const struct {
    QString code;
    // A reference to one of the two locals above, which outlive the table.
    const ChangeInput& in;
    QString message;
  } presses[] = {
      {kCancelFlatFee, stale, kMsgAlreadyCancelled},      {kCancelTenPercent, cancelledRow, kMsgAlreadyCancelled},
      {kCancelOnSite, stale, kMsgAlreadyCancelled},       {kSuspension, stale, kMsgCancelledReception},
      {kResumption, cancelledRow, kMsgCancelledReception}, {kIssueAgain, stale, kMsgCancelledReception},
  };
  for (const auto& p : presses) {
    const ChangeOutcome outcome = run(p.code, p.in);
    EXPECT_EQ(outcome.status, ChangeStatus::Failed) << p.code.toStdString();
    EXPECT_EQ(outcome.message, p.message) << p.code.toStdString();
  }
  EXPECT_TRUE(snapshot() == cancelled);
  // One reversing row for each of the two payments. A second cancellation that got through would
  // raise the count to 4.
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'N'"), "2");
}

// The loaded reception is in state 'Y'. The percentage and flat fee codes turn a card in that same
// state to 'N' and leave one marked 'L' alone; the on-site and web codes leave even a 'Y' card as
// it is.
TEST_P(ChangeCodes, CardIsInvalidatedOnlyInTheReceptionsState) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const struct {
    QString code, cardBefore, cardAfter;
  } cases[] = {
      {kCancelTenPercent, "Y", "N"}, {kCancelTenPercent, "L", "L"}, {kCancelFlatFee, "Y", "N"},
      {kCancelFlatFee, "L", "L"},    {kCancelOnSite, "Y", "Y"},     {kCancelInternet, "Y", "Y"},
  };
  for (const auto& c : cases) {
    SetUp();
    fx->exec("UPDATE BB020MS SET USE_YN = :U", {{"U", c.cardBefore}});
    // An empty flag passes both the on-site and the web check, so one setting serves all four
    // codes.
    storeInternetFlag("");
    ChangeInput in = loaded();
    in.internetYn.clear();
    ASSERT_TRUE(run(c.code, in).done()) << c.code.toStdString();
    EXPECT_EQ(fx->scalar("SELECT USE_YN FROM BB020MS"), c.cardAfter) << c.code.toStdString() << c.cardBefore.toStdString();
    TearDown();
  }
  // A missing card row or buyer row is no error either.
  SetUp();
  // With both rows gone, the cancellation's updates of card and account match nothing and must
  // still count as done.
  fx->exec("DELETE FROM BB020MS");
  fx->exec("DELETE FROM BA040MS");
  EXPECT_TRUE(run(kCancelFlatFee, loaded()).done());
  // Code 75 without a card in use ends nothing and says so.
  ChangeInput cancelled = loaded();
  cancelled.rowUseYn = cancelled.rowSaleYn = "C";  // the grid shows the cancelled row
  const ChangeOutcome none = run(kCardInvalidated, cancelled);
  EXPECT_EQ(none.status, ChangeStatus::Refused);
  EXPECT_EQ(none.message, ticketcards::kMsgNoCardInUse);
}

TEST_P(ChangeCodes, ReceptionDataTwiceKeepsTheAddressAndProtectsTheReceiptNumber) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  ChangeInput in = loaded();  // as loaded: the blank lookup address and the whole stored address
  // The only edit before the first two saves, so everything else must survive being written back
  // twice.
  in.taxPhone = "010-5555-6666";
  // Each save's stored values are what the screen holds as read for its next save.
  const auto save = [&] {
    const ChangeOutcome outcome = run(kReceptionData, in);
    in.shown.remember(outcome.written);
    return outcome.done();
  };
  ASSERT_TRUE(save());
  // The second save is the real check: joining an already joined address again must not lengthen
  // it, and the comparison with the values as read must accept what the first save stored.
  ASSERT_TRUE(save());
  EXPECT_EQ(fx->scalar("SELECT FN_ZA010MS_04(ADDRESS2) FROM KG220MS"), QStringLiteral("강원도 평창군 올림픽로 1"));
  // The blank lookup address stays a single space and does not become empty.
  EXPECT_EQ(fx->scalar("SELECT FN_ZA010MS_04(ADDRESS1) FROM KG220MS"), " ");
  // The digits cannot be found in the stored column, yet FN_ZA010MS_04 gives the full number back
  // on both payments. Writing the plain number would fail the first of these two checks.
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG210MS WHERE TAX_PHONE LIKE '%5555%'"), "0");
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG210MS WHERE FN_ZA010MS_04(TAX_PHONE) = '010-5555-6666'"), "2");
  // A picture removed from the screen clears the stored one.
  in.photoJpeg.clear();
  ASSERT_TRUE(save());
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220MS WHERE PICTURE IS NULL"), "1");

  // A blank first half leaves the second unchanged, and two real halves are joined by one space. A
  // second half that already starts with the first is not prefixed again, which is what lets
  // repeated saves keep the address. An empty second half leaves the first without a trailing
  // space.
  EXPECT_EQ(JoinedAddress(" ", QStringLiteral("강원도 평창군 올림픽로 1")), QStringLiteral("강원도 평창군 올림픽로 1"));
  EXPECT_EQ(JoinedAddress(QStringLiteral("서울 중구"), QStringLiteral("세종대로 110")), QStringLiteral("서울 중구 세종대로 110"));
  EXPECT_EQ(JoinedAddress(QStringLiteral("서울 중구"), QStringLiteral("서울 중구 세종대로 110")),
            QStringLiteral("서울 중구 세종대로 110"));
  EXPECT_EQ(JoinedAddress(QStringLiteral("서울 중구"), ""), QStringLiteral("서울 중구"));
}

TEST_P(ChangeCodes, SuspensionAndResumptionOfAMainTicketPhase) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  // The phase is stored before the input is loaded, and it decides the end date that resumption
  // gives the account.
  storePhase("70");
  ChangeInput in = loaded();
  ASSERT_TRUE(run(kSuspension, in).done());
  // The two flags are read as one string: "LN" is suspended and unprinted, "YY" below is live and
  // printed.
  EXPECT_EQ(fx->scalar("SELECT USE_YN || PRINT_YN FROM KG220MS"), "LN");
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'L'"), "2");
  // The screen state has to follow each step, because the next code compares it with the stored
  // row.
  in.rowUseYn = in.rowSaleYn = "L";
  ASSERT_TRUE(run(kResumption, in).done());
  EXPECT_EQ(fx->scalar("SELECT USE_YN || PRINT_YN FROM KG220MS"), "YY");
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'Y'"), "2");
  EXPECT_EQ(fx->scalar("SELECT USE_YN FROM BB020MS"), "Y");
  // Phase 70 ends on 30 November of the year after the season, ten days later than the 20161120
  // expected for the other phase.
  EXPECT_EQ(fx->scalar("SELECT USE_DATE_TO FROM BA040MS"), "20161130");

  // A ticket whose card was never printed comes back unprinted.
  fx->exec("UPDATE KG220MS SET RF_NUMBER = ' ', PRINT_YN = 'N'");
  fx->exec("DELETE FROM BB020MS");
  // The input must show the same blank card number as the row just changed.
  in.rfNumber = " ";
  in.rowUseYn = in.rowSaleYn = "Y";
  ASSERT_TRUE(run(kSuspension, in).done());
  in.rowUseYn = in.rowSaleYn = "L";
  ASSERT_TRUE(run(kResumption, in).done());
  EXPECT_EQ(fx->scalar("SELECT USE_YN || PRINT_YN FROM KG220MS"), "YN");
}

TEST_P(ChangeCodes, TheMainTicketLinkIsSavedChangedAndRemovedWithTheChange) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  writeLinkIni();
  // The reference member a link depends on. Without this row the link is refused and takes the
  // change with it, as the next test shows.
  fx->exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO) VALUES ('9999999999', '기준', '20161130')");
  storePhase("70");
  ChangeInput in = loaded();
  // The first ticket serves the new link and the second the change of it; the holder names set
  // below match those passed with each link.
  addMainTickets({"6115000007", "6115000008"});
  holdMainTicket("6115000007", QStringLiteral("본회원"));
  holdMainTicket("6115000008", QStringLiteral("새회원"));
  const QString link = "SELECT MAIN_SEASON_TICKET_NO || '/' || MAIN_APPLICANT_NAME FROM KG220PR "
                       "WHERE SEASON_TICKET_NO = '6015000001'";

  ChangeOutcome out = run(kReceptionDate, in, {"", "6115000007", QStringLiteral("본회원")});
  ASSERT_TRUE(out.done());
  EXPECT_EQ(out.linkStep, LinkStep::Saved);
  EXPECT_EQ(fx->scalar(link), QStringLiteral("6115000007/본회원"));
  // The first value must be the link as now stored. The change replaces the existing row, which is
  // why the count below stays at 1.
  ASSERT_TRUE(run(kReceptionDate, in, {"6115000007", "6115000008", QStringLiteral("새회원")}).done());
  EXPECT_EQ(fx->scalar(link), QStringLiteral("6115000008/새회원"));
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR"), "1");
  // The same ticket on both sides is no link step, even though a different name is passed.
  EXPECT_EQ(run(kReceptionDate, in, {"6115000008", "6115000008", "x"}).linkStep, LinkStep::None);
  // An empty wanted ticket with a known old one means removal.
  out = run(kReceptionDate, in, {"6115000008", "", ""});
  EXPECT_EQ(out.linkStep, LinkStep::Removed);
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR"), "0");
  // A link removed since it was read is not "removed" again: refused, nothing written.
  out = run(kReceptionDate, in, {"6115000008", "", ""});
  EXPECT_EQ(out.linkStep, LinkStep::None);
  EXPECT_EQ(out.status, ChangeStatus::Failed);
  EXPECT_EQ(out.message, zelu::db::kChangedSinceRead);

  // Another phase leaves the links alone.
  storePhase("10");
  // The input follows the stored phase, so the phase alone decides that no link is written,
  // although a ticket is asked for.
  in.chasu = "10";
  EXPECT_EQ(run(kReceptionDate, in, {"", "6115000007", "x"}).linkStep, LinkStep::None);
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR"), "0");
}

// The link is written inside the change's transaction: when it is refused, the change goes
// with it and the refusal comes out.
TEST_P(ChangeCodes, AFailedMainTicketLinkRollsTheWholeChangeBack) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  writeLinkIni();  // the reference member is missing: the link would have no end
  addMainTickets({"6115000009"});
  holdMainTicket("6115000009", "x");
  storePhase("70");
  const Snapshot before = snapshot();
  ChangeInput in = loaded();
  in.remarks = QStringLiteral("링크 실패");
  // One data change and one cancellation are tried, each with a valid change of its own, so only
  // the link can make them fail. The same database serves both, which works because the first must
  // leave nothing behind.
  for (const QString& code : {kReceptionDate, kCancelFlatFee}) {
    const ChangeOutcome out = run(code, in, {"", "6115000009", "x"});
    EXPECT_EQ(out.status, ChangeStatus::Failed) << code.toStdString();
    // A cancellation leaves no live ticket to link; the data change has no reference member.
    EXPECT_TRUE(out.message.contains(code == kCancelFlatFee ? QStringLiteral("연결할 수 없습니다")
                                                            : QStringLiteral("기준 회원")))
        << out.message.toStdString();
    EXPECT_FALSE(fx->db().inTransaction());
    EXPECT_EQ(snapshot(), before) << code.toStdString();
    EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PR"), "0");
  }
}

// Without the tick the typed date is ignored completely: "20261345" is no calendar day, yet today
// is stored and no refusal comes. With the tick, 20160112 is stored as typed.
TEST_P(ChangeCodes, HandOutScreenStoresTodayOrTheCorrectedDate) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const struct {
    bool corrected;
    QString typed, stored;
  } cases[] = {{false, "20160101", kToday}, {false, "20261345", kToday}, {true, "20160112", "20160112"}};
  for (const auto& c : cases) {
    SetUp();
    ChangeInput in = loaded();
    in.handOutRemarks = QStringLiteral("본인 수령");
    in.useCorrectedHandOutDate = c.corrected;
    in.correctedHandOutDate = c.typed;
    const Snapshot before = snapshot();
    ChangeOutcome outcome;
    {
      // RecordHandOut() is called inside a transaction the caller opens and commits, unlike run(),
      // whose callers here open none. Without commit() the snapshot taken afterwards would miss
      // the writes.
      zelu::db::DbTransaction tx(fx->db());
      outcome = RecordHandOut(fx->db(), in);
      tx.commit();
    }
    ASSERT_TRUE(outcome.done());
    EXPECT_EQ(outcome.handOutDate, c.stored);
    Snapshot expected;
    cells(expected, "KG220MS|00001", {{"BLOOD_REMARKS", QStringLiteral("본인 수령")}});
    cells(expected, "KG220MS|00001", {{"BLOOD_ACCEPT_DATE", c.stored}, {"BLOOD_PRINT_YN", "Y"}});
    audit(expected, "KG220MS|00001");
    expectChanges(changes(before, snapshot()), expected, "corrected " + c.typed.toStdString());
    TearDown();
  }
  SetUp();
  ChangeInput none = loaded();
  none.acceptNo.clear();
  EXPECT_EQ(RecordHandOut(fx->db(), none).message, kMsgNoReception);
}

// A ticked correction that is no calendar day, or none at all, or a day after today (15 January
// 2016) or before the reception's stored date (1 December 2015) is refused by the save itself:
// nothing is written and the reason names the date.
TEST_P(ChangeCodes, HandOutScreenRefusesACorrectedDateThatIsNoDayOrOutOfRange) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  // The last two cases lie one day outside the range on either side. "20261345" would also be
  // later than today but is reported as no date, so the calendar check comes before the range
  // check.
  const struct {
    QString typed, reason;
  } cases[] = {{"20261345", "불출일자이(가) 날짜가 아닙니다 (20261345)."},
               {"20260230", "불출일자이(가) 날짜가 아닙니다 (20260230)."},
               {"20261", "불출일자이(가) 날짜가 아닙니다 (20261)."},
               {"", "불출일자이(가) 없습니다."},
               {"20160116", "불출일자(2016-01-16)이(가) 업무일자(2016-01-15) 이후입니다."},
               {"20151130", "불출일자(2015-11-30)이(가) 접수일자(2015-12-01)보다 앞섭니다."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // No fresh SetUp() is needed in this loop, since a refused case leaves the database as it was.
    ChangeInput in = loaded();
    in.useCorrectedHandOutDate = true;
    in.correctedHandOutDate = c.typed;
    const Snapshot before = snapshot();
    ChangeOutcome outcome;
    {
      zelu::db::DbTransaction tx(fx->db());
      outcome = RecordHandOut(fx->db(), in);
      // An input accepted by mistake would be committed and so show up in the snapshot comparison
      // as well as in the status.
      if (outcome.done()) tx.commit();
    }
    EXPECT_EQ(outcome.status, ChangeStatus::Refused);
    EXPECT_EQ(outcome.message, c.reason);
    EXPECT_EQ(snapshot(), before);
  }
}

// Runs every TEST_P above once per backend. The backend's name becomes part of the test name, so
// each must be unique and made of characters GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(Backends, ChangeCodes, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// Halves round away from zero: 15 gives 1.5 and so 2, 5 gives 0.5 and so 1, and -15 gives -2,
// while 14 drops to 1 and 4 to 0. Plain integer division by ten would give 1, 0 and -1 for the
// first three.
TEST(ChangeRules, TenPercentFeeRoundsToTheNearestWon) {
  const struct {
    qint64 paid, fee;
  } cases[] = {{300000, 30000}, {100000, 10000}, {15, 2}, {14, 1}, {5, 1}, {4, 0}, {0, 0}, {-15, -2}};
  for (const auto& c : cases) EXPECT_EQ(TenPercentFee(c.paid), c.fee) << c.paid;
}

}  // namespace
