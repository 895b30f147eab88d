/*
 * Checks the rules that turn an applicant's identification number, codes and purchase history into
 * registration values, and the queries that supply that history. The ApplicantDerivation tests
 * pass literal values straight to the derivation functions and use no database. The
 * ApplicantQueries tests insert their own rows through the fixture's helpers and run once on
 * SQLite and once on PostgreSQL, while DemoData reads rows that come with the test database. The
 * two halves share value formats: PreviousSeasonCount returns an empty text, "1" or a larger
 * number, which are the forms that StepForPreviousCount tells apart.
 */
#include <gtest/gtest.h>

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/registration/kgi150_derive.h"
#include "tests/support/testdb.h"

using namespace kgi150;
using zelu::db::SqlQuery;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// ---- identification number

TEST(ApplicantDerivation, AgeClassAndSexFromIdentificationNumber) {
  struct Case {
    QString idNo, seasonYear;
    int age;
    QString ageGroup, sex;
  };
  // A fixed date keeps the expected ages from shifting with the real calendar.
  const QDate today(2026, 12, 14);
  // Age is the season's year minus the birth year, with month and day left out: "0501013" is born
  // in 2005, so season 2026 gives 21 and season 2025 gives 20. The birth year needs the seventh
  // digit as well as the first two, since "29" with a 6 means 1929. A birth year after the season
  // gives a negative age, which still falls into group "2".
  const Case cases[] = {
      {"0501013", "2026", 21, "1", "남자"},  // 2000s
      {"0501013", "2025", 20, "1", "남자"},  // season year behind the calendar: one less
      {"8501012", "2026", 41, "1", "여자"},  // 1900s, the same rule
      {"8501012", "2025", 40, "1", "여자"},
      {"1401014", "2026", 12, "2", "여자"},  // 12 is a child
      {"1301013", "2026", 13, "1", "남자"},  // 13 an adult
      {"2912316", "2026", 97, "1", "여자"},  // born 1929: the digit after the date gives the century
      {"2012314", "2026", 6, "2", "여자"},   // born 2020
      {"3001017", "2026", -4, "2", ""},      // 7 is the 2000s and no sex digit
      {"9001011", "2026", 36, "1", "남자"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idNo.toStdString() + " season " + c.seasonYear.toStdString());
    const int age = seasonticket::AgeInYear(c.idNo, seasonticket::AgeYearOfSeason(c.seasonYear, today));
    EXPECT_EQ(age, c.age);
    EXPECT_EQ(AgeGroupFor(age).code, c.ageGroup);
    EXPECT_EQ(AgeGroupFor(age).name, c.ageGroup == "1" ? QStringLiteral("대인") : QStringLiteral("소인"));
    const auto sex = SexFor(c.idNo);
    // A missing sex is compared as a null QString, which Qt treats as equal to the empty text in
    // the table.
    EXPECT_EQ(sex ? sex->name : QString(), c.sex);
    if (sex) {
      // The sex code is the seventh digit itself, so men appear as "1" or "3" depending on their
      // century, not under one common code.
      EXPECT_EQ(sex->code, c.idNo.right(1));
    }
  }
}

// Three results must stay apart: the youth code for ages 13 to 24, an empty CodeValue for other
// ages, and nullopt when the member number starts with "00". The nullopt case ignores age, as 15
// and 40 both give it, and a caller must not treat it like the empty value, which stands for no
// youth kind.
TEST(ApplicantDerivation, YouthMemberKind) {
  const CodeValue youth{"88", "청소년"};
  struct Case {
    QString age, memberNo;
    std::optional<CodeValue> kind;
  };
  const Case cases[] = {
      {"12", "", CodeValue{}},  {"13", "", youth},         {"24", "", youth},
      {"25", "", CodeValue{}},  {"", "", CodeValue{}},     // no age reads as 25
      {"1a", "", CodeValue{}},  {"15", "1100000001", youth},
      {"15", "0012345678", std::nullopt},                 // "00" members keep their kind
      {"40", "0012345678", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age.toStdString() + "/" + c.memberNo.toStdString());
    EXPECT_EQ(YouthMemberKind(c.age, c.memberNo), c.kind);
  }
}

