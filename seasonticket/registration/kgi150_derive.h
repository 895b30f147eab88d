#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/connection.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/receptionderive.h"

// What the new-registration screen derives from an applicant: age, adult or child, sex, the
// youth member kind, the consecutive-purchase count and club membership from the previous
// season, the resort membership and the current season's duplicates; and the code defaults
// that follow a picked member kind, ticket kind or search date. Counts and codes read from
// queries stay text and are compared as text ("10" is below "2").
namespace kgi150 {

// Shared with the other registration screens.
using seasonticket::AgeGroupFor;
using seasonticket::CodeValue;
using seasonticket::FeeMenuCode;
using seasonticket::SexFor;
using seasonticket::TicketAndIssueDiffer;

// True when code is one of the codes of list; an empty code is in no list.
bool InCodeList(const QString& code, const QStringList& list);

// Member kinds whose tickets are free of charge: the free kind can be picked for them.
inline const QStringList kFreeKindMemberKinds = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("90"),
                                                  QStringLiteral("42"), QStringLiteral("92")};

// ---- identification number: seven digits, the birth date YYMMDD and the sex digit

// The youth rule: member kind "88" 청소년 for an age (the age label's text; 25 when it is no
// whole number) from 13 to 24, otherwise an empty member kind. Nothing (leave the member
// kind) when the member number starts with "00".
std::optional<CodeValue> YouthMemberKind(const QString& ageText, const QString& memberNo);

// ---- previous season: receptions of the same name and birth digits

struct Applicant {
  QString name;   // edtAcceptName
  QString idNo7;  // medIDNo
};

// The count of the first previous-season reception group (issue kind other than "80", in use
// or suspended); empty when there is none.
QString PreviousSeasonCount(zelu::db::DbConnection& db, const Applicant& a, const QString& prevSeason);

// What the identification field does with that count.
enum class PreviousSeasonStep {
  CustomerLookup,  // 2 or more: the customer lookup decides between query D and C
  QueryA,          // 1: query A (no grid rows), then club step A
  QueryB,          // empty: query B (no grid rows), then club step B
  Nothing,         // 0 (counts compare as numbers: 10 is above 2)
};
PreviousSeasonStep StepForPreviousCount(const QString& count);

// The consecutive-purchase queries. A counts the previous count over receptions in use or
// suspended; B, C and D over receptions in use; C and D add the club columns.
enum class PurchaseQuery { A, B, C, D };
struct PurchaseHistory {
  QString cnt;     // previous highest count + 1, 6 becomes 5; 1 without a previous reception
  QString cnt10;   // the previous count
  QString useYn;   // the previous reception's use flag
  QString clubName, clubCount, clubKind;  // M_JOB, M_CNT, M_GUBUN (queries C and D)
};
PurchaseHistory ConsecutivePurchase(zelu::db::DbConnection& db, const Applicant& a, const QString& prevSeason,
                                    PurchaseQuery query);

// The fields filled from a consecutive-purchase query.
struct PurchaseFields {
  QString menuItem6;  // wlbMenu_Item6: count + "년"
  QString yearCnt1;   // edt_YearCnt1
  QString yearCnt10;  // edt_YearCnt10: the previous count when above "0", else "0"
  QString useYn;      // edt_Use_YN
};
PurchaseFields PurchaseFieldsFor(const PurchaseHistory& h);

// ---- club membership (TMEMMEM)

struct ClubRow {
  QString count;  // members of that name and birth digits
  QString name;   // M_JOB of the first one
  QString kind;   // M_GUBUN of the first one
};
ClubRow ReadClub(zelu::db::DbConnection& db, const Applicant& a);

struct ClubFields {
  QString name;  // wlbMenu_Item7
  QString flag;  // edt_MjobDC1
  QString kind;  // edt_MjobGubun
  bool operator==(const ClubFields&) const = default;
};
enum class ClubStep { A, B };
// Count 0: empty club with flag "0"; at or above 1 (both steps, compared as numbers): flag "1";
// no count leaves the fields (nothing).
std::optional<ClubFields> ClubFieldsFor(const ClubRow& club, ClubStep step);

// ---- leaving the identification field

// Member kind and count of the first previous-season group of receptions in use.
struct PreviousMemberKind {
  QString kind, count;
};
PreviousMemberKind PreviousSeasonMemberKind(zelu::db::DbConnection& db, const Applicant& a, const QString& prevSeason);

using reception::Membership;
inline Membership ResortMembership(zelu::db::DbConnection& db, const Applicant& a, const QString& today) {
  return reception::ResortMembership(db, a.name, a.idNo7, today);
}

// Count of the current season's receptions in use of that name and birth digits (issue kind
// other than "80"); empty when there is none.
QString CurrentSeasonDuplicates(zelu::db::DbConnection& db, const Applicant& a, const QString& season);

// ---- member number

// The resort member behind a member number, as the member number's change fills it.
struct MemberFill {
  bool refused = false;  // the member already holds a received ticket of the current season
  QString idNo, mobileTel, email, homePost, address1, address2;
};
// exceptAcceptNo: the reception being shown, whose own member number is no refusal.
MemberFill MemberForNumber(zelu::db::DbConnection& db, const QString& memberNo, const QString& season,
                           const QString& exceptAcceptNo);

// ---- code defaults

// After the member-kind picker (picked or not), on the member kind in the field. Ticket kind,
// issue kind and free kind are always set (an empty code empties the field); the others only
// when they hold a value.
struct MemberKindDefaults {
  QString rateGubun, printGubun, freeGubun;
  bool freeKindEnabled = false;
  std::optional<QString> acceptGubun, areaGubun, signGubun;
};
MemberKindDefaults DefaultsForMemberKind(const QString& memberKind);

// After the ticket-kind picker: the issue kind to set ("10", "20", "30" the same code), or the
// issue-kind picker to open ("40", "50").
struct TicketKindFollowUp {
  std::optional<QString> printGubun;
  bool openIssuePicker = false;
};
TicketKindFollowUp FollowUpForTicketKind(const QString& rateGubun);
// Ticket kind "40" is for first-time buyers only: refused while the count is not "1".
bool CompanyTicketRefused(const QString& rateGubun, const QString& yearCnt1);

// The search's date rules by today's "YYYYMMDD": late season ("0127" to "0312"), spring
// ("0313" to "0331"), or neither.
enum class SearchSeasonPart { Regular, Late, Spring };
SearchSeasonPart SeasonPartFor(const QString& todayText);

// A name of at least 4 CP949 bytes (two Hangul syllables) shows the found reception; a shorter
// one starts a new registration.
bool NameShowsFoundReception(const QString& name);

}  // namespace kgi150
