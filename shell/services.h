#pragma once
#include <QString>
#include <QStringList>
#include <array>

class QLabel;

// Shared screen services: season year, date checks, code-to-name lookups, card-number
// masking, and the report openers that hand values to the screen they open through the main
// window's parameter fields. The lookups run on the data module's scratch queries (frmZZD000).

inline const std::array<QString, 7> EnglishWeekdayNames = {
    QStringLiteral("SUNDAY"),   QStringLiteral("MONDAY"), QStringLiteral("TUESDAY"), QStringLiteral("WEDNESDAY"),
    QStringLiteral("THURSDAY"), QStringLiteral("FRIDAY"), QStringLiteral("SATURDAY")};

// Season and dates. The season year of a date is the year of the day 180 days before it.
QString GetSeasonYear();
QString GetPrevSeasonYear();  // the season before GetSeasonYear, on every day of the year
// What the clerk reads when a typed text is no whole number or no calendar day (the text of
// the error a handler shows).
QString NotANumberText(const QString& typed);
QString NotADateText(const QString& typed);
// "YYYYMMDD" moved by days; empty stays empty. Throws std::invalid_argument (NotADateText) for
// a text that is no date.
QString AddDaysToDateText(const QString& dateText, int days);
QString GetEnglishWeekdayName(const QString& dateText);
// Blanks removed, then exactly "YYYYMMDD" of a real calendar day (years 1 to 9999).
bool CheckDateText(const QString& text);
// Whether the text is a date the database would take as "YYYYMMDD"; checked here, the same on
// every backend.
bool IsOracleDate(const QString& text);
// The season's last report date (ITEM4 of common code E0004 under the two-digit year of today
// minus 11 months), never later than today; empty without such a row; today when it cannot
// be read.
QString GetSeasonDateToMax();
bool IsYes(const QString& value);

// Code-to-name lookups: empty for a blank key, when nothing is found, or on a database error.
QString GetCommonCodeName(const QString& head, const QString& detail);
QString GetUpjangName(const QString& upjangCode);
QString GetDongShortName(const QString& dongGubun);
QString GetMemberName(const QString& memberNo);
QString GetEmployeeName(const QString& empNo);
QString GetGroupName(const QString& groupNo);
QString GetZipAddress(const QString& zipCode);  // only for a code of exactly 6 characters

// True when the closing-state table has a row for the date (its CLOSE_YN is not looked at).
// Throws zelu::db::DbError.
bool IsDayClosed(const QString& saleDate);
// Runs the caller's SQL with :param := param and shows the column "name" of the first row in
// the label. Throws zelu::db::DbError.
void LookupNameToLabel(QLabel* target, const QString& sql, const QString& param);

// A card, identification, telephone or business number as paper and lists show it: 16 digits
// "1234-5678-XXXX-3456", 15 and 14 digits "1234-XXXXXX-" + the tail from the 11th, a 13-digit
// personal number "850101-1XXXXXX" (birth date and sex digit); any other text of eight digits
// or more keeps its first three and last four digits and its other characters, the digits
// between become "X" ("010XXXX5678"); shorter texts (a birth date and sex digit, a code) as
// they are.
QString MaskCardNo(const QString& cardNo);

// A card number beside another side's number (the network keeps only the first six and last
// four digits): only those digits stay, the others "X", written as MaskCardNo writes it, so a
// number read in full and the same number masked by the network read alike
// ("9410-85XX-XXXX-2233"). A text that is no card number (letters, fewer than 13 digits) goes
// to MaskCardNo as it is.
QString MaskCardNoSixFour(const QString& cardNo);

// Lookup popups (modal, no owner). On OK the chosen row's fields go to the outputs and the
// answer is true; otherwise false and the outputs stay as they were.
bool ShowCommonCodeHelp(const QString& head, QString& detail, QString& detailName);
// Seeded with upjangName as the name filter.
bool ShowUpjangHelp(QString& upjangCode, QString& upjangName);
// Seeded with address3 as the road-name search text.
bool ShowAddressHelp(const QString& address3, QString& zipCode, QString& address);
// Seeded with key as the member-name filter (no search runs until the user asks). On OK key
// becomes the member number, with the member's name and grade name.
bool ShowMemberNameHelp(QString& key, QString& memberName, QString& gradeName);
// The rows of the caller's SQL (first row: column titles; :aParam is the search text inside
// '%', :param stays empty). On OK code := the first cell of the chosen row and name := the
// second, and True; a cancel decides nothing: False, both left as they were.
bool ShowBasicHelp(const QString& caption, const QString& sql, QString& code, QString& name);

// Report screens opened with values: the values go to the main window's parameter fields
// (TfrmK0Main::KES080SaleDate, ...), an open tab of the program is closed (with its "창(&W)"
// item) and its menu item is clicked, so a fresh screen reads them when shown. Nothing happens when a text is empty or the program
// is not in the user's menu.
void OpenProgramKES080(const QString& saleDate, const QString& guestType);
// KES090 shows the month `mode` months before the month of `saleDate` (a balance list's
// searched date; empty: yesterday), or up to that date for mode 0.
void OpenProgramKES090(int mode, const QString& searchWord, const QString& kind, const QString& saleDate = {});
