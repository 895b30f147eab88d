#pragma once
#include <QString>

#include "platform/db/connection.h"
#include "seasonticket/reception/reception.h"

// What a new reception at the desk holds that no clerk decides: its writer reads or derives it
// itself, whatever the caller sends, and refuses a value sent that differs from it.
namespace seasonticket {

// The member kind may stay empty from 12 March to 31 August (today as "YYYYMMDD").
bool MemberKindRequired(const QString& todayText);

// The first code of the fee check the reception lacks, as the fee check names it (the member
// kind only on the days it is required); "" when none is missing.
QString MissingFeeCodeRefusal(const ReceptionRecord& r, const QString& todayText);

// The reception phase (list K0042) whose date window (ITEM1 to ITEM2, "YYYYMMDD") holds `day`,
// the first by code; "" when none does.
QString PhaseOfDay(zelu::db::DbConnection& db, const QString& day);

// The fee menu a desk reception is priced by: its code and the price-list row's amounts (both 0
// when the list has no row of that code and the reception's six items: a free ticket, or nothing
// to sell).
struct DeskPrice {
  QString menuCode;
  qint64 unitAmt = 0, saleAmt = 0;
  bool found = false;
};

// Completes a new desk reception from what is stored, inside the writer's transaction:
// - the season of the business date (a season sent that is another is refused);
// - every picked code a row of its list (reception phase K0042, member kind K0043, ticket kind
//   K0031, change kind K0041, issue kind K0032, free kind K0035 only for
//   the member kinds that have one, area K0053, named/unnamed K0054), the area's name its row's;
// - age, adult/child and sex derived from a seven-digit identification (empty otherwise);
// - the consecutive-purchase count from the holder's receptions of the previous season (the
//   highest plus one, 6 staying 5, 1 without one); a count sent is refused unless it is that
//   count, the count of the receptions in use alone, or 1 (the customer lookup's new customer);
// - the club's name and kind from the club list; the member's name from the member it names
//   (a member number naming none is refused); the installation's buyer number;
// - the holder (name, identification, telephone) and the codes the fee check requires;
// - the price of the fee menu of its six items in the season, under its menuCode (empty: the
//   fee menu code the six items make); a price sent that differs is refused;
// - no group, web application or workplace: a desk reception carries none (refused when sent),
//   and the reception method of the desk ("11").
// Throws zelu::db::ProcRefusal for a refusal.
DeskPrice ReadDeskReceptionFacts(zelu::db::DbConnection& db, ReceptionRecord& r);

}  // namespace seasonticket
