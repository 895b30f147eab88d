// KGI180's change-code rules on the shared library: one reception in state "Y" (150000 unit,
// 120000 sale, a 13-digit identification and a six-digit zip behind the screen's narrower
// fields) with two payment rows (pay codes 110 and 120) and an RF card, on both backends.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/dberror.h"
#include "seasonticket/earlier/registrationvariant.h"
#include "seasonticket/reception/receptionstate.h"
#include "tests/seasonticket/common/changefixture.h"

using namespace changecode;
using zelu::test::Snapshot;
using zelu::test::TestBackend;

namespace {

// Snapshots hold text, so photo bytes are compared as lower-case hex: the bytes FF D8 read "ffd8".
QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

// The static helpers build the expected difference between two snapshots as entries keyed
// "table|row|column", for instance "KG210MS|110/1|SALE_YN". A test changes the ChangeInput, runs
// one code and compares the real difference with the built one, so the helpers take the same input
// the code was given.
class Kgi180Rules : public zelu::test::ReceptionFixture {
 protected:
  void SetUp() override {
    ReceptionFixture::SetUp();
    // The statements below use fx, so set-up stops here when the base fixture did not get ready.
    if (!ready()) return;
    // There is no WHERE because the fixture holds a single reception. The amounts and the zip have
    // to agree with shown() and, negated, with reversingRow().
    fx->exec("UPDATE KG220MS SET SEASON_UNIT_AMT = 150000, SEASON_SALE_AMT = 120000, SEASON_TICKET_AMT = 120000, "
             "ID_NO = FN_ZA010MS_03('8501011234567'), ZIP_CODE = '123456'");
    // The zip codes a test picks in the address lookup.
    fx->exec("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2) VALUES ('543210', 1, '서울', '중구'), "
             "('654321', 1, '부산', NULL)");
  }
  // The screen as the record display left it: seven digits of the identification, fields untouched.
  ChangeInput shown() const {
    // The identification stays as loaded() gives it, in its short form. The two untouched flags
    // are what make a save keep the stored 13 digits and the stored zip instead of writing the
    // shown values back.
    ChangeInput in = loaded();
    in.unitAmt = 150000;
    in.saleAmt = 120000;
    in.zipCode = "123456";
    in.idNoUntouched = in.zipCodeUntouched = true;
    in.changeName = QStringLiteral("양도");
    return in;
  }
  // The rule set decides which codes exist here: a code outside it comes back as Failed with
  // kMsgUnknownCode.
  ChangeOutcome run(const QString& code, const ChangeInput& in) {
    return RunChangeCode(fx->db(), earlier::Kgi180ChangeRules(), code, in);
  }
  // An empty value is left out, so an input field that is empty expects no entry: with internetYn
  // "" no INTERNET_YN cell is expected. A cell that a code empties must therefore be inserted
  // directly, as the resumption case does with SUSPEND_YN.
  static void cells(Snapshot& s, const QString& row, std::initializer_list<std::pair<const char*, QString>> values) {
    for (const auto& [column, value] : values)
      if (!value.isEmpty()) s.insert(row + '|' + column, value);
  }
  // The reversing row: the common columns only, the stored identification and zip whole.
  static void reversingRow(Snapshot& s, const ChangeInput& in) {
    // The closed row and its reversal share the acceptance number, and the "/rev" suffix keeps
    // their keys apart.
    const QString row = "KG220MS|00001/rev";
    // Quantity and amounts are the stored ones negated, so the pair adds up to zero: 150000 and
    // -150000. The identification is a literal because the input carries only seven digits, while
    // the reversal must copy all 13. CONFIRM_DATE takes the shown acceptance date and CANCEL_DATE
    // takes today.
    cells(s, row,
          {{"SEASON_YEAR", "2015"}, {"ACCEPT_NO", "00001"}, {"USE_YN", "N"}, {"ACCEPT_DATE", kToday},
           {"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName}, {"ID_NO", "8501011234567"},
           {"TEL_NO", in.telNo}, {"EMAIL", in.email}, {"ZIP_CODE", "123456"}, {"ADDRESS1", in.address1},
           {"ADDRESS2", in.address2}, {"DAESO_GUBUN", in.daeso}, {"CHASU", in.chasu}, {"MEM_GUBUN", in.memGubun},
           {"RATE_GUBUN", in.rateGubun}, {"APP_GUBUN", in.appGubun}, {"ACCEPT_GUBUN", in.acceptGubun},
           {"ISSUE_GUBUN", in.issueGubun}, {"SEASON_UNIT_AMT", "-150000"}, {"SALE_QTY", "-1"},
           {"SEASON_SALE_AMT", "-120000"}, {"SEASON_TICKET_AMT", "-120000"}, {"PICTURE", hex(in.photoJpeg)},
           {"SEASON_TICKET_NO", in.seasonTicketNo}, {"CONFIRM_DATE", in.acceptDate}, {"YEAR_CHASU", in.yearChasu},
           {"SEX", in.sex}, {"AFRESERVENO", in.internetNo}, {"INTERNET_YN", in.internetYn}, {"REMARKS", in.remarks},
           {"ORG_ACCEPT_NO", in.orgAcceptNo}, {"CANCEL_DATE", kToday}, {"NOTICE2", in.remarks1}});
    audit(s, row, "IU");
  }
  // A payment row closed with the shown date, and its reversal line.
  static void reversedLine(Snapshot& s, const ChangeInput& in, const QString& key, const QString& revPayCode,
                           qint64 paid, const QString& fee) {
    // The key is pay code and sequence, such as "110/1". The closed line keeps that key, while its
    // reversal may move to another pay code.
    const QString line = "KG210MS|" + key;
    cells(s, line, {{"SALE_YN", "C"}, {"CANCEL_DATE", in.acceptDate}});
    audit(s, line, "IU");
    // The sequence is carried over from the key. With the flat fee both reversals get pay code
    // 115, and only the sequence tells them apart: "120/2" becomes "KG210MS|115/2/rev".
    const QString seq = key.section('/', 1, 1);
    const QString rev = "KG210MS|" + revPayCode + '/' + seq + "/rev";
    // The unit and sale amounts belong to the payment rows, not to the reception amounts set in
    // SetUp, and are the same for both lines. Only the paid amount differs by line: 100000 paid
    // gives -100000 in both IPGUM_AMT and IPGUM_TOT. The fee is passed as text with its own sign,
    // since it is not a negated copy.
    cells(s, rev,
          {{"SEASON_YEAR", "2015"}, {"ACCEPT_NO", "00001"}, {"SALE_YN", "N"}, {"PAY_CODE", revPayCode},
           {"PAY_SEQ", seq}, {"UNIT_AMT", "-330000"}, {"SALE_AMT", "-300000"}, {"IPGUM_AMT", QString::number(-paid)},
           {"CHANGE_FEE", fee}, {"IPGUM_TOT", QString::number(-paid)}, {"ACCEPT_DATE", kToday},
           {"MEMBER_NO", "M001"}, {"MEMBER_NAME", QStringLiteral("회원")}, {"APPLICANT_NAME", QStringLiteral("김철수")},
           {"SEASON_TICKET_NO", "6015000001"}, {"CONFIRM_DATE", "20151201"}, {"CANCEL_DATE", "20151201"},
           {"AFRESERVENO", in.internetNo}, {"INTERNET_YN", in.internetYn}, {"ORG_ACCEPT_NO", "00001"},
           {"REMARKS", QStringLiteral("접수")}});
    audit(s, rev, "IU");
  }
  // The card's REASON is the change name of the input, so shown() has to set one for this entry to
  // appear.
  static void card(Snapshot& s, const ChangeInput& in, const QString& state) {
    cells(s, "BB020MS|RF12345678", {{"USE_YN", state}, {"REASON", in.changeName}});
    audit(s, "BB020MS|RF12345678", "I");
  }
};

// Each case compares the full difference of the tables, so a column written without being listed
// fails just as a missing one does.
TEST_P(Kgi180Rules, EachCodeWritesTheColumnsItChangesAndNothingElse) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const QString reception = "KG220MS|00001";
  const QStringList lines = {"KG210MS|110/1", "KG210MS|120/2"};
  struct Case {
    QString code, internetYn;
    QStringList setup;
    std::function<void(ChangeInput&)> edit;
    std::function<void(Snapshot&, const ChangeInput&)> expect;
  };
  // The closing codes differ only in the pay codes of the reversals, the fees and whether the card
  // is switched off, so one builder serves them all.
  const auto closing = [&](const QString& revPayCode110, const QString& revPayCode120, const QString& fee110,
                           const QString& fee120, bool cardOut) {
    // The returned function runs long after this call has ended. It copies the arguments, since
    // references to them would dangle by then.
    return [=, this](Snapshot& s, const ChangeInput& in) {
      cells(s, reception, {{"USE_YN", "C"}});  // no cancellation date on the closed row
      audit(s, reception);
      reversingRow(s, in);
      reversedLine(s, in, "110/1", revPayCode110, 100000, fee110);
      reversedLine(s, in, "120/2", revPayCode120, 200000, fee120);
      if (cardOut) card(s, in, "N");
    };
  };
  const std::vector<Case> cases = {
      {kReceptionData, "N", {},
       [](ChangeInput& in) {
         in.memberNo = "M002";
         in.applicantName = QStringLiteral("김영희");
         in.idNo = "9002022";
         in.idNoUntouched = in.zipCodeUntouched = false;  // both typed over
         in.telNo = "010-3333-4444";
         in.email = "new@example.kr";
         in.zipCode = "543210";
         // This address and the zip above match the 543210 row that SetUp adds to the address
         // lookup.
         in.address1 = QStringLiteral("서울 중구");
         in.address2 = QStringLiteral("세종대로 110");
         in.rateGubun = in.issueGubun = "20";
         in.acceptGubun = "12";
         in.yearChasu = "3";
         // A hex escape runs on through following hex digits. The text after D8 must not begin
         // with a digit or a letter from a to f, or it would become part of the byte.
         in.photoJpeg = QByteArray("\xFF\xD8new");
         in.remarks = QStringLiteral("접수2");
         in.remarks1 = QStringLiteral("영업2");
         // Fields code 10 does not write on this screen.
         in.daeso = "2";
         // The values from here on are changed so that a stray write would show up as an
         // unexpected cell.
         in.freeGubun = "93";
         in.remarks3 = QStringLiteral("강습2");
         in.areaCode = "02";
         in.equipment = "2";
         in.taxGubun = "01";
       },
       [&](Snapshot& s, const ChangeInput& in) {
         // Both address parts arrive joined by a space in ADDRESS2, and no change of ADDRESS1 is
         // expected.
         cells(s, reception,
               {{"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName}, {"ID_NO", in.idNo},
                {"TEL_NO", in.telNo}, {"EMAIL", in.email}, {"ZIP_CODE", in.zipCode},
                {"ADDRESS2", QStringLiteral("서울 중구 세종대로 110")}, {"RATE_GUBUN", in.rateGubun},
                {"ISSUE_GUBUN", in.issueGubun}, {"ACCEPT_GUBUN", in.acceptGubun}, {"YEAR_CHASU", in.yearChasu},
                {"PICTURE", hex(in.photoJpeg)}, {"REMARKS", in.remarks}, {"NOTICE2", in.remarks1}});
         audit(s, reception);
         // The payment lines repeat the holder, so a data change must carry the member number and
         // the name to both of them and touch nothing else there.
         for (const QString& l : lines) {
           cells(s, l, {{"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName}});
           audit(s, l);
         }
       }},
      {kCancelOnSite, "N", {}, {}, closing("110", "120", "-500", "0", false)},
      {kCancelOnSite, "", {}, {}, closing("110", "120", "-500", "0", false)},
      {kCancelInternet, "Y", {}, {}, closing("110", "120", "-500", "0", false)},  // no "_1"
      {kCancelInternet, "", {}, {}, closing("110", "120", "-500", "0", false)},
      {kCancelFlatFee, "N", {}, {}, closing("115", "115", "20000", "0", true)},  // the flat fee once
      {kSuspension, "N", {}, {},
       [&](Snapshot& s, const ChangeInput& in) {
         // A suspension moves the reception, its payment lines and the card together. It also
         // clears the print flag.
         cells(s, reception, {{"USE_YN", "L"}, {"PRINT_YN", "N"}});
         audit(s, reception);
         for (const QString& l : lines) {
           cells(s, l, {{"SALE_YN", "L"}});
           audit(s, l);
         }
         card(s, in, "N");
         s.insert("BB020MS|RF12345678|SUSPEND_YN", "Y");  // held by the suspension
       }},
      {kResumption, "N",
       {"UPDATE KG220MS SET USE_YN = 'L', PRINT_YN = 'N'", "UPDATE KG210MS SET SALE_YN = 'L'",
        "UPDATE BB020MS SET USE_YN = 'N', SUSPEND_YN = 'Y'"},
       [](ChangeInput& in) { in.rowUseYn = in.rowSaleYn = "L"; },
       [&](Snapshot& s, const ChangeInput& in) {
         // The print flag is set to "Y" outright, not put back to what it was before the
         // suspension; SuspendThenResumeAndACardInAnotherState starts from "N" to show this.
         cells(s, reception, {{"USE_YN", "Y"}, {"PRINT_YN", "Y"}});
         audit(s, reception);
         for (const QString& l : lines) {
           cells(s, l, {{"SALE_YN", "Y"}});
           audit(s, l);
         }
         card(s, in, "Y");
         // Inserted directly because cells() would drop the empty value, and emptying the flag is
         // a change that must be expected.
         s.insert("BB020MS|RF12345678|SUSPEND_YN", "");
       }},
      {kIssueAgain, "N", {}, {},
       [&](Snapshot& s, const ChangeInput&) {
         cells(s, reception, {{"PRINT_YN", "N"}});
         audit(s, reception);
       }},
  };
  for (const Case& c : cases) {
    const std::string label = "code " + c.code.toStdString() + " internet '" + c.internetYn.toStdString() + "'";
    // Every case needs the untouched starting rows, so the fixture is built anew inside the loop
    // and taken down at its end.
    SetUp();
    // The preparing statements and the internet flag go in before the first snapshot; otherwise
    // they would count as changes made by the code.
    for (const QString& sql : c.setup) fx->exec(sql);
    storeInternetFlag(c.internetYn);  // the screen shows the stored flag
    ChangeInput in = shown();
    in.internetYn = c.internetYn;
    // The edit comes last so that it wins over the shown values, and the same edited input then
    // feeds both the run and the expectation.
    if (c.edit) c.edit(in);
    const Snapshot before = snapshot();
    const ChangeOutcome outcome = run(c.code, in);
    ASSERT_TRUE(outcome.done()) << label << ": " << outcome.message.toStdString();
    EXPECT_FALSE(fx->db().inTransaction()) << label;
    Snapshot expected;
    c.expect(expected, in);
    expectChanges(changes(before, snapshot()), expected, label);
    // The tables hold only the new "N" afterwards, so the earlier print flag is available to the
    // caller through the outcome alone.
    if (c.code == kIssueAgain) { EXPECT_EQ(outcome.previousPrintYn, "Y"); }
    TearDown();
  }
}

TEST_P(Kgi180Rules, RefusalsEndTheirTransactionAndChangeNothing) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  struct Case {
    const char* label;
    QString code;
    std::function<void(ChangeInput&)> edit;
    ChangeStatus status;
    QString message;
  };
  // Failed stands for a code or row that cannot be worked on, Refused for a reception whose origin
  // does not fit the closing code.
  const Case cases[] = {
      {"empty code", "", {}, ChangeStatus::Failed, kMsgNoCode},
      {"a code of another screen", kReceptionDate, {}, ChangeStatus::Failed, kMsgUnknownCode},
      {"a cancellation of another screen", kCancelTenPercent, {}, ChangeStatus::Failed, kMsgUnknownCode},
      {"no reception shown", kReceptionData, [](ChangeInput& in) { in.acceptNo.clear(); }, ChangeStatus::Failed,
       kMsgNoReception},
      {"data of a row changed behind the screen", kReceptionData, [](ChangeInput& in) { in.rowUseYn = "L"; },
       ChangeStatus::Failed, kMsgRowUnchanged},
      {"closing of a row changed behind the screen", kCancelFlatFee, [](ChangeInput& in) { in.rowUseYn = "L"; },
       ChangeStatus::Failed, kMsgRowUnchanged},
      {"on-site closing of an internet reception", kCancelOnSite, [](ChangeInput& in) { in.internetYn = "Y"; },
       ChangeStatus::Refused, kMsgNotOnSite},
      {"internet closing of an on-site reception", kCancelInternet, [](ChangeInput& in) { in.internetYn = "N"; },
       ChangeStatus::Refused, kMsgNotInternet},
  };
  for (const Case& c : cases) {
    SetUp();
    // The screen shows the stored internet flag.
    ChangeInput edited = shown();
    // The edit is applied twice. This first copy only yields the internet flag to store, "Y" for
    // the on-site closing, so that table and screen agree; the input that is run is then built
    // afresh and edited again.
    if (c.edit) c.edit(edited);
    storeInternetFlag(edited.internetYn);
    ChangeInput in = shown();
    if (c.edit) c.edit(in);
    const Snapshot before = snapshot();
    const ChangeOutcome outcome = run(c.code, in);
    EXPECT_EQ(outcome.status, c.status) << c.label;
    EXPECT_EQ(outcome.message, c.message) << c.label;
    EXPECT_TRUE(snapshot() == before) << c.label;
    EXPECT_FALSE(fx->db().inTransaction()) << c.label;
  }
  // A closed reception is neither closed again (by either road) nor suspended, resumed or released.
  ASSERT_TRUE(run(kCancelFlatFee, shown()).done());
  // The last case above was refused and left its reception open, which is why it could be closed
  // just now.
  const Snapshot closed = snapshot();
  for (const auto& [code, message] : {std::pair{kCancelFlatFee, kMsgAlreadyCancelled},
                                      {kCancelOnSite, kMsgAlreadyCancelled}, {kSuspension, kMsgCancelledReception},
                                      {kResumption, kMsgCancelledReception}, {kIssueAgain, kMsgCancelledReception}}) {
    ChangeInput in = shown();
    // An empty flag passes the origin test of both closing codes, so the message must come from
    // the closed state.
    in.internetYn.clear();
    const ChangeOutcome outcome = run(code, in);
    EXPECT_EQ(outcome.status, ChangeStatus::Failed) << code.toStdString();
    EXPECT_EQ(outcome.message, message) << code.toStdString();
    EXPECT_FALSE(fx->db().inTransaction());
  }
  EXPECT_TRUE(snapshot() == closed);
}

// The years bought in a row are counted as a number wherever the holder's years are looked up:
// a data change that types a text is refused and stores nothing; left empty, the stored count
// stays; a number is stored.
TEST_P(Kgi180Rules, TheYearsBoughtInARowAreAWholeNumber) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  // The whole text must be a number without a sign; "1a" shows that a leading digit is not enough.
  // One fixture serves all four texts because a refusal stores nothing.
  for (const QString& typed : {QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("-1"), QStringLiteral("1a")}) {
    ChangeInput in = shown();
    in.yearChasu = typed;
    const Snapshot before = snapshot();
    const ChangeOutcome outcome = run(kReceptionData, in);
    EXPECT_FALSE(outcome.done()) << typed.toStdString();
    EXPECT_TRUE(snapshot() == before) << typed.toStdString();
  }
  ChangeInput in = shown();
  // Empty means "not given" here, so the count of 2 from the starting row survives instead of
  // being blanked.
  in.yearChasu.clear();
  ASSERT_TRUE(run(kReceptionData, in).done());
  EXPECT_EQ(fx->scalar("SELECT YEAR_CHASU FROM KG220MS"), "2");
  in = shown();
  in.yearChasu = "3";
  ASSERT_TRUE(run(kReceptionData, in).done());
  EXPECT_EQ(fx->scalar("SELECT YEAR_CHASU FROM KG220MS"), "3");
}

// A suspended reception is not closed by any code: its lines are "L", and a closing reverses
// live lines only, leaving a closed reception beside suspended money.
TEST_P(Kgi180Rules, ClosingASuspendedReceptionIsRefused) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  storeInternetFlag("");  // passes the origin test of 30 and 50
  ASSERT_TRUE(run(kSuspension, shown()).done());
  const Snapshot suspended = snapshot();
  for (const QString& code : {kCancelOnSite, kCancelInternet, kCancelFlatFee}) {
    ChangeInput in = shown();
    // The input names the row as suspended, matching the table. Left at "Y" it would describe a
    // row changed behind the screen, which is a different failure.
    in.rowUseYn = in.rowSaleYn = "L";
    in.internetYn.clear();
    const ChangeOutcome outcome = run(code, in);
    EXPECT_EQ(outcome.status, ChangeStatus::Refused) << code.toStdString();
    EXPECT_EQ(outcome.message, receptionstate::kMsgSuspended) << code.toStdString();
    EXPECT_FALSE(fx->db().inTransaction());
  }
  EXPECT_TRUE(snapshot() == suspended);
}

TEST_P(Kgi180Rules, SuspendThenResumeAndACardInAnotherState) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  fx->exec("UPDATE KG220MS SET PRINT_YN = 'N'");
  // The same input serves both presses, so the resumption has to work although rowUseYn still says
  // "Y" while the table says "L".
  const ChangeInput in = shown();  // the grid is not refreshed between the two presses
  ASSERT_TRUE(run(kSuspension, in).done());
  EXPECT_EQ(fx->scalar("SELECT USE_YN || PRINT_YN FROM KG220MS"), "LN");
  ASSERT_TRUE(run(kResumption, in).done());
  EXPECT_EQ(fx->scalar("SELECT USE_YN || PRINT_YN FROM KG220MS"), "YY");
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'Y'"), "2");
  EXPECT_EQ(fx->scalar("SELECT USE_YN FROM BB020MS"), "Y");
  // A card in another state than the reception's is left alone by a suspension.
  fx->exec("UPDATE BB020MS SET USE_YN = 'L', REASON = 'x'");
  ASSERT_TRUE(run(kSuspension, in).done());
  // Both columns are read together: a suspension that touched this card would have left "N" and
  // the change name.
  EXPECT_EQ(fx->scalar("SELECT USE_YN || REASON FROM BB020MS"), "Lx");
  EXPECT_EQ(fx->scalar("SELECT USE_YN FROM KG220MS"), "L");
  // No buyer account here.
  EXPECT_EQ(fx->scalar("SELECT USE_DATE_TO FROM BA040MS"), "20160331");
}

TEST_P(Kgi180Rules, DataChangeKeepsUntouchedStoredValuesThePhotoAndTheAddress) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  ChangeInput in = shown();  // untouched: seven digits shown, the whole number stays
  // Each save's stored values are what the screen holds as read for its next save.
  const auto save = [&] {
    const ChangeOutcome outcome = run(kReceptionData, in);
    // Without this the next save would start from values read before the previous one.
    in.shown.remember(outcome.written);
    return outcome.done();
  };
  ASSERT_TRUE(save());
  // Saving again must give the same result as saving once, with the address not joined a second
  // time and the protected number still readable.
  ASSERT_TRUE(save());
  EXPECT_EQ(fx->scalar("SELECT FN_ZA010MS_04(ID_NO) || '/' || ZIP_CODE FROM KG220MS"), "8501011234567/123456");
  EXPECT_EQ(fx->scalar("SELECT FN_ZA010MS_04(ADDRESS2) FROM KG220MS"), QStringLiteral("강원도 평창군 올림픽로 1"));
  // The full address sits in ADDRESS2, and ADDRESS1 holds a single space rather than being empty.
  EXPECT_EQ(fx->scalar("SELECT FN_ZA010MS_04(ADDRESS1) FROM KG220MS"), " ");
  {
    zelu::db::SqlQuery q(fx->db());
    q.run("SELECT PICTURE FROM KG220MS");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.bytes("PICTURE"), QByteArray("\xFF\xD8old"));  // the loaded JPEG bytes as they were
  }
  // Typed over: stored as typed; no photo on the screen: none stored.
  in.idNo = "9002022";
  in.zipCode = "654321";
  // The flags must fall together with the new values, since an untouched field keeps what is
  // stored whatever the input holds.
  in.idNoUntouched = in.zipCodeUntouched = false;
  in.photoJpeg.clear();
  ASSERT_TRUE(save());
  EXPECT_EQ(fx->scalar("SELECT FN_ZA010MS_04(ID_NO) || '/' || ZIP_CODE FROM KG220MS"), "9002022/654321");
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220MS WHERE PICTURE IS NULL"), "1");
}

