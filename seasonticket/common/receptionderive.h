#pragma once
#include <QString>

#include "platform/db/connection.h"

// What the registration/modification and hand-out screens read and derive besides the row itself.
namespace reception {

// Age in the season: the season year minus the birth year, where a first digit "0" to "2"
// means the 2000s (YY counted from the season's last two digits) and any other the 1900s.
int SeasonAge(const QString& idNo, const QString& seasonYear);

// The previous season's consecutive purchase and the club of an identification text, one
// value per season even when several receptions share the identification.
struct PurchaseHistory {
  QString cnt;        // the highest previous count + 1; 6 stays 5; 1 without a reception
  QString cnt10;      // the previous count
  QString useYn;      // the previous season's use flag
  QString clubName;   // M_JOB
  QString clubCount;  // rows of TMEMMEM for the identification
};
PurchaseHistory ConsecutivePurchase(zelu::db::DbConnection& db, const QString& idNo, const QString& prevSeason);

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
