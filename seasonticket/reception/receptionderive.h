#pragma once
#include <QString>

#include "platform/db/connection.h"

// What the registration/modification and hand-out screens read and derive besides the row itself.
namespace reception {

// The master table of a registration screen: the receptions, or the long-term staff tickets.
enum class MasterTable { Receptions /* KG220MS */, StaffTickets /* KG320MS */ };

// The consecutive purchase and the club of an identification text.
struct PurchaseHistory {
  QString cnt;        // the count the fee menu code takes
  QString cnt10;      // the count of the season's reception
  QString useYn;      // its use flag ("Y" when there is one)
  QString clubName;   // M_JOB
  QString clubCount;  // rows of TMEMMEM for the identification
};
// From the master table's receptions in use of the given season: the highest count + 1, where
// 6 stays 5, and 1 without a reception; one value per season even when several receptions
// share the identification (the highest).
PurchaseHistory ConsecutivePurchase(zelu::db::DbConnection& db, MasterTable table, const QString& idNo,
                                    const QString& season);
// From the purchase view BB020VE: its largest count as it is, 0 without a row.
PurchaseHistory ViewedPurchase(zelu::db::DbConnection& db, const QString& idNo);

// The club members' list (TMEMMEM) for a name and the identification's first 7 characters: the
// rows found as text ("0" without one), the highest club job, and the job and club kind of the
// first row by job and kind. The one lookup of a holder's club for the desks and the changes.
struct ClubMembership {
  QString count;
  QString highestJob;
  QString firstJob, firstKind;
  bool found() const { return count.toLongLong() > 0; }
};
ClubMembership ReadClubMembership(zelu::db::DbConnection& db, const QString& name, const QString& idNo7);

// The parts of a fee menu code, in their order.
struct FeeMenu {
  QString memGubun, rateGubun, chasu, daeso, years, clubFlag;
  QString code() const;  // the six texts joined
};
// The price-list row of a fee menu at the season-ticket place "5057" in a season: list price
// and sale price, whole won; both 0 without a row.
struct FeeAmounts {
  qint64 unitAmt = 0, saleAmt = 0;
  bool found = false;
};
FeeAmounts LookUpFee(zelu::db::DbConnection& db, const FeeMenu& menu, const QString& seasonYear);

// True when some reception number of the season has exactly one master row for the
// identification, whatever its state: a reception closed or cancelled (two rows or more) does
// not count.
bool HasSingleRowReception(zelu::db::DbConnection& db, MasterTable table, const QString& season,
                           const QString& idNo);

// The cash receipt of a reception: its approvals minus its cancels at the season-ticket place
// within the season's sale window (K0040); found only while approvals outnumber cancels.
struct CashReceiptApproval {
  bool found = false;
  QString agreeDate, agreeNo, agreeYn;
  qint64 agreeAmt = 0;
};
CashReceiptApproval ReadCashReceiptApproval(zelu::db::DbConnection& db, const QString& seasonYear,
                                            const QString& acceptNo);

// Whole won of an amount cell (an integer column); 0 when empty.
qint64 AmountOf(const QString& text);

// A valid resort membership (BA020MS whose contract runs until today or later, or another
// member of BB010MS valid today whose number does not begin with "00") of that name and birth
// digits: the first row's count and cancel date.
struct Membership {
  QString count, cancelDate;
};
Membership ResortMembership(zelu::db::DbConnection& db, const QString& name, const QString& idNo7,
                            const QString& today);

}  // namespace reception