TEST_P(Kgi180Rules, AFailingStatementInTheMiddleOfAClosingRollsEverythingBack) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  if (GetParam() == TestBackend::Postgres) {
    fx->exec("CREATE FUNCTION FAIL_LINE() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '거부된 줄'; END $$ "
             "LANGUAGE plpgsql");
    fx->exec("CREATE TRIGGER FAIL_LINE BEFORE INSERT ON KG210MS FOR EACH ROW WHEN (NEW.PAY_SEQ = 2) "
             "EXECUTE FUNCTION FAIL_LINE()");
  } else {
    fx->exec("CREATE TRIGGER FAIL_LINE BEFORE INSERT ON KG210MS WHEN NEW.PAY_SEQ = 2 "
             "BEGIN SELECT RAISE(ABORT, '거부된 줄'); END");
  }
  const Snapshot before = snapshot();
  // A database error leaves run() as an exception, not as a Failed outcome, so the rollback has to
  // happen while it passes through.
  try {
    run(kCancelFlatFee, shown());
    ADD_FAILURE() << "no error";
  } catch (const zelu::db::DbError& e) {
    // Only the trigger's own words are looked for, since a backend may add text around them.
    EXPECT_TRUE(e.message().contains("거부된 줄")) << e.message().toStdString();
  }
  EXPECT_FALSE(fx->db().inTransaction());
  EXPECT_TRUE(snapshot() == before);
}

// Every test above runs once on each backend, so the expected texts and states have to hold for
// both.
INSTANTIATE_TEST_SUITE_P(Backends, Kgi180Rules, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