// ---- rules that decide what the clerk sees

TEST(ApplicantDerivation, PreviousSeasonCountIsComparedAsANumber) {
  // "10", "19" and "120" sort before "2" as text, so a string comparison would send them down the
  // wrong path.
  for (const char* count : {"2", "9", "10", "19", "120"})
    EXPECT_EQ(StepForPreviousCount(count), PreviousSeasonStep::CustomerLookup) << count;
  EXPECT_EQ(StepForPreviousCount("1"), PreviousSeasonStep::QueryA);
  // An empty count and "0" are different inputs: empty leads to query B, while "0" leads to no
  // query at all. Converting the text to a number before checking for empty would merge the two.
  EXPECT_EQ(StepForPreviousCount(""), PreviousSeasonStep::QueryB);
  EXPECT_EQ(StepForPreviousCount("0"), PreviousSeasonStep::Nothing);
}

TEST(ApplicantDerivation, ClubSteps) {
  // A ClubRow holds count, name and kind, whereas the second value of ClubFields is a flag. Counts
  // of 1, 3 and 12 therefore all become "1", and a count of "0" gives "0" with name and kind
  // empty.
  const ClubRow none{"0", "", ""};
  const ClubRow one{"1", "보드 동호회", "01"};
  const ClubRow three{"3", "보드 동호회", "01"};
  const ClubRow twelve{"12", "보드 동호회", "01"};
  const ClubFields member{"보드 동호회", "1", "01"};
  EXPECT_EQ(ClubFieldsFor(none, ClubStep::A), (ClubFields{"", "0", ""}));
  EXPECT_EQ(ClubFieldsFor(none, ClubStep::B), (ClubFields{"", "0", ""}));
  EXPECT_EQ(ClubFieldsFor(one, ClubStep::A), member);
  EXPECT_EQ(ClubFieldsFor(three, ClubStep::A), member);
  EXPECT_EQ(ClubFieldsFor(twelve, ClubStep::A), member);  // 12 members are members
  EXPECT_EQ(ClubFieldsFor(twelve, ClubStep::B), member);
}

TEST(ApplicantDerivation, PurchaseFields) {
  // The text comes from the first value, 4, and not from the second, 3. In the next case an empty
  // second value is turned into "0" instead of staying blank.
  EXPECT_EQ(PurchaseFieldsFor({"4", "3", "Y", {}, {}, {}}).menuItem6, "4년");
  const PurchaseFields none = PurchaseFieldsFor({"1", "", "", {}, {}, {}});
  EXPECT_EQ(none.yearCnt1, "1");
  EXPECT_EQ(none.yearCnt10, "0");
  EXPECT_EQ(PurchaseFieldsFor({"5", "5", "Y", {}, {}, {}}).yearCnt10, "5");
}

