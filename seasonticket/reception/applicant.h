#pragma once
#include <QDate>
#include <QString>
#include <optional>

// What the registration screens derive alike from an applicant's identification digits, and
// the fee menu code they look the fee up by.
namespace seasonticket {

// A code and its name, as the screens show them side by side.
struct CodeValue {
  QString code, name;
  bool operator==(const CodeValue&) const = default;
};

// The birth year of a resident number (at least its birth date YYMMDD and the digit after it, a
// hyphen between them allowed): that digit gives the century, 1, 2, 5, 6 the 1900s, 3, 4, 7, 8
// the 2000s, 9 and 0 the 1800s; a text whose year or digit does not read counts as the 1900s.
int BirthYear(const QString& idNo);
// The holder's age in a year, whole number read: the year minus the birth year. Every screen
// that derives an age does it here; they differ only in the year they count to.
int AgeInYear(const QString& idNo, int year);
// The year the transfer screen and the registration of the current season count an age to:
// today's, one less while the screen's season year is not today's (January to June, when the
// season began last year).
int AgeYearOfSeason(const QString& seasonYear, const QDate& today);

// TAgeGroup: "1" 대인 above 12, else "2" 소인.
CodeValue AgeGroupFor(int age);
// The sex digit (the seventh) with "남자" (1, 3, 5) or "여자" (2, 4, 6); nothing for any other.
std::optional<CodeValue> SexFor(const QString& idNo7);

// Ticket kinds "10" with issue "20" or "30", "20" with any other than "20", "30" with any other
// than "30" do not match ("권종과 발권이 다릅니다.").
bool TicketAndIssueDiffer(const QString& rateGubun, const QString& printGubun);

// The fee menu code: member kind + ticket kind + phase + adult/child + years + club flag.
QString FeeMenuCode(const QString& memGubun, const QString& rateGubun, const QString& chasu, const QString& daeso,
                    const QString& years, const QString& clubFlag);

}  // namespace seasonticket
