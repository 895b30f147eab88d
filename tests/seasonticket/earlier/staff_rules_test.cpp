// KGI360's change-code rules on the staff tickets' pair: the change fixture's reception copied
// into KG320MS (list order 1, a 13-digit identification and a six-digit zip behind the
// screen's narrower fields) with its two lines (pay codes 110 and 120, a cash receipt) in
// KG310MS; the KG220MS reception of the same number stays as a witness. Both backends.
#include <gtest/gtest.h>

#include <functional>

#include "seasonticket/earlier/registrationvariant.h"
#include "seasonticket/reception/ticketcards.h"
#include "tests/seasonticket/common/changefixture.h"

using namespace changecode;
using zelu::test::Snapshot;
using zelu::test::TestBackend;

namespace {

// Snapshot cells are text, so a picture is compared as the lower-case hex of its bytes.
QString staffHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

// Key of the reception under test: table, then reception number and SEQ_NO. SetUp sets SEQ_NO to 1
// to match it; cells() appends the column name to such a key.
const QString kReception = QStringLiteral("KG320MS|00001/1");
// A line is keyed by its pay code and PAY_SEQ, and reversedLine() splits the same form again at
// the slash.
const QStringList kLines = {QStringLiteral("KG310MS|110/1"), QStringLiteral("KG310MS|120/2")};

// The tests compare what a change code did to the database with a Snapshot of expected cells. The
// helpers below fill that Snapshot for a reversing reception, a reversed line and a card; a cell
// that changed without being listed there counts against the code.
class StaffRules : public zelu::test::ReceptionFixture {
 protected:
  // Also called by the test body to begin each case on fresh data, so it has to bear being run
  // again within one test.
  void SetUp() override {
    ReceptionFixture::SetUp();
    if (!ready()) return;
    // These updates come before the copies, since copy() takes the rows as they stand. The amounts
    // return negated in reversingRow(): 150000 here, -150000 there.
    fx->exec("UPDATE KG220MS SET SEASON_UNIT_AMT = 150000, SEASON_SALE_AMT = 120000, SEASON_TICKET_AMT = 120000, "
             "ID_NO = FN_ZA010MS_03('8501011234567'), ZIP_CODE = '123456', SEQ_NO = 1");
    // The cash receipt is set on both lines so that its fate shows: reversedLine() lists no TAX
    // cell, neither on the closed line nor on its reversal.
    fx->exec("UPDATE KG210MS SET TAX_GUBUN = '1', TAX_PHONE = FN_ZA010MS_03('010-1111-2222'), TAX_COM_GUBUN = '1', "
             "TAX_PRINT_YN = 'Y'");
    copy("KG220MS", "KG320MS");
    copy("KG210MS", "KG310MS");
  }
  // Every column of one table into its twin, by name.
  void copy(const QString& from, const QString& to) {
    // The column names are read from the source and used on both sides of the INSERT, so the
    // column order of the two tables may differ, but the twin must have every column of the
    // source. The names are joined before the query is closed, and it is closed before the insert
    // runs.
    zelu::db::SqlQuery q(fx->db());
    q.run("SELECT * FROM " + from);
    const QString columns = q.fieldNames().join(", ");
    q.close();
    fx->exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(to, columns, from));
  }
  // The input as the screen holds it just after showing the staff ticket. A case edits the result
  // afterwards, so in.shown keeps the state before the clerk's typing while the fields carry the
  // typed values.
  ChangeInput shown() const {
    ChangeInput in = loaded();
    in.unitAmt = 150000;
    in.saleAmt = 120000;
    in.zipCode = "123456";
    // Marks the narrower fields as not typed over, so the stored 13 digits and six-digit zip are
    // to survive. A case that types a zip code must clear its flag as well.
    in.idNoUntouched = in.zipCodeUntouched = true;
    in.changeName = QStringLiteral("접수일자수정");
    in.taxGubun = "2";  // typed over: never written
    in.shown = zelu::test::ReadAsShown(fx->db(), in, changecode::TablePair::StaffTickets);
    return in;
  }
  // The rules are fixed to KGI360's, which is why codes of the registration screens come back as
  // unknown in the refusal test.
  ChangeOutcome run(const QString& code, const ChangeInput& in) {
    return RunChangeCode(fx->db(), earlier::Kgi360ChangeRules(), code, in);
  }
  // Empty values are left out: an empty field of the input, such as a missing e-mail, demands no
  // cell. A cell expected to become empty therefore has to be inserted directly, as the resumption
  // case does for SUSPEND_YN.
  static void cells(Snapshot& s, const QString& row, std::initializer_list<std::pair<const char*, QString>> values) {
    for (const auto& [column, value] : values)
      if (!value.isEmpty()) s.insert(row + '|' + column, value);
  }
  // The closing adds this row beside the closed one. Amounts and quantity are negated, today
  // becomes the reception date, and the original date moves to CONFIRM_DATE. The identification
  // and zip code are the full stored values, not the shorter ones of the screen. No SEQ_NO is
  // expected, hence the empty place in the key.
  static void reversingRow(Snapshot& s, const ChangeInput& in, const QString& internetNo) {
    const QString row = "KG320MS|00001//rev";
    cells(s, row,
          {{"SEASON_YEAR", "2015"}, {"ACCEPT_NO", "00001"}, {"USE_YN", "N"}, {"ACCEPT_DATE", kToday},
           {"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName}, {"ID_NO", "8501011234567"},
           {"TEL_NO", in.telNo}, {"EMAIL", in.email}, {"ZIP_CODE", "123456"}, {"ADDRESS1", in.address1},
           {"ADDRESS2", in.address2}, {"DAESO_GUBUN", in.daeso}, {"CHASU", in.chasu}, {"MEM_GUBUN", in.memGubun},
           {"RATE_GUBUN", in.rateGubun}, {"APP_GUBUN", in.appGubun}, {"ACCEPT_GUBUN", in.acceptGubun},
           {"ISSUE_GUBUN", in.issueGubun}, {"SEASON_UNIT_AMT", "-150000"}, {"SALE_QTY", "-1"},
           {"SEASON_SALE_AMT", "-120000"}, {"SEASON_TICKET_AMT", "-120000"}, {"PICTURE", staffHex(in.photoJpeg)},
           {"SEASON_TICKET_NO", in.seasonTicketNo}, {"CONFIRM_DATE", in.acceptDate}, {"YEAR_CHASU", in.yearChasu},
           {"SEX", in.sex}, {"AFRESERVENO", internetNo}, {"INTERNET_YN", in.internetYn}, {"REMARKS", in.remarks},
           {"ORG_ACCEPT_NO", in.orgAcceptNo}, {"CANCEL_DATE", kToday}, {"NOTICE2", in.remarks1}});
    audit(s, row, "IU");
  }
  // A paid line gives two results: the line itself turns to "C", and a new "N" line carries the
  // negated amounts. Only the paid amount, the fee and the key differ between the lines; 100000
  // paid on "110/1" gives an IPGUM_AMT and IPGUM_TOT of -100000.
  static void reversedLine(Snapshot& s, const ChangeInput& in, const QString& key, qint64 paid, const QString& fee) {
    const QString line = "KG310MS|" + key;
    cells(s, line, {{"SALE_YN", "C"}, {"CANCEL_DATE", in.acceptDate}});
    audit(s, line, "IU");
    const QString rev = line + "/rev";
    // The reversal keeps the pay code and sequence of its line: "120/2" gives PAY_CODE 120 and
    // PAY_SEQ 2.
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
  // The card takes the name of the change as its reason, whether it is ended ("N") or given back
  // ("Y").
  static void card(Snapshot& s, const ChangeInput& in, const QString& state) {
    cells(s, "BB020MS|RF12345678", {{"USE_YN", state}, {"REASON", in.changeName}});
    audit(s, "BB020MS|RF12345678", "I");
  }
};

TEST_P(StaffRules, EachCodeWritesThePairAndNothingElse) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  // An older closed row and line of the same number, for code 15.
  const QStringList olderClosed = {
      "UPDATE KG320MS SET PRINT_YN = 'Y'",
      "INSERT INTO KG320MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, REMARKS, SEQ_NO) "
      "VALUES ('2015', '00001', 'C', '20141101', '이전', 9)",
      "INSERT INTO KG310MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, ACCEPT_DATE) "
      "VALUES ('2015', '00001', 'C', '110', 9, '20141101')"};
  // One change code with its starting data. An empty edit leaves the input as shown() made it;
  // expect has to be set, because the loop calls it unconditionally.
  struct Case {
    QString code, internetYn;
    QStringList setup;
    std::function<void(ChangeInput&)> edit;
    std::function<void(Snapshot&, const ChangeInput&)> expect;
  };
  const auto closing = [&](const QString& fee110, const QString& fee120, bool internetMark, bool cardOut) {
    // Captured by value because the returned function outlives the arguments of closing(). The
    // "_1" mark goes on the reversing reception alone, while the reversing lines keep the plain
    // internet number. The fee falls on the first line: "20000" and "0" for the flat fee, "-500"
    // and "0" for the other closings.
    return [=, this](Snapshot& s, const ChangeInput& in) {
      cells(s, kReception, {{"USE_YN", "C"}});
      audit(s, kReception);
      reversingRow(s, in, internetMark ? in.internetNo + "_1" : in.internetNo);
      reversedLine(s, in, "110/1", 100000, fee110);
      reversedLine(s, in, "120/2", 200000, fee120);
      if (cardOut) card(s, in, "N");
    };
  };
  // For codes that write the same values into both lines.
  const auto lines = [](Snapshot& s, std::initializer_list<std::pair<const char*, QString>> values) {
    for (const QString& l : kLines) {
      cells(s, l, values);
      audit(s, l);
    }
  };
  const std::vector<Case> cases = {
      {kReceptionData, "N", {},
       [](ChangeInput& in) {
         in.memberNo = "M002";
         in.applicantName = QStringLiteral("김영희");
         in.telNo = "010-3333-4444";
         in.zipCode = "54321";  // five digits typed over the stored six
         in.zipCodeUntouched = false;
         in.yearChasu = "4";    // kept as stored
         in.remarks = QStringLiteral("접수2");
       },
       [&](Snapshot& s, const ChangeInput& in) {
         // The tax kind from shown() and the typed YEAR_CHASU are absent here on purpose: were
         // either written, the comparison would fail.
         cells(s, kReception,
               {{"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName}, {"TEL_NO", in.telNo},
                {"ZIP_CODE", "54321"}, {"REMARKS", in.remarks}});
         audit(s, kReception);
         // The lines repeat the holder's number and name, so these two follow the reception;
         // telephone, zip code and remarks stay with the reception.
         lines(s, {{"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName}});
       }},
      {kReceptionDate, "N", olderClosed,
       [](ChangeInput& in) {
         in.acceptDate = "20151224";
         in.remarks = QStringLiteral("날짜 고침");
         in.remarks1 = QStringLiteral("영업 고침");
         in.remarks3 = QStringLiteral("강습 고침");  // no lesson note here
         in.memberNo = "M009";                       // nor holder data
       },
       [&](Snapshot& s, const ChangeInput& in) {
         // Names the row "00001/1" alone. The older closed row with SEQ_NO 9 and its line "110/9"
         // share the reception number, so an update by number without regard to state would show
         // up as an extra change.
         cells(s, kReception, {{"ACCEPT_DATE", in.acceptDate}, {"REMARKS", in.remarks}, {"NOTICE2", in.remarks1}});
         audit(s, kReception);
         lines(s, {{"ACCEPT_DATE", in.acceptDate}});
       }},
      {kCardInvalidated, "N", {"UPDATE KG320MS SET PRINT_YN = 'Y'"}, {},
       [&](Snapshot& s, const ChangeInput& in) { card(s, in, "N"); }},
      {kCancelOnSite, "N", {}, {}, closing("-500", "0", false, false)},
      {kCancelInternet, "Y", {}, {}, closing("-500", "0", true, false)},
      {kCancelFlatFee, "N", {}, {}, closing("20000", "0", false, true)},  // the flat fee once
      {kSuspension, "N", {}, {},
       [&](Snapshot& s, const ChangeInput& in) {
         // A suspension reverses nothing: the rows change state in place and no "N" rows appear.
         cells(s, kReception, {{"USE_YN", "L"}, {"PRINT_YN", "N"}});
         audit(s, kReception);
         lines(s, {{"SALE_YN", "L"}});
         card(s, in, "N");
         s.insert("BB020MS|RF12345678|SUSPEND_YN", "Y");  // held by the suspension
       }},
      {kResumption, "N",
       {"UPDATE KG320MS SET USE_YN = 'L', PRINT_YN = 'N'", "UPDATE KG310MS SET SALE_YN = 'L'",
        "UPDATE BB020MS SET USE_YN = 'N', SUSPEND_YN = 'Y'"},
       [](ChangeInput& in) { in.rowUseYn = in.rowSaleYn = "L"; },
       [&](Snapshot& s, const ChangeInput& in) {
         // The way back from "L". The setup puts rows and card in the suspended state, and the
         // edit gives the input the same "L", since the input has to agree with the stored state
         // of the row.
         cells(s, kReception, {{"USE_YN", "Y"}, {"PRINT_YN", "Y"}});
         audit(s, kReception);
         lines(s, {{"SALE_YN", "Y"}});
         card(s, in, "Y");
         s.insert("BB020MS|RF12345678|SUSPEND_YN", "");
       }},
      {kIssueAgain, "N", {}, {},
       [&](Snapshot& s, const ChangeInput&) {
         // Clears the print flag and leaves lines and card as they are.
         cells(s, kReception, {{"PRINT_YN", "N"}});
         audit(s, kReception);
       }},
  };
  for (const Case& c : cases) {
    const std::string label = "code " + c.code.toStdString();
    // Every case gets its own data, because a closed or suspended reception would spoil the next
    // one.
    SetUp();
    for (const QString& sql : c.setup) fx->exec(sql);
    // The screen shows the stored internet flag.
    fx->exec(QStringLiteral("UPDATE KG320MS SET INTERNET_YN = :F"), {{QStringLiteral("F"), c.internetYn}});
    // Read after the setup statements, so that in.shown matches the rows the code will find.
    ChangeInput in = shown();
    in.internetYn = c.internetYn;
    if (c.edit) c.edit(in);
    // Taken after the setup too, so the difference holds what the change code wrote and nothing of
    // the preparation.
    const Snapshot before = snapshot();
    const ChangeOutcome outcome = run(c.code, in);
    ASSERT_TRUE(outcome.done()) << label << ": " << outcome.message.toStdString();
    EXPECT_FALSE(fx->db().inTransaction()) << label;
    Snapshot expected;
    c.expect(expected, in);
    expectChanges(changes(before, snapshot()), expected, label);
    TearDown();
  }
}

TEST_P(StaffRules, CardCodeLeavesACardInAnotherStateAndRefusalsWriteNothing) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  // The card exists but is in state "L", so it is not in use and code 75's rule finds none to end.
  fx->exec("UPDATE BB020MS SET USE_YN = 'L', REASON = 'x'");
  Snapshot before = snapshot();
  // No card in use: nothing to end, and the desk is told so.
  const ChangeOutcome none = run(kCardInvalidated, shown());
  EXPECT_EQ(none.status, ChangeStatus::Refused);
  EXPECT_EQ(none.message, ticketcards::kMsgNoCardInUse);
  EXPECT_TRUE(snapshot() == before);

  // These end as Failed, unlike the missing card above, which is Refused. One snapshot serves them
  // all, since none of them may write.
  struct Case {
    const char* label;
    QString code;
    std::function<void(ChangeInput&)> edit;
    QString message;
  };
  const Case cases[] = {
      {"date with no reception shown", kReceptionDate, [](ChangeInput& in) { in.acceptNo.clear(); }, kMsgNoReception},
      {"card with no reception shown", kCardInvalidated, [](ChangeInput& in) { in.acceptNo.clear(); },
       kMsgNoReception},
      {"date of a row changed behind the screen", kReceptionDate, [](ChangeInput& in) { in.rowUseYn = "L"; },
       kMsgRowUnchanged},
      {"a code of the registration screens", kHandOut, {}, kMsgUnknownCode},
      {"the ten per cent closing", kCancelTenPercent, {}, kMsgUnknownCode},
  };
  for (const Case& c : cases) {
    ChangeInput in = shown();
    if (c.edit) c.edit(in);
    const ChangeOutcome outcome = run(c.code, in);
    EXPECT_EQ(outcome.status, ChangeStatus::Failed) << c.label;
    EXPECT_EQ(outcome.message, c.message) << c.label;
    EXPECT_TRUE(snapshot() == before) << c.label;
    EXPECT_FALSE(fx->db().inTransaction()) << c.label;
  }
  // A closed staff ticket is not closed again.
  ASSERT_TRUE(run(kCancelOnSite, shown()).done());
  // Taken again because the closing has just written its rows; the earlier snapshot no longer
  // fits.
  before = snapshot();
  // A different closing code than the first, which shows that the refusal goes by the state of the
  // ticket and not by a repeated code.
  const ChangeOutcome again = run(kCancelFlatFee, shown());
  EXPECT_EQ(again.message, kMsgAlreadyCancelled);
  EXPECT_TRUE(snapshot() == before);
}

INSTANTIATE_TEST_SUITE_P(Backends, StaffRules, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