TEST(ApplicantDerivation, MemberKindDefaults) {
  struct Case {
    QString kind, rate, print, free;
    bool freeEnabled;
  };
  // Kinds 35 and 65 differ from 37 and 67 only in the print code, 80 against 10. Kinds 30 and 92
  // both get free code 92 and are the rows here that enable the free kind; 20, 60 and an empty
  // kind get no defaults.
  const Case cases[] = {
      {"35", "10", "80", "", false}, {"65", "10", "80", "", false}, {"37", "10", "10", "", false},
      {"67", "10", "10", "", false}, {"30", "10", "10", "92", true}, {"92", "10", "10", "92", true},
      {"20", "", "", "", false},     {"60", "", "", "", false},      {"", "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.toStdString());
    const MemberKindDefaults d = DefaultsForMemberKind(c.kind);
    EXPECT_EQ(d.rateGubun, c.rate);
    EXPECT_EQ(d.printGubun, c.print);
    EXPECT_EQ(d.freeGubun, c.free);
    EXPECT_EQ(d.freeKindEnabled, c.freeEnabled);
    // The accept code is optional so that "leave the field alone" differs from "set it to empty".
    // It is present exactly for the kinds that enable the free kind.
    EXPECT_EQ(d.acceptGubun.has_value(), c.freeEnabled);
    if (c.freeEnabled) {
      EXPECT_EQ(*d.acceptGubun, "11");
      EXPECT_EQ(*d.areaGubun, "36");
      EXPECT_EQ(*d.signGubun, "10");
    }
  }
  EXPECT_FALSE(InCodeList("", {"", "30"}));  // an empty code is in no list
}

TEST(ApplicantDerivation, TicketAndIssueKinds) {
  // A ticket kind can set a print code, open the issue picker or do neither: 20 sets print code
  // 20, 40 and 50 open the picker, and 90 has no follow-up.
  EXPECT_EQ(FollowUpForTicketKind("20").printGubun, std::optional<QString>("20"));
  EXPECT_TRUE(FollowUpForTicketKind("40").openIssuePicker);
  EXPECT_TRUE(FollowUpForTicketKind("50").openIssuePicker);
  EXPECT_FALSE(FollowUpForTicketKind("90").printGubun.has_value());
  EXPECT_FALSE(FollowUpForTicketKind("90").openIssuePicker);

  struct Case {
    const char *rate, *issue;
    bool differ;
  };
  // This is not a plain inequality. Rate 10 with issue 80 and rate 40 with issue 10 count as
  // matching although the codes differ, while an empty issue against rate 30 counts as a
  // difference.
  for (const Case& c : {Case{"10", "20", true}, Case{"10", "30", true}, Case{"10", "80", false},
                        Case{"20", "10", true}, Case{"20", "20", false}, Case{"30", "", true},
                        Case{"40", "10", false}})
    EXPECT_EQ(TicketAndIssueDiffer(c.rate, c.issue), c.differ) << c.rate << "/" << c.issue;

  // For rate 40 the second value "1" is accepted, while "2" and an empty value are refused. Rate
  // 10 passes even with "3", so the restriction depends on the rate.
  EXPECT_FALSE(CompanyTicketRefused("40", "1"));
  EXPECT_TRUE(CompanyTicketRefused("40", "2"));
  EXPECT_TRUE(CompanyTicketRefused("40", ""));
  EXPECT_FALSE(CompanyTicketRefused("10", "3"));
}

TEST(ApplicantDerivation, SearchDateRules) {
  struct Case {
    const char* today;
    SearchSeasonPart part;
  };
  // The dates sit on both sides of each boundary: Late runs from 27 January to 12 March, Spring
  // from 13 to 31 March, both ends included. The day before Late and the day after Spring are both
  // Regular.
  for (const Case& c : {Case{"20270126", SearchSeasonPart::Regular}, Case{"20270127", SearchSeasonPart::Late},
                        Case{"20270312", SearchSeasonPart::Late}, Case{"20270313", SearchSeasonPart::Spring},
                        Case{"20270331", SearchSeasonPart::Spring}, Case{"20270401", SearchSeasonPart::Regular},
                        Case{"20261214", SearchSeasonPart::Regular}})
    EXPECT_EQ(SeasonPartFor(c.today), c.part) << c.today;
}

TEST(ApplicantDerivation, ShortNamesStartANewRegistration) {
  // The threshold is four bytes, not a number of characters: "김철" passes with two characters,
  // while "abc" fails with three.
  EXPECT_FALSE(NameShowsFoundReception("김"));     // one syllable: 2 bytes
  EXPECT_TRUE(NameShowsFoundReception("김철"));    // two: 4 bytes
  EXPECT_FALSE(NameShowsFoundReception("abc"));
  EXPECT_TRUE(NameShowsFoundReception("abcd"));
  // The menu code is the six parts joined in argument order without separators, so swapping two
  // arguments still gives a plausible code that finds the wrong price or none.
  EXPECT_EQ(FeeMenuCode("60", "10", "30", "1", "2", "0"), "601030120");
}

// ---- queries, on both backends

class ApplicantQueries : public ::testing::TestWithParam<TestBackend> {
 protected:
  // Each test gets a new TestDatabase for its backend, so the rows a test adds are the ones its
  // counts are built on.
  void SetUp() override { tdb = std::make_unique<TestDatabase>(GetParam()); }

  void exec(const QString& sql, const QVariantMap& values = {}) {
    SqlQuery q(tdb->db());
    q.run(sql, values);
  }
  // ID and telephone numbers go through FN_ZA010MS_03 on the way in, and FN_ZA010MS_04 reads them
  // back in clear. The name is stored as given. The defaults describe a reception that counts, so
  // a call names only what makes its row different, such as issue "80" or use flag "C".
  void addReception(const QString& season, const QString& acceptNo, const QString& name, const QString& idNo,
                    const QString& yearChasu, const QString& useYn = "Y", const QString& issue = "10",
                    const QString& memGubun = "60", const QString& tel = "010-1111-2222",
                    const QString& memberNo = {}) {
    exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, TEL_NO, YEAR_CHASU, "
         "ISSUE_GUBUN, MEM_GUBUN, MEMBER_NO) VALUES (:S, :A, :U, :N, FN_ZA010MS_03(:I), FN_ZA010MS_03(:T), :Y, "
         ":G, :M, :MN)",
         {{"S", season}, {"A", acceptNo}, {"U", useYn}, {"N", name}, {"I", idNo}, {"T", tel}, {"Y", yearChasu},
          {"G", issue}, {"M", memGubun}, {"MN", memberNo}});
  }
  void addClub(const QString& name, const QString& jumin, const QString& job, const QString& kind) {
    exec("INSERT INTO TMEMMEM (M_NAME, M_JUMIN, M_JOB, M_GUBUN) VALUES (:N, :J, :B, :K)",
         {{"N", name}, {"J", jumin}, {"B", job}, {"K", kind}});
  }
  // A resort member takes two rows joined by the application number: AA010MS holds the contract's
  // end and cancel dates, BA020MS the person. The number is built as "A" plus the member number to
  // keep the pair matched. The fixed contact values are the ones MemberNumberFillAndRefusal
  // expects back.
  void addResortMember(const QString& memberNo, const QString& name, const QString& idNo, const QString& useTo,
                       const QString& cancelDate = {}) {
    exec("INSERT INTO AA010MS (APPLICATION_NO, USE_DATE_TO, CANCEL_DATE) VALUES (:A, :U, :C)",
         {{"A", "A" + memberNo}, {"U", useTo}, {"C", cancelDate}});
    exec("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, APPLICATION_NO, ID_NO, MOBILE_TEL, E_MAIL, HOME_POST, "
         "HOME_ADDRESS1, HOME_ADDRESS2) VALUES (:M, :N, :A, FN_ZA010MS_03(:I), FN_ZA010MS_03('010-2345-6789'), "
         "FN_ZA010MS_03('m@example.com'), '25440', FN_ZA010MS_03('강원도 평창군'), FN_ZA010MS_03('101동'))",
         {{"M", memberNo}, {"N", name}, {"A", "A" + memberNo}, {"I", idNo}});
  }
  // Here one BB010MS row carries both the person and the contract dates, so no application row is
  // needed.
  void addOtherMember(const QString& memberNo, const QString& name, const QString& idNo, const QString& useTo,
                      const QString& cancelDate = {}) {
    exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, ID_NO, USE_DATE_TO, CANCEL_DATE) "
         "VALUES (:M, :N, FN_ZA010MS_03(:I), :U, :C)",
         {{"M", memberNo}, {"N", name}, {"I", idNo}, {"U", useTo}, {"C", cancelDate}});
  }

  std::unique_ptr<TestDatabase> tdb;
  // Applicants carry seven digits of the identification number, while club and member rows are
  // added with all thirteen. The lookups therefore have to match on the leading part.
  const Applicant lee{"이연속", "9001011"};
};

