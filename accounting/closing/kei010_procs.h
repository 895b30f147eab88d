#pragma once
#include <QString>
#include <QStringList>

#include "platform/db/storedproc.h"

// The approval rule of the daily closing. Approvers and the exempt employees are listed in
// ZELU_K.ini [CONFIG] CLOSE_APPROVER_EMP_NO and CLOSE_EXEMPT_EMP_NO (comma-separated); with
// no list nobody is one.
QStringList CloseApprovers();
bool IsCloseApprover(const QString& empNo);
// May cancel a closing without an open request (an ordinary user otherwise).
bool IsCloseExempt(const QString& empNo);

// The request state of a date: the CONFIRM_YN of the newest whole-day request (UPJANG_GUBUN
// "00") not yet approved, so "N" for an open request; "F" when none is open.
// Parameter :ASALE_DATE.
QString RequestStateSql();
QString RequestStateOf(zelu::db::DbConnection& db, const QString& saleDate);

// The closing's order through the calendar (ZX020MS): closing (`close`) a date whose previous
// calendar day is not closed, or cancelling one whose next calendar day is closed, is refused
// with the text naming that day, and so is closing a day after the business date; empty when the order holds or the neighbour is not in the
// calendar. Throws DbError.
QString ClosingOrderRefusal(zelu::db::DbConnection& db, const QString& saleDate, bool close);

// Every procedure runs inside the caller's transaction and never commits. Parameters are
// those of the stored-procedure component; a refusal sets AERROR_MSG, a failing statement
// throws DbError.

// PR_KEI010_01: the office's close flag of a place.
//   inputs  ASALE_DATE, AUPJANG_CODE, ACLOSE_YN, AU_EMP_NO, AU_IP; output AERROR_MSG
//   sets CLOSE_YN and the U_ audit columns of the existing KE020MS row. A place without a row
//   (its own closing makes it): "N" changes nothing, "Y" is refused; but a place this program
//   closes itself (kSelfClosedPlaces) gets its row with "Y". A closed date is refused
//   (ProcRefusal): its flags stay as its closing found them.
void PR_KEI010_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
// What a call of PR_KEI010_01 locks (zelu::db::ProcLocks): the place's KE020MS row of the day.
zelu::db::SaveLocks CloseFlagLocks(const zelu::db::ProcParams& params);

// PR_KEI010_11: first step of a closing ("2") or a cancellation ("3") of ASALE_DATE.
//   inputs  ASALE_DATE, AUPJANG_CODE (not used), AU_EMP_NO, AU_IP, AEDITSTATUS; output AERROR_MSG
//   Only the checks every step makes first (BeginClosingStep): the lock on KE010MS, so a
//   second workstation closing or cancelling the same date waits until the first commits and
//   is then refused by the state check, the days' order, the approval rule and, closing, the
//   places' 마감여부 and the day's collections whole. Then starts the day's run (KE010DT): the steps
//   after it follow only it.
void PR_KEI010_11(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// PR_KEI010_02: last step, after the checks of every step (BeginClosingStep), refused unless
//   _17 of the same run ran last on the date; ends the run. Writes every figure of the run
//   (WriteClosingFigures: "2" the day's closed figures, "3" removes them), then "2" writes the
//   KE010MS row of the date, CLOSE_YN "Y" and no slip;
//   "3" deletes it, so the date reads as open to the closing screen and to the day-closed
//   test alike. ACLOSE_YN is not read (always "Y").
//   inputs  ASALE_DATE, ACLOSE_YN, AU_EMP_NO, AU_IP, AEDITSTATUS; output AERROR_MSG
void PR_KEI010_02(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// PR_KEI010_18: re-closing requests of KE020DT.
//   inputs  ASALE_DATE, ASEQ_NO, ASTAT_GUBUN, AREMAGAM_REMARKS, AU_EMP_NO, AU_IP; no output:
//   a refusal throws DbError with its text (a date that is no calendar day: ProcRefusal).
//   "I" files a whole-day request for a closed date (an open one is refused; so is a reason of 3
//       bytes or less in code page 949, as the screen refuses it): SEQ_NO the date's largest plus one under the numbering
//       lock, UPJANG_GUBUN "00", the reason, CONFIRM_YN "N" (never empty: an empty flag
//       would not count as an open request).
//   "U" approves request ASEQ_NO of the date: CONFIRM_YN "Y", CONFIRM_ID the approver. Only
//       an approver may; an unknown request is refused.
void PR_KEI010_18(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
// The refusal of a re-closing reason of 3 bytes or less in code page 949 (two Korean characters
// pass, three Latin ones do not); empty when it will do. The screen and the writer both ask it.
QString ReclosingReasonRefusal(const QString& reason);

// The steps between _11 and _02, each with the inputs of _11 and its checks first, each refused
// unless the step before it ran last in the day's run, and writing nothing but its turn in the
// run: the run's figures are written by its last step, so a run stopped half way changes none
// (kei010_steps.cpp).
void PR_KEI010_12(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KEI010_13(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KEI010_14(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KEI010_15(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KEI010_16(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KEI010_17(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// Registers the procedures above by name.
void RegisterClosingProcedures();
