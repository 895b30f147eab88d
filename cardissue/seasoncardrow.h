#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

#include "cardissue/cardjob.h"
#include "platform/db/rowlocks.h"

namespace zelu::db {
class DbConnection;
}

// A season ticket's card as its stored reception row makes it, and the check that the row a
// desk was shown is still the row it will print: what the season-ticket card screen and its
// record step (PR_KGS196_01) read inside the transaction that records the card.
namespace cardissue {

// The values a season-ticket card is made of, as the card list shows them.
struct SeasonCardValues {
  QString seasonYear, acceptNo, ticketNo;
  QString name, issueGubun, issueName, rateName, chasu, notice3, memberFlag, adultFlag;
  QString rfNumber;  // the card the ticket holds, empty for none
  bool operator==(const SeasonCardValues&) const = default;
};

// The reception's current row (live, else suspended, else transferred, else any).
struct StoredSeasonCard {
  SeasonCardValues values;
  QString useYn;
  QByteArray photo;
};

// Reads reception acceptNo of the season; false when it has no row.
bool ReadSeasonCard(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo, StoredSeasonCard* card);

// What the card's record locks, before it reads: the ticket's reception rows and the registry
// it numbers its row in.
zelu::db::SaveLocks SeasonCardLocks(const QString& ticketNo);

// Why the card of the row shown may not be printed now (inside the transaction, after the
// locks): the reception is no longer the ticket's live holder (suspended, cancelled, replaced by
// a transfer), the row's values or its card changed since shown, or the photo shown (a digest,
// empty when no photo was shown) is not the stored one. Empty when it may.
QString SeasonCardChangedSinceShown(zelu::db::DbConnection& db, const SeasonCardValues& shown, const QString& shownPhoto,
                                    const StoredSeasonCard* stored);

// The act that prints the card of the row a desk was shown, as every desk runs it: the ticket's
// locks; the stored row read and held against the one shown (SeasonCardChangedSinceShown), then
// `prepare` makes the card of the stored row ("" to print, else why not); `print` prints it; the
// record step PR_KGS196_01 names the row shown and the card it held.
StoredCardAct SeasonCardAct(const SeasonCardValues& shown, const QString& shownPhoto,
                            std::function<QString(zelu::db::DbConnection& db, const StoredSeasonCard& stored)> prepare,
                            std::function<QString()> print);

// A photo's digest, as a desk remembers the photo it was shown; empty for no photo.
QString PhotoDigest(const QByteArray& jpeg);

// The season's first and last day on the card's chip: 16 October of the season year to
// 30 April after it, whatever day the card is printed.
QString SeasonFirstDay(const QString& seasonYear);
QString SeasonLastDay(const QString& seasonYear);

}  // namespace cardissue