TEST_P(ApplicantQueries, ConsecutivePurchaseCounts) {
  ZELU_REQUIRE_DB(*tdb);
  // Without a previous reception: count 1 from every query.
  EXPECT_EQ(PreviousSeasonCount(tdb->db(), lee, "2025"), "");
  EXPECT_EQ(ConsecutivePurchase(tdb->db(), lee, "2025", PurchaseQuery::B).cnt, "1");

  addReception("2025", "00001", "이연속", "9001011", "3");
  addReception("2025", "00002", "이연속", "9001011", "1", "Y", "80");  // a gift does not count
  addReception("2024", "00001", "이연속", "9001011", "2");             // another season
  addReception("2025", "00003", "이연속", "9001012", "4");             // another person
  EXPECT_EQ(PreviousSeasonCount(tdb->db(), lee, "2025"), "1");
  PurchaseHistory a = ConsecutivePurchase(tdb->db(), lee, "2025", PurchaseQuery::A);
  // Only reception 00001 qualifies, with year count 3: cnt is the year now being bought, 3 + 1 =
  // 4, and cnt10 is the stored 3. Had the other person's 4 slipped in, both values would be
  // higher.
  EXPECT_EQ(a.cnt, "4");
  EXPECT_EQ(a.cnt10, "3");
  EXPECT_EQ(a.useYn, "Y");

  // Two receptions: the lookup decides; D counts on from the highest, capped at 5.
  addReception("2025", "00004", "이연속", "9001011", "5");
  EXPECT_EQ(PreviousSeasonCount(tdb->db(), lee, "2025"), "2");
  PurchaseHistory d = ConsecutivePurchase(tdb->db(), lee, "2025", PurchaseQuery::D);
  // The highest stored count is 5, so the next year would be 6 and the cap brings it back to 5.
  // That makes cnt and cnt10 equal here.
  EXPECT_EQ(d.cnt, "5");
  EXPECT_EQ(d.cnt10, "5");
  EXPECT_EQ(d.clubCount, "0");
  // Query C reads the same receptions without failing on several rows.
  EXPECT_EQ(ConsecutivePurchase(tdb->db(), lee, "2025", PurchaseQuery::C).cnt10, "5");
}

