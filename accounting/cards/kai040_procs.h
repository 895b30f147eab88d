#pragma once
#include "platform/db/storedproc.h"

// PR_KAI040_01: one name, two parameter sets, told apart by the parameters present.
//
// Deposit set (card receivable deposits, ACOMMISSION present): ASALE_DATE, ACARD_COMPANY_CODE,
// AIPGUM_DATE, ASEQ_NO, AIPGUM_AMT, ACOMMISSION, ASLIP_NO, AU_EMP_NO, AU_IP, ASTATUS.
//   "I"  inserts a KA030MS row under the usage row (ASALE_DATE, ACARD_COMPANY_CODE) of KA020MS
//        with that usage row's largest SEQ_NO plus one, read under the numbering lock; refused
//        when the usage row is missing. The number given is handed back in ASEQ_NO.
//   "U"  updates date, amount and commission of (date, company, ASEQ_NO); refused
//        (kChangedSinceRead) when no such deposit exists.
//   "D"  deletes it; refused (kChangedSinceRead) when no such deposit exists.
//   "U", "D" with the values the caller read of the date, amount and commission ("RA" +
//        column) are refused (kChangedSinceRead) unless the deposit still holds them.
//   Refused (ProcRefusal) when the deposit date it gets ("I", "U") is empty or no calendar day,
//   or when it or the one it had is a closed day.
//
// Sheet set (network approval sheet, AAGREE_NO present): ACARD_NO, AAGREE_DATE, AAGREE_NO,
// ACANCEL_YN, AAGREE_AMT, ACANCEL_DATE, ACARD_COMPANY_NAME, AT_ID, AIPGUM_PLANDATE,
// AIPGUM_DATE, ACOMPARE_DATE, ATID_GUBUN, AU_EMP_NO, AU_IP, ASTATUS ("I").
//   Inserts one unmatched KA040MS row (SALE_DATE empty) with the sheet's values; the card
//   company code is the Z0021 code whose name is the acquirer's name, when there is one. A
//   cancellation ("N") is stored with its amount negated whatever sign the sheet shows. The
//   row is skipped when the rows held for its card, approval date, approval number and kind
//   already sum to its amount (the same row read before, or the pieces a manual match split
//   it into), so reading a sheet twice adds nothing; the lookup runs on the approval index.
//   AINSERTED is set to "1" when a row was written, "0" when it was skipped.
//   SaveApprovalSheetRows stores a whole sheet the same way, set-based.
//
// Runs inside the caller's transaction; the caller commits.
void PR_KAI040_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
extern const zelu::db::ProcContract kKAI040_01;
// A deposit ("I", "U") of neither an amount nor a commission records nothing: its refusal, ""
// when the deposit of `params` (AIPGUM_AMT, ACOMMISSION, ASTATUS; empty is 0) records something.
// PR_KAI040_01 checks it; KAI040 asks it of every deposit row before a save.
QString DepositAmountsRefusal(const zelu::db::ProcParams& params);
// What a deposit call of PR_KAI040_01 locks (zelu::db::ProcLocks): the deposit row of a change or
// delete, the table a new deposit is numbered in.
zelu::db::SaveLocks DepositLocks(const zelu::db::ProcParams& params);
