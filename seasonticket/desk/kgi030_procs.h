#pragma once
#include <QPair>
#include <QVariantMap>

#include "platform/db/storedproc.h"

// The writes of the earlier ledger's receptions (KG020MS) and their issue rows (KG030MS). Each
// runs on the caller's connection inside the caller's transaction and throws
// zelu::db::DbError when a statement fails.

// PR_KGI030_02: one reception row of the correction screen.
//   inputs  ASEASON_YEAR, AACCEPT_NO, AACCEPT_DATE, AMEMBER_NO, AAPPLICANT_NAME, ASEX, AID_NO,
//           ATEL_NO, AEMAIL, AZIP_CODE, AADDRESS1, AADDRESS2, AACCEPT_GUBUN, AISSUE_GUBUN,
//           ARATE_GUBUN, ADAESO_GUBUN, ASEASON_TICKET_AMT, AREMARKS, ASEASON_TICKET_NO, ASEQ_NO,
//           AI_EMP_NO, AU_EMP_NO, AU_IP, AEDITSTATUS (all text, clear values)
//   "2"     ACCEPT_NO = the season's largest plus one (five digits); SEASON_TICKET_NO = series
//           "60" with a member number, "61" without, the season's two-digit year and the
//           series' next six-digit serial of the season; both under the numbering lock of
//           KG020MS, so two desks never share one. The numbers sent are not used. I_EMP_NO is
//           the clerk saving.
//   "1"     the row of (ASEASON_YEAR, AACCEPT_NO) takes the sent fields; its ticket number and
//           deposit stay. No such row is an error.
//   Identification, telephone and e-mail are stored through FN_ZA010MS_03, the addresses
//   through FN_ZA010MS_10; remarks keep their line breaks as CR LF.
void PR_KGI030_02(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// PR_KGI030_05: deletes the reception of a season and ticket number and the ticket's issue row.
//   inputs  ASEASON_YEAR, ASEASON_TICKET_NO, AU_EMP_NO, AU_IP; output AERROR_MSG
//   Refused: an issued ticket (KG030MS.ISSUE_YN "Y"): "이미 발급이 되었습니다." and the
//   number; no reception of that season and number.
void PR_KGI030_05(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// Numbers and inserts one reception of the earlier ledger under the numbering lock of KG020MS,
// as PR_KGI030_02 does for a new row: the season's next reception number and the next ticket
// number of series "60" (with MEMBER_NO) or "61" (without). `values` holds the row's clear
// fields by column name (SEASON_YEAR, SEQ_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, SEX,
// ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, ACCEPT_GUBUN, ISSUE_GUBUN,
// RATE_GUBUN, SEASON_TICKET_AMT, REMARKS; APPLICANT_NAME_ENG and AFRESERVENO when known) and
// EMP_NO, IP, NOW. Returns the reception number and the ticket number.
QPair<QString, QString> InsertEarlierReception(zelu::db::DbConnection& db, QVariantMap values);

void RegisterReceptionProcedures();