TEST_P(ApplicantQueries, SuspendedReceptionsCountOnlyForQueryA) {
  ZELU_REQUIRE_DB(*tdb);
  addReception("2025", "00001", "이연속", "9001011", "2", "L");
  // PreviousSeasonCount includes the "L" row, and a count of "1" selects query A, which counts it
  // too: 2 + 1 = 3. Query B skips the row and starts again at 1 with an empty cnt10.
  EXPECT_EQ(PreviousSeasonCount(tdb->db(), lee, "2025"), "1");
  EXPECT_EQ(ConsecutivePurchase(tdb->db(), lee, "2025", PurchaseQuery::A).cnt, "3");
  const PurchaseHistory b = ConsecutivePurchase(tdb->db(), lee, "2025", PurchaseQuery::B);
  EXPECT_EQ(b.cnt, "1");
  EXPECT_EQ(b.cnt10, "");
  addReception("2025", "00002", "이연속", "9001011", "2", "C");  // a cancelled row never counts
  EXPECT_EQ(PreviousSeasonCount(tdb->db(), lee, "2025"), "1");
}

TEST_P(ApplicantQueries, ClubMembership) {
  ZELU_REQUIRE_DB(*tdb);
  EXPECT_EQ(ReadClub(tdb->db(), lee).count, "0");
  addClub("이연속", "9001011234567", "젤루 보드 동호회", "01");
  // Same name but a different birth date, so a match on the name alone would raise the count to 2.
  addClub("이연속", "9001021234567", "다른 사람", "02");
  const ClubRow club = ReadClub(tdb->db(), lee);
  EXPECT_EQ(club.count, "1");
  EXPECT_EQ(club.name, "젤루 보드 동호회");
  EXPECT_EQ(club.kind, "01");
  // Query D returns the club data together with the purchase counts, even though this applicant
  // has no reception at all.
  const PurchaseHistory d = ConsecutivePurchase(tdb->db(), lee, "2025", PurchaseQuery::D);
  EXPECT_EQ(d.clubName, "젤루 보드 동호회");
  EXPECT_EQ(d.clubCount, "1");
  EXPECT_EQ(d.clubKind, "01");
}

