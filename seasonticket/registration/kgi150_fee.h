#pragma once
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

// The fee of a registration: the six items of its menu code, its price row in KM010MS, and
// the member kinds whose tickets are free.
namespace kgi150 {

// Member kinds whose tickets are free ("무료등록" instead of "입금등록").
inline const QStringList kFreeTicketMemberKinds = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("90"),
                                                   QStringLiteral("34"), QStringLiteral("64")};
// True for exactly one of those codes; an empty member kind is not free.
bool IsFreeTicketMemberKind(const QString& memberKind);

// The consecutive-purchase item of the menu code: a count above "5" in text order becomes
// "5" ("6" does, "10" stays "10").
QString FeeYearsItem(const QString& yearCount);

// The member kind may stay empty from 12 March to 31 August (today as "YYYYMMDD").
bool MemberKindRequired(const QString& todayText);

// The price of a fee menu code in the season: list price and price after discount, 0 and 0
// without a row.
struct FeeItems {
  QString memGubun, rateGubun, chasu, daeso, years, clubFlag;
  QString menuCode() const;
};
struct FeePrice {
  qint64 unitAmt = 0, saleAmt = 0;
  bool found = false;
  qint64 discount() const { return unitAmt - saleAmt; }
};
FeePrice ReadFeePrice(zelu::db::DbConnection& db, const QString& seasonYear, const FeeItems& items);

// True when the season already holds a reception of that applicant name and seven
// identification digits that its holder still holds (live or suspended).
bool HolderReceivedThisSeason(zelu::db::DbConnection& db, const QString& seasonYear, const QString& applicantName,
                              const QString& idNo7);

}  // namespace kgi150
