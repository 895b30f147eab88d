#pragma once
#include <QString>

#include "platform/db/connection.h"

// A season ticket's RF cards are its rows in BB020MS under the ticket number. Their state follows
// the ticket's: a valid card ("Y") belongs to a live ticket, which has at most one. These steps run
// inside the caller's transaction; each writes USE_YN, REASON and the I_ audit columns, and throws
// zelu::db::DbError.
namespace ticketcards {

// The ticket's valid card, or the one its suspension holds, ends for good ("N" with the reason).
// Returns the number of cards ended.
int EndTicketCards(zelu::db::DbConnection& db, const QString& ticketNo, const QString& reason);

// Suspension: the ticket's valid card goes out of use, held by the suspension (SUSPEND_YN "Y").
int SuspendTicketCards(zelu::db::DbConnection& db, const QString& ticketNo, const QString& reason);

// Resumption: only the card the suspension holds is valid again.
int ResumeTicketCards(zelu::db::DbConnection& db, const QString& ticketNo, const QString& reason);

// Refusal of code 75 when the ticket has no card in use.
inline const QString kMsgNoCardInUse = QStringLiteral("사용 중인 RF 카드가 없습니다.");

}  // namespace ticketcards
