#pragma once
#include <QStringList>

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
//           deposit stay. No such row, or a row that no longer holds the values the caller
//           read of the fields it writes ("RA" + column; personal ones in their stored form),
//           is refused (kChangedSinceRead).
//   An accept date that is no calendar day is refused (ProcRefusal) before anything is written.
//   A reception spends its deposit's money (SEQ_NO): a new row's amount, or a corrected
//   amount's increase, above the deposit's unspent balance is refused naming the balance
//   (DepositDrawRefusal), checked under the deposit's lock (a new row's by InsertEarlierReception,
//   a correction's here: a refusal on "2", an error on "1"). A stored row without a deposit
//   keeps none on "1".
//   Identification, telephone and e-mail are stored through FN_ZA010MS_03, the addresses
//   through FN_ZA010MS_10; remarks keep their line breaks as CR LF.
//   A new row needs its deposit: without ASEQ_NO it is refused (kReceptionWithoutDeposit), and
//   so is a deposit number that names no deposit of the season.
//   The rate kind (ARATE_GUBUN) is a "K0011" code with a name (the contract's rule).
void PR_KGI030_02(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// The refusal of the rate kind `rateGubun` by PR_KGI030_02's rule ("" when it is a "K0011" code
// with a name): the reception screens' row check asks it, so the two never differ.
QString RateKindRefusal(zelu::db::DbConnection& db, const QString& rateGubun);

// The refusal of a new reception without a deposit number; the correction screen says it first.
inline const QString kReceptionWithoutDeposit =
    QStringLiteral("입금순번이 없는 접수는 저장할 수 없습니다. 시즌권 접수는 입금에서 하십시오.");

// PR_KGI030_05: deletes the reception of a season and ticket number and the ticket's issue row.
//   inputs  ASEASON_YEAR, ASEASON_TICKET_NO, AU_EMP_NO, AU_IP; output AERROR_MSG
//   Refused: an issued ticket (KG030MS.ISSUE_YN "Y"): "이미 발급이 되었습니다." and the
//   number; no reception of that season and number; a reception of a negative amount whose
//   deposit's unspent balance would fall below 0 without it. With AACCEPT_NO, the reception of
//   that number that no longer holds the values the caller read ("RA" + column of
//   ReceptionCheckedColumns() and SEASON_TICKET_NO) is refused (kChangedSinceRead).
void PR_KGI030_05(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// The reception's columns a correction or a delete of a listed row compares with what was read.
const QStringList& ReceptionCheckedColumns();

void RegisterReceptionProcedures();
