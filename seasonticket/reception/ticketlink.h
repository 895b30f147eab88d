#pragma once
#include <QString>

#include "platform/db/connection.h"
#include "platform/db/rowlocks.h"

// Main-ticket links (KG220PR): a season ticket linked to the main ticket of its holder's
// package. Every function runs on the caller's connection inside the caller's transaction and
// throws zelu::db::DbError; a link counts while today is not later than its USE_DATE_TO.
namespace seasonticket {

// The ticket's valid link: its main ticket and holder. Empty ticketNo: false, outputs untouched.
bool GetMainSeasonTicket(zelu::db::DbConnection& db, const QString& ticketNo, QString& mainTicketNo,
                         QString& mainApplicantName);
// Like GetMainSeasonTicket, also for a ticket that is itself the main ticket of a valid link.
bool FindMainSeasonTicket(zelu::db::DbConnection& db, const QString& ticketNo, QString& mainTicketNo);
// Removes the ticket's valid link; true only when a row was removed.
bool DeleteSeasonTicketLink(zelu::db::DbConnection& db, const QString& ticketNo);
// Updates the rows of the ticket valid today when it has a valid link (expired ones keep their
// history), else inserts one that ends on the
// USE_DATE_TO of the reference member ([CONFIG] LINK_MEMBER_NO of ZELU_K.ini); without that
// member it is refused (zelu::db::ProcRefusal) rather than linking for ever. Its first check is
// its contract (an empty ticketNo is refused); then it takes TicketLinkLocks, so that a second
// caller linking the same ticket waits and updates the link the first stored. The ticket must be
// a live reception of the premium phase (70), and the main ticket one other than the ticket, as
// the lookup offers them.
bool SaveSeasonTicketLink(zelu::db::DbConnection& db, const QString& ticketNo, const QString& mainTicketNo,
                          const QString& mainApplicantName);

// What the link writer locks (zelu::db::LockInOrder): the linked ticket's reception rows, then
// its links.
zelu::db::SaveLocks TicketLinkLocks(const QString& ticketNo);

// Registers SaveSeasonTicketLink with its contract (zelu::db::WriterRegistry).
void RegisterTicketLinkWriter();

}  // namespace seasonticket
