#pragma once
#include <QStringList>

#include "platform/db/proccontract.h"
#include "platform/db/storedproc.h"

// PR_KGS178_01: turns paid web applications (KG015MS) into receptions of the current ledger.
//   inputs  PFRESERVENO (one application) or, when empty, every application whose payment date
//           (first 8 characters of RECEIVE_DATE) lies in PACCEPT_DATE_FROM..PACCEPT_DATE_TO,
//           whose FCOMPLETECODE is PFCOMPLETECODE and, when PFCASH is given, whose FCASH is
//           PFCASH; PFMEMBERNAME (not used), PU_EMP_NO, PU_IP. No output.
//   taken   one application: by its number alone; refused (error) when it is cancelled ("C"),
//           already received (webreception::ReceivedSql: a KG220MS row of any season and state
//           carries its number, so also after its reception was changed, transferred or
//           cancelled; or an earlier-ledger deposit carries it) or is paid by a method other
//           than "Bank", "NoBank", "Card".
//           a range: only applications of those three methods; one already received is
//           skipped.
//   locks   the applications' KG015MS rows (PostgreSQL), before it reads which are received:
//           two desks receiving one application at once take it once, the second refused.
//   writes  per application, in reservation-number order, as the desk's registration writes a
//           reception (seasonticket::SaveReception): the next reception number of the season
//           (GetSeasonYear) and the next ticket number of the member kind's series, KG220MS
//           with the application's values (member number: first 10 characters; ID_NO: JUMIN1 +
//           the first digit of JUMIN2, protected; postal code without its hyphen; sex, age group,
//           member kind, ticket kind and reception method as the list computes them; amount
//           FTOTALPRICE; INTERNET_YN "Y"; AFRESERVENO; PICTURE the web photo's stored bytes of
//           KG091MS), the buyer row of BA040MS, and one KG210MS payment row (pay code "110"
//           Bank, "115" NoBank, "120" Card; the amount; INTERNET_YN "Y"; TAX_GUBUN,
//           TAX_PHONE protected, TAX_COM_GUBUN). KG015MS is never written.
//   fails   an application whose ticket kind maps to "99" or without a member kind stops the
//           call with an error naming its number; the caller rolls back, so a range is taken
//           all or nothing.
// Runs inside the caller's transaction; the caller commits. Throws zelu::db::DbError.
void PR_KGS178_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
// What PR_KGS178_01 accepts: its conditions; a range only of paid applications.
extern const zelu::db::ProcContract kKGS178_01;

// An unpaid application ("N" in FCOMPLETECODE) has no money behind it: it is taken only as one
// paid without a bankbook ("NoBank"), the method of the application or the one a call names.
// The refusal, "" when it may be taken. PR_KGS178_01 checks one application with it; the
// screen's processing buttons with the payment filter and the state they show.
QString UnpaidApplicationRefusal(const QString& method, const QString& completeCode);

// The reservation numbers of the range PR_KGS178_01 would take with the same parameters and
// no PFRESERVENO, without those already received, in reservation-number order: the desk's
// batch receives them one by one, each in a transaction of its own (whose receipt checks again).
QStringList PendingWebApplications(zelu::db::DbConnection& db, const zelu::db::ProcParams& params);

