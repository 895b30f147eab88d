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
//   deposit inputs    ASEASON_YEAR, AIPGUM_DATE, APAY_CODE (stored "110" when sent empty),
//                     AIPGUM_NAME, ABILL_NO, AIPGUM_AMT, AIPGUM_AMT_BANK, AIPGUM_AMT_CARD,
//                     ACANCEL_AMT, AREFERENCE, AAFRESERVENO
//   reception inputs  AACCEPT_DATE (the deposit date when empty, so the reception shows in
//                     the date lists), AMEMBER_NO, AAPPLICANT_NAME, AAPPLICANT_NAME_ENG, ASEX,
//                     AID_NO, ATEL_NO, AEMAIL, AZIP_CODE, AADDRESS1, AADDRESS2, AACCEPT_GUBUN,
//                     AISSUE_GUBUN, ADAESO_GUBUN, ARATE_GUBUN, ASEASON_TICKET_AMT, AREMARKS
//   audit             AI_EMP_NO, AI_IP, AU_EMP_NO, AU_IP
//   accepted, unused  AEDITSTATUS, ATICKET_PUB_DATE (the issue row is written when the ticket
//                     is issued), AMEMBERNO (same as AMEMBER_NO), AFCHASU, AD_NAME (the
//                     earlier ledger keeps no purchase-year or club column)
//   Rows: KG010MS (SEQ_NO = the season's largest plus one under the numbering lock of
//   KG010MS, AFRESERVENO = the application) and KG020MS (numbered as PR_KGI030_02 numbers a
//   new reception, SEQ_NO = the deposit's number, AFRESERVENO, identification, telephone and
//   e-mail through FN_ZA010MS_03, addresses through FN_ZA010MS_10). Outputs ASEQ_NO,
//   AACCEPT_NO, ASEASON_TICKET_NO.
//   Refused, nothing written: no application AAFRESERVENO, or one not paid (FCOMPLETECODE
//   other than "Y", read under the row's lock; a cancelled one names the web site's cancel);
//   a deposit of the season already carries the application's
//   number (checked under the lock, so two desks never both write one), the current ledger
//   received it (a KG220MS row carries its number: one payment, one ledger), or the three
//   amounts add up to 0 (it would read as a cancelled deposit); a method other than "Bank" or
//   "Card" (FCASH, webreception::WebDepositMethodRefusal); amounts other than the application's price
//   (FTOTALPRICE, read under the row's lock): the part of its method and ASEASON_TICKET_AMT
//   hold the price, the other parts 0; a reception amount above the deposit's balance (the
//   three amounts with ACANCEL_AMT added; DepositDrawRefusal). Every refusal comes before the
//   first write.
void PR_KGI010_90(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

void RegisterWebLedgerProcedures();
