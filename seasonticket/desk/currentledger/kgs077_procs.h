#pragma once
#include <QString>

#include "platform/db/storedproc.h"

// The desk's writes for web applications (KG015MS, otherwise written by the web site only)
// and for turning a paid application into an earlier-ledger deposit with its reception. Each
// runs on the caller's connection inside the caller's transaction, throws
// zelu::db::DbError when a statement fails and leaves a refusal in AERROR_MSG.

// PR_KGS077_01: the payment state of one application.
//   inputs  ACHECK ("1" marks it paid: FCOMPLETECODE "Y"; "2" marks it unpaid: "N"),
//           SEASON_TICKET_NO (the application's FRESERVENO), AU_EMP_NO, AU_IP
//   Refused: another ACHECK; no application of that number; one cancelled by the web site
//   ("C"); one whose stored state is not the one ACHECK changes ("1" needs "N", "2" needs "Y":
//   kChangedSinceRead); "2" of an application a ledger deposit already carries (KG010MS
//   AFRESERVENO) or the current ledger received (KG220MS AFRESERVENO). The state is read under
//   the row's lock.
void PR_KGS077_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// PR_KGS077_02: the bank transfer's date and payer of one application.
//   inputs  AACCEPTNO (FRESERVENO), ADATE (RECEIVE_DATE, "YYYYMMDD"), ANAME (RECEIVE_NAME),
//           AU_EMP_NO, AU_IP; empty values clear the column
//   Refused: a date that is no calendar day; no application of that number; with RADATE and
//   RANAME (the values the caller read), an application that no longer holds them.
void PR_KGS077_02(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// PR_KGI010_90: one web application as a deposit of the earlier ledger and its reception.
//   The clerk picks the application (AAFRESERVENO); the writer reads everything else from it
//   under its lock and stores that, converted as KGS078's list converts it (webapplication.h):
//   the day (FRESERVEDATE, the deposit's and the reception's), payer and applicant
//   (FMEMBERNAME), English name, member number (FMEMBERNO's first ten), identification in
//   clear and the sex of its seventh digit, telephone, e-mail, postal code as digits, address,
//   reception method, issue kind, adult or child, ticket kind, and the price (FTOTALPRICE) in
//   the part of its method (FCASH) and as the reception's amount. A value sent for any of them
//   that differs is refused (the contract's facts and the amounts); one sent empty is read.
//   The season is the installation's (EarlierLedgerSeason), the pay code "110", the cancelled
//   part 0 (another sent is refused); the bill number and both remarks are stored empty and
//   AADDRESS1 as one blank, whatever is sent.
//   audit             AI_EMP_NO, AI_IP (AU_EMP_NO, AU_IP when empty), AU_EMP_NO, AU_IP
//   accepted, unused  AEDITSTATUS, ATICKET_PUB_DATE, AMEMBERNO, AFCHASU, AD_NAME
//   Rows: KG010MS (SEQ_NO = the season's largest plus one under the numbering lock of
//   KG010MS, AFRESERVENO = the application) and KG020MS (through InsertEarlierReception,
//   SEQ_NO = the deposit's number). Outputs ASEQ_NO, AACCEPT_NO, ASEASON_TICKET_NO.
//   Refused, nothing written: no application AAFRESERVENO, or one not paid (FCOMPLETECODE
//   other than "Y", read under the row's lock; a cancelled one names the web site's cancel);
//   a deposit of the season already carries the application's number (checked under the
//   lock, so two desks never both write one), the current ledger received it (a KG220MS row
//   carries its number: one payment, one ledger), its price is 0, its day is closed, its name
//   is empty, its method is other than "Bank" or "Card" (webreception::WebDepositMethodRefusal),
//   or its ticket kind converts to no one-character rate kind ("11", "12", "99").
//   Every refusal comes before the first write.
void PR_KGI010_90(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

void RegisterWebLedgerProcedures();
