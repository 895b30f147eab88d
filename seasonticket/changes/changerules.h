#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/connection.h"

// What the transfer (KGI250) and change (KGI260) screens compute without their widgets: the
// new holder's age, the pricing of a change, the ticket series, and the previous-season
// lookups of the new holder. Counts and codes read from queries stay text and are compared
// as text, as the screens always did ("91" sorts above "900").
namespace changerules {

// The two screens' differing rules.
enum class Screen { Transfer, Change };

// Age of an ID's first seven characters (YYMMDD and the digit that gives the century), counted
// to today's year on the change screen and, on the transfer screen, to the year before while
// the season year is not today's.
int HolderAge(Screen screen, const QString& idNo7, const QString& seasonYear, const QDate& today);

// Live receptions of the old applicant this season: 1 or none derive the new holder's
// consecutive years; 900 or more (compared as numbers) the customer lookup decides.
bool CountDerivesYears(const QString& count);
bool CountCallsCustomerLookup(const QString& count);

// Ticket series of the new member kind: on the transfer screen "61" above "50" as text, on
// the change screen from "50" up.
QString TicketSeries(Screen screen, const QString& memberKind);

// Whether a change kind gives the ticket to another holder: "40" on the transfer screen, "40" and
// "50" on the change screen. Such a new reception carries only what was entered for the new
// holder, never the replaced holder's photo, sex, age or contact data.
bool NewHolderKind(Screen screen, const QString& kind);

// "0," formatting: thousands separated, minus sign kept.
QString Thousands(qint64 amount);

// ---- pricing ("요금정보")

struct PriceInput {
  QString kind;           // edtApplyGubun
  qint64 oldUnit = 0;     // edt_UnitAmt1
  qint64 oldDc = 0;       // edt_DCAmt1
  qint64 oldSale = 0;     // edt_SaleAmt1 (S_old)
  qint64 lookedUnit = 0;  // UNIT_AMT of the price row, 0 without one
  qint64 lookedSale = 0;  // SALE_AMT of the price row (S_new), 0 without one
  QString oldMemGubun;    // transfer: grid column 13; change: edtGuestGubun0
  QString newMemGubun;    // edtGuestGubun
  QString sameMemGubun;   // transfer: ITEM4 of the new member kind in K0043
  bool oldTicketKept = false;  // chk_OldTicketYN
};
struct PriceResult {
  bool priced = false;       // false: the kind computes nothing
  qint64 unit = 0;           // lbl_ChangeUintAmt
  std::optional<qint64> dc;  // lbl_ChangeDcAmt; nothing: left as it was
  qint64 newSale = 0;        // edt_ChangeSaleAmt
  qint64 diff = 0;           // edt_SubAmt
  qint64 fee = 0;            // edt_FeeAmt
  qint64 total() const { return diff + fee; }
  // Change screen, kinds "40" and "30": a negative difference stops after the totals.
  bool negativeStop = false;
};
// The transfer screen's fee for kinds other than "20" while the old ticket stays in use.
inline constexpr qint64 kTransferFee = 40000;
PriceResult PriceTransfer(const PriceInput& in);
PriceResult PriceChange(const PriceInput& in);

// The fee menu row (KM010MS) of the new ticket as "요금정보" reads it: by season and the six items;
// on the change screen also by the place "5057" and the menu code, which may carry another member
// kind than the first item. Not found: 0 and 0.
struct MenuKey {
  QString seasonYear = {}, memGubun = {}, rateGubun = {}, chasu = {}, daeso = {}, years = {}, club = {};
  QString menuCode = {};  // change screen
};
struct MenuRow {
  qint64 unit = 0, sale = 0;
  QString sameMemGubun;  // ITEM4 of the member kind in K0043, with a row
};
MenuRow LookUpMenu(zelu::db::DbConnection& db, Screen screen, const MenuKey& key);

// ---- the new holder in the previous season

// The new holder's consecutive years from a season's live receptions: CNT the highest count
// plus one, 6 held at 5, 1 without a reception; CNT10 the count itself. tel, when given,
// narrows CNT to receptions of that telephone (change screen). Issue kind "80" (gifts) is left
// out unless withGifts.
struct HolderYears {
  QString cnt, cnt10;
};
HolderYears ConsecutiveYears(zelu::db::DbConnection& db, const QString& name, const QString& idNo7,
                             const QString& season, bool withGifts = false,
                             const std::optional<QString>& tel = std::nullopt);

// The holder's live receptions of a season (issue kind other than "80"): their count as text
// (empty without one) and the member kind of the first.
struct SeasonReceptions {
  QString count, memGubun;
};
SeasonReceptions LiveReceptions(zelu::db::DbConnection& db, const QString& name, const QString& idNo7,
                                const QString& season);

// The new holder's club in the club members' list, by name and the identification's first 7
// characters: the highest club job ("" without one) and the rows found, as text.
struct HolderClub {
  QString job, count;
};
HolderClub ClubOf(zelu::db::DbConnection& db, const QString& name, const QString& idNo7);


// Rows of a season with that original reception and one of the change kinds, as text.
int ChangeCount(zelu::db::DbConnection& db, const QString& season, const QString& orgAcceptNo,
                const QStringList& kinds);

}  // namespace changerules
