// The pricing and the derivations of the change screens, as tables of the cases the desk meets.
#include <gtest/gtest.h>

#include "platform/core/appclock.h"
#include "seasonticket/changes/changerules.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/numbering.h"
#include "tests/seasonticket/common/seasonfixture.h"

using namespace changerules;

namespace {

// One row of the pricing table: what goes into the rule of one screen and the amounts that must
// come out. The label is printed with a failed check, as all rows run through the same loop.
struct PriceCase {
  const char* label;
  Screen screen;
  PriceInput in;
  // Normally diff is newSale less the old 450,000, so a cheaper ticket gives a negative one. The
  // row for the change screen without a price row is the exception: it expects 0 for both.
  qint64 newSale, diff, fee;
  // Defaults to false, so only the rows that expect the stop name it: the two where the change
  // screen's new price falls below the old one.
  bool negativeStop = false;
};

// Builds the input for one row around a fixed old ticket of 500,000 less 50,000, so a row states
// only what differs. In the rows that pass it, same is the group of the new member kind, such as
// 80 for 81, 85 and 88. The old price is kept only if the old kind belongs to that group too: 88
// to 85 keeps 450,000, while 10 to 88 pays 150,000 more.
PriceInput input(const char* kind, qint64 lookedSale, const char* oldMem = "10", const char* newMem = "10",
                 const char* same = "", bool kept = false) {
  PriceInput in;
  in.kind = QString::fromLatin1(kind);
  in.oldUnit = 500000;
  in.oldDc = 50000;
  in.oldSale = 450000;
  // A looked-up sale of 0 stands for a missing price row, so the unit price must be 0 as well;
  // adding the discount would make it 50,000. Otherwise the discount is the same 50,000 as the old
  // ticket's.
  in.lookedUnit = lookedSale ? lookedSale + 50000 : 0;
  in.lookedSale = lookedSale;
  in.oldMemGubun = QString::fromLatin1(oldMem);
  in.newMemGubun = QString::fromLatin1(newMem);
  in.sameMemGubun = QString::fromLatin1(same);
  in.oldTicketKept = kept;
  return in;
}

// Runs both pricing rules over one table. For kind 40 on the transfer screen, a looked-up 550,000
// gives a difference of 100,000 and a total of 140,000 with the fee, while 400,000 falls back to
// the old 450,000 and leaves only the 40,000 fee. The change screen's rows expect no fee.
TEST(ChangePricing, BothScreensFromTheirEdgeCases) {
  const Screen T = Screen::Transfer, C = Screen::Change;
  const PriceCase cases[] = {
      // Right after a search: reissue on KGI250, member change on KGI260.
      {"250 after search", T, input("20", 0), 450000, 0, 40000},
      {"250 reissue with the box", T, input("20", 0, "10", "10", "", true), 450000, 0, 40000},
      {"260 after search, no row", C, input("50", 0, "10", "60"), 0, 0, 0},
      {"260 after search, same kind", C, input("50", 450000), 450000, 0, 0},
      // Ticket and member kind with the old ticket kept: no fee, the difference may be negative.
      {"250 kind 30 kept, cheaper", T, input("30", 400000, "10", "10", "", true), 400000, -50000, 0},
      {"250 kind 60 kept, cheaper", T, input("60", 300000, "10", "60", "", true), 300000, -150000, 0},
      {"250 kind 30 cleared", T, input("30", 500000), 500000, 50000, 40000},
      // Transfer: no refund, the dearer costs the difference, group 80 keeps the price.
      {"250 kind 40 cheaper", T, input("40", 400000), 450000, 0, 40000},
      {"250 kind 40 dearer", T, input("40", 550000), 550000, 100000, 40000},
      {"250 kind 40 from 80", T, input("40", 600000, "80", "88", "80"), 450000, 0, 40000},
      {"250 kind 40 from 81", T, input("40", 600000, "81", "85", "80"), 450000, 0, 40000},
      {"250 kind 40 from 82", T, input("40", 600000, "82", "88", "80"), 450000, 0, 40000},
      {"250 kind 40 from 85", T, input("40", 600000, "85", "81", "80"), 450000, 0, 40000},
      {"250 kind 40 from 88", T, input("40", 600000, "88", "85", "80"), 450000, 0, 40000},
      {"250 kind 40 from 10 to group 80", T, input("40", 600000, "10", "88", "80"), 600000, 150000, 40000},
      {"250 kind 40 from 88 to group 10", T, input("40", 600000, "88", "10", "10"), 600000, 150000, 40000},
      // No price row.
      {"250 kind 40 no row", T, input("40", 0), 450000, 0, 40000},
      {"250 kind 30 no row", T, input("30", 0), 0, -450000, 40000},
      {"250 kind 60 no row kept", T, input("60", 0, "10", "10", "", true), 0, -450000, 0},
      // KGI260 member-kind pairs.
      {"260 10 to 20 keeps", C, input("40", 600000, "10", "20"), 450000, 0, 0},
      {"260 60 to 10 keeps", C, input("40", 600000, "60", "10"), 450000, 0, 0},
      {"260 20 to 10 looks up", C, input("40", 600000, "20", "10"), 600000, 150000, 0},
      {"260 10 to 60 looks up", C, input("40", 300000, "10", "60"), 300000, -150000, 0, true},
      {"260 kind 30 negative", C, input("30", 400000, "10", "10"), 400000, -50000, 0, true},
      {"260 kind 30 keeps no pair", C, input("30", 500000, "10", "10"), 500000, 50000, 0},
      {"260 reissue", C, input("20", 600000), 450000, 0, 0},
  };
  for (const PriceCase& c : cases) {
    const PriceResult r = c.screen == T ? PriceTransfer(c.in) : PriceChange(c.in);
    EXPECT_TRUE(r.priced) << c.label;
    EXPECT_EQ(r.newSale, c.newSale) << c.label;
    EXPECT_EQ(r.diff, c.diff) << c.label;
    EXPECT_EQ(r.fee, c.fee) << c.label;
    // The total is worked out from the row and has no column of its own. It may be negative: kind
    // 30 without a price row gives -450,000 + 40,000 = -410,000.
    EXPECT_EQ(r.total(), c.diff + c.fee) << c.label;
    EXPECT_EQ(r.negativeStop, c.negativeStop) << c.label;
  }
  // Keeping the old price shows the old unit price and discount.
  const PriceResult kept = PriceTransfer(input("40", 400000));
  // The unit price shows which ticket was taken: the looked-up one would give 450,000 here.
  EXPECT_EQ(kept.unit, 500000);
  EXPECT_EQ(kept.dc, 50000);
  // The member change shows the discount against the looked-up unit price.
  EXPECT_EQ(PriceChange(input("50", 450000)).dc, 50000);
  EXPECT_FALSE(PriceChange(input("60", 450000)).priced);  // no kind "60" on the change screen
}

// Checks the values derived from the ID number, the counts and the codes without a database. Dates
// are passed in, so the results don't depend on the day the test runs.
TEST(ChangeDerivations, AgeSeriesAndCountsPerScreen) {
  const QDate in2016(2016, 3, 20), in2026(2026, 12, 14);
  struct AgeCase {
    Screen screen;
    // Birth date as yymmdd and the digit that gives century and sex: 0503153 is 15 March 2005,
    // male.
    const char* id;
    const char* season;
    QDate today;
    int age;
    const char* daeso;
  };
  const AgeCase ages[] = {
      {Screen::Transfer, "0503153", "2016", in2016, 11, "2"},
      {Screen::Transfer, "0503153", "2015", in2016, 10, "2"},
      {Screen::Change, "0503153", "2015", in2016, 11, "2"},  // no season adjustment
      {Screen::Transfer, "9912312", "2026", in2026, 27, "1"},
      {Screen::Change, "9912312", "2026", in2026, 27, "1"},
      // The digit after the birth date gives the century on both screens.
      {Screen::Change, "2503154", "2026", in2026, 1, "2"},     // 2025
      {Screen::Transfer, "2503154", "2026", in2026, 1, "2"},   // 2025
      {Screen::Change, "2005153", "2026", in2026, 6, "2"},     // 2020: a child
      {Screen::Change, "2503151", "2026", in2026, 101, "1"},   // 1925
      {Screen::Transfer, "3503151", "2026", in2026, 91, "1"},  // 1935: an adult
      {Screen::Change, "3503151", "2026", in2026, 91, "1"},
      {Screen::Transfer, "8503151", "2025", QDate(2026, 2, 1), 40, "1"},  // the season's year, any century
  };
  // Age is a plain difference of years, birthday or not: 9912312 is 27 on 14 December 2026, before
  // the birthday on the 31st. The transfer screen counts to the season's year, the change screen
  // to today's: for season 2015 seen in 2016, someone born in 2005 is 10 on the first and 11 on
  // the second.
  for (const AgeCase& a : ages) {
    const int age = HolderAge(a.screen, QString::fromLatin1(a.id), QString::fromLatin1(a.season), a.today);
    EXPECT_EQ(age, a.age) << a.id << " " << a.season;
    // Takes the computed age, not the expected one, so a wrong age can fail here too.
    EXPECT_EQ(seasonticket::AgeGroupFor(age).code, QString::fromLatin1(a.daeso)) << a.id;
  }
  EXPECT_EQ(seasonticket::SexFor("0503153")->name, "남자");
  EXPECT_EQ(seasonticket::SexFor("9912312")->name, "여자");

  // The old applicant's count, compared as a number.
  struct CountCase {
    const char* count;
    bool derives, lookup;
  };
  // The values tell a numeric comparison from one by text: as text, "91" sorts after "900" and
  // "1000" before it, yet 91 must not call the lookup and 1000 must. An empty count derives the
  // years just as "1" does.
  for (const CountCase& c : {CountCase{"", true, false}, CountCase{"1", true, false}, CountCase{"10", false, false},
                             CountCase{"91", false, false}, CountCase{"900", false, true}, CountCase{"2", false, false},
                             CountCase{"1000", false, true}}) {
    EXPECT_EQ(CountDerivesYears(QString::fromLatin1(c.count)), c.derives) << c.count;
    EXPECT_EQ(CountCallsCustomerLookup(QString::fromLatin1(c.count)), c.lookup) << c.count;
  }
  // Member kind "50": series 60 on the transfer screen, 61 on the change screen.
  EXPECT_EQ(TicketSeries(Screen::Transfer, "50"), "60");
  EXPECT_EQ(TicketSeries(Screen::Transfer, "51"), "61");
  EXPECT_EQ(TicketSeries(Screen::Change, "50"), "61");
  EXPECT_EQ(TicketSeries(Screen::Change, "40"), "60");
  // The photo: width against the display's height.
  EXPECT_EQ(seasonticket::FitHolderPhotoSize(QSize(300, 400), QSize(136, 162)), QSize(136, 181));
  // Scaled to the full height of 162, the width is 150 * 162 / 400 = 60.75, cut to 60. The 300
  // wide photo above fills the width of 136 instead, and its height of 181 may exceed the
  // display's 162.
  EXPECT_EQ(seasonticket::FitHolderPhotoSize(QSize(150, 400), QSize(136, 162)), QSize(60, 162));
  EXPECT_EQ(Thousands(-10000), "-10,000");
}

// Checks the count of consecutive years against receptions stored for season 2025, the season the
// calls ask for.
TEST(ChangeDerivations, ConsecutiveYearsCappedAtFive) {
  zelu::test::SeasonDataModule fx;
  ZELU_REQUIRE_DATA_MODULE(fx);
  // All three holders share the ID number and telephone, so only the name tells them apart. Both
  // values are stored through the database function, and the search must still find them from the
  // plain ID number.
  const auto add = [&](const char* no, const char* name, const char* years, const char* issue) {
    fx.exec(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, TEL_NO, "
                           "ISSUE_GUBUN, YEAR_CHASU) VALUES ('2025', :NO, 'Y', :NAME, FN_ZA010MS_03('8503151'), "
                           "FN_ZA010MS_03('010-1'), :ISSUE, :YEARS)"),
            {{"NO", no}, {"NAME", name}, {"YEARS", years}, {"ISSUE", issue}});
  };
  add("00001", "넷째해", "4", "10");
  add("00002", "다섯째", "5", "10");
  add("00003", "증정만", "3", "80");
  auto& db = fx.db();
  // Last season's 4 becomes 5 in cnt, while cnt10 stays at the stored 4. A stored 5 remains 5
  // because of the cap, and a name without a reception starts at 1.
  EXPECT_EQ(ConsecutiveYears(db, "넷째해", "8503151", "2025").cnt, "5");
  EXPECT_EQ(ConsecutiveYears(db, "넷째해", "8503151", "2025").cnt10, "4");
  EXPECT_EQ(ConsecutiveYears(db, "다섯째", "8503151", "2025").cnt, "5");
  EXPECT_EQ(ConsecutiveYears(db, "처음", "8503151", "2025").cnt, "1");
  EXPECT_EQ(ConsecutiveYears(db, "증정만", "8503151", "2025").cnt, "1");  // a gift is no purchase
  // With the last flag set, the gift reception counts as well: 3 + 1 = 4.
  EXPECT_EQ(ConsecutiveYears(db, "증정만", "8503151", "2025", true).cnt, "4");
  // A telephone number, when given, must match too: 010-9 differs from the stored 010-1, so the
  // count starts again at 1. The calls above leave it out and match without it.
  EXPECT_EQ(ConsecutiveYears(db, "넷째해", "8503151", "2025", false, QStringLiteral("010-9")).cnt, "1");
  EXPECT_EQ(LiveReceptions(db, "다섯째", "8503151", "2025").count, "1");
  // No reception gives an empty text, not "0".
  EXPECT_EQ(LiveReceptions(db, "처음", "8503151", "2025").count, "");
}

}  // namespace