TEST_P(ApplicantQueries, MemberKindMembershipAndDuplicates) {
  ZELU_REQUIRE_DB(*tdb);
  const Applicant kim{"김회원", "7501011"};
  EXPECT_EQ(PreviousSeasonMemberKind(tdb->db(), kim, "2025").count, "");
  addReception("2025", "00001", "김회원", "7501011", "1", "Y", "10", "10");
  const PreviousMemberKind prev = PreviousSeasonMemberKind(tdb->db(), kim, "2025");
  EXPECT_EQ(prev.kind, "10");
  EXPECT_EQ(prev.count, "1");

  EXPECT_EQ(ResortMembership(tdb->db(), kim, "20261214").count, "");
  addResortMember("2000012345", "김회원", "7501011234567", "20261213");  // contract ended yesterday
  EXPECT_EQ(ResortMembership(tdb->db(), kim, "20261214").count, "");
  // The end date is the last valid day: the contract still counts on 20261213 and no longer on the
  // 14th.
  EXPECT_EQ(ResortMembership(tdb->db(), kim, "20261213").count, "1");
  const Applicant park{"박해약", "6802022"};
  addResortMember("2000012346", "박해약", "6802022345678", "20341231", "20250315");
  // A cancelled contract whose end date lies ahead is still returned, with its cancel date, so a
  // caller has to look at that date as well as the count.
  EXPECT_EQ(ResortMembership(tdb->db(), park, "20261214").cancelDate, "20250315");
  const Applicant choi{"최일반", "8803031"};
  addOtherMember("0000000001", "최일반", "8803031234567", "20341231");  // internal account
  EXPECT_EQ(ResortMembership(tdb->db(), choi, "20261214").count, "");
  addOtherMember("1100000001", "최일반", "8803031234567", "20341231");
  EXPECT_EQ(ResortMembership(tdb->db(), choi, "20261214").count, "1");

  EXPECT_EQ(CurrentSeasonDuplicates(tdb->db(), kim, "2026"), "");
  addReception("2026", "00001", "김회원", "7501011", "2", "C");
  addReception("2026", "00002", "김회원", "7501011", "2", "Y", "80");
  // Neither row is a duplicate, the first because it is cancelled and the second because it is a
  // gift. The 2025 reception added earlier belongs to another season and stays out as well.
  EXPECT_EQ(CurrentSeasonDuplicates(tdb->db(), kim, "2026"), "");
  addReception("2026", "00003", "김회원", "7501011", "2");
  EXPECT_EQ(CurrentSeasonDuplicates(tdb->db(), kim, "2026"), "1");
}

