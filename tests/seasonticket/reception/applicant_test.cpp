// The age every desk screen derives from a resident number: the digit after the birth date gives
// the century, whatever the first digit.
#include <gtest/gtest.h>

#include "seasonticket/reception/applicant.h"

using seasonticket::AgeInYear;
using seasonticket::AgeYearOfSeason;
using seasonticket::BirthYear;

namespace {

TEST(HolderAge, TheDigitAfterTheBirthDateGivesTheCentury) {
  const struct {
    const char* idNo;
    int birthYear;
  } cases[] = {
      {"2005151", 1920}, {"2005152", 1920}, {"2005155", 1920}, {"2005156", 1920},  // 1900s
      {"2005153", 2020}, {"2005154", 2020}, {"2005157", 2020}, {"2005158", 2020},  // 2000s
      {"2005159", 1820}, {"2005150", 1820},                                        // 1800s
      {"3503151", 1935}, {"0503153", 2005}, {"9912312", 1999}, {"0101011", 1901},
      {"2005153123456", 2020},  // the whole number
      {"200515-3", 2020},       // written with its hyphen
      {"250315", 1925},         // no century digit: the 1900s
      {"", 1900},
  };
  for (const auto& c : cases) EXPECT_EQ(BirthYear(QString::fromLatin1(c.idNo)), c.birthYear) << c.idNo;

  EXPECT_EQ(AgeInYear("2005153", 2026), 6);
  EXPECT_EQ(AgeInYear("2503151", 2026), 101);
  EXPECT_EQ(AgeInYear("3503151", 2026), 91);
  EXPECT_EQ(AgeInYear("1401013", 2026), 12);
}

TEST(HolderAge, TheSeasonsYearWhileItRunsIntoTheNextCalendarYear) {
  EXPECT_EQ(AgeYearOfSeason("2026", QDate(2026, 12, 14)), 2026);
  EXPECT_EQ(AgeYearOfSeason("2026", QDate(2027, 2, 1)), 2026);
  EXPECT_EQ(AgeYearOfSeason("2027", QDate(2027, 11, 1)), 2027);
}

}  // namespace
