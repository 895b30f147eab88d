/*
 * Moves a ticket's card rows between valid, held and ended through one shared UPDATE: each step's
 * WHERE picks the state it may leave, so a step finding no such row returns 0.
 */
#include "seasonticket/reception/ticketcards.h"

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace ticketcards {

namespace {

// One card statement: SET and WHERE besides the audit, the reason and the ticket number.
int cardUpdate(DbConnection& db, const QString& set, const QString& where, const QString& ticketNo,
               const QString& reason) {
  SqlQuery q(db);
  // Both fragments become SQL text, so pass only fixed strings here and bind values.
  q.prepare(QStringLiteral("UPDATE BB020MS SET %1, REASON = :REASON, I_EMP_NO = :EMP_NO, I_DATE = :NOW, I_IP = :IP "
                           "WHERE MEMBER_NO = :MEMBER_NO AND %2")
                .arg(set, where));
  q.bind("REASON", reason);
  q.bind("EMP_NO", LoginEmpNo);
  q.bind("NOW", zelu::AppClock::now().toString(Qt::ISODate));
  q.bind("IP", LocalIP);
  q.bind("MEMBER_NO", ticketNo);
  q.execOrThrow();
  return q.numRowsAffected();
}

}  // namespace

int EndTicketCards(DbConnection& db, const QString& ticketNo, const QString& reason) {
  // The parentheses keep the OR inside the MEMBER_NO condition; without them, held cards of other
  // tickets would end too.
  return cardUpdate(db, QStringLiteral("USE_YN = 'N', SUSPEND_YN = NULL"),
                    QStringLiteral("(USE_YN = 'Y' OR SUSPEND_YN = 'Y')"), ticketNo, reason);
}

int SuspendTicketCards(DbConnection& db, const QString& ticketNo, const QString& reason) {
  return cardUpdate(db, QStringLiteral("USE_YN = 'N', SUSPEND_YN = 'Y'"), QStringLiteral("USE_YN = 'Y'"), ticketNo,
                    reason);
}

int ResumeTicketCards(DbConnection& db, const QString& ticketNo, const QString& reason) {
  // An ended card also has USE_YN "N", but its SUSPEND_YN was cleared, so it stays ended.
  return cardUpdate(db, QStringLiteral("USE_YN = 'Y', SUSPEND_YN = NULL"), QStringLiteral("SUSPEND_YN = 'Y'"),
                    ticketNo, reason);
}

}  // namespace ticketcards