TEST_P(ApplicantQueries, MemberNumberFillAndRefusal) {
  ZELU_REQUIRE_DB(*tdb);
  // An empty member number is a normal input: it gives neither a refusal nor any data.
  EXPECT_FALSE(MemberForNumber(tdb->db(), "", "2026", {}).refused);
  EXPECT_EQ(MemberForNumber(tdb->db(), "", "2026", {}).idNo, "");
  addResortMember("2000012345", "김회원", "7501011234567", "20341231");
  MemberFill fill = MemberForNumber(tdb->db(), "2000012345", "2026", {});
  EXPECT_FALSE(fill.refused);
  // The full thirteen digits come back in clear, not the seven an Applicant holds.
  EXPECT_EQ(fill.idNo, "7501011234567");
  EXPECT_EQ(fill.mobileTel, "010-2345-6789");
  EXPECT_EQ(fill.email, "m@example.com");
  EXPECT_EQ(fill.homePost, "25440");
  EXPECT_EQ(fill.address1, "강원도 평창군");
  EXPECT_EQ(fill.address2, "101동");

  addReception("2025", "00001", "김회원", "7501011", "1", "Y", "10", "10", "010", "2000012345");  // last season
  addReception("2026", "00008", "김회원", "7501011", "1", "C", "10", "10", "010", "2000012345");  // cancelled
  EXPECT_FALSE(MemberForNumber(tdb->db(), "2000012345", "2026", {}).refused);
  addReception("2026", "00009", "김회원", "7501011", "1", "Y", "10", "10", "010", "2000012345");
  fill = MemberForNumber(tdb->db(), "2000012345", "2026", {});
  EXPECT_TRUE(fill.refused);
  EXPECT_EQ(fill.idNo, "");  // nothing of the member is handed out
  // The reception on show is no refusal for itself.
  EXPECT_FALSE(MemberForNumber(tdb->db(), "2000012345", "2026", "00009").refused);
  // The last argument exempts one reception only. Leaving out the cancelled 00008 still leaves the
  // active 00009, which refuses the number.
  EXPECT_TRUE(MemberForNumber(tdb->db(), "2000012345", "2026", "00008").refused);
}

// The demo calendar puts 14 December 2026 into phase "30" of season 2026, with its prices.
class DemoData : public ::testing::TestWithParam<TestBackend> {};

TEST_P(DemoData, SeasonCalendarCodesAndPrices) {
  // The second argument sets this database apart from the fixture's. The rows read below are not
  // inserted here, so a change to the demo data can break these expectations.
  TestDatabase tdb(GetParam(), true);
  ZELU_REQUIRE_DB(tdb);
  SqlQuery q(tdb.db());
  q.run("SELECT DETAIL FROM ZX010MS WHERE HEAD = 'K0042' AND ITEM1 <= :TODAY AND ITEM2 >= :TODAY",
        {{"TODAY", "20261214"}});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str(0), "30");
  // Both ends of a phase are inclusive, so phases that shared a day would return a second row
  // here.
  EXPECT_FALSE(q.next());
  for (const char* head : {"K0009", "K0031", "K0032", "K0035", "K0040", "K0041", "K0043", "K0053", "K0054", "K0081"}) {
    q.run("SELECT COUNT(*) FROM ZX010MS WHERE HEAD = :H", {{"H", head}});
    // COUNT(*) without grouping always yields one row, so the result of next() needs no check and
    // an absent code list shows up as 0.
    q.next();
    EXPECT_GT(q.value(0).toLongLong(), 0) << head;
  }
  q.run("SELECT UNIT_AMT, SALE_AMT, MENU_ITEM1, MENU_ITEM6 FROM KM010MS WHERE UPJANG_CODE = '5057' "
        "AND SEASON_YEAR = '2026' AND MENU_CODE = :M",
        {{"M", FeeMenuCode("60", "10", "30", "1", "3", "1")}});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toLongLong(), 600000);
  EXPECT_EQ(q.value(1).toLongLong(), 546000);  // 4 % for the third year, 5 % for the club
  EXPECT_EQ(q.str(2), "60");
  EXPECT_EQ(q.str(3), "1");
  // The demo receptions read back in clear.
  q.run("SELECT FN_ZA010MS_04(ID_NO) FROM KG220MS WHERE SEASON_YEAR = '2026' AND APPLICANT_NAME = '김시즌'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str(0), "8505052");
}

// TEST_P bodies run only for the values listed in such an instantiation. The lambda puts the
// backend's name into the test name in place of an index; GoogleTest requires these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, DemoData, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

INSTANTIATE_TEST_SUITE_P(Backends, ApplicantQueries, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
