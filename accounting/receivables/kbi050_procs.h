#pragma once
#include <QString>

#include "platform/db/storedproc.h"

// What a credit customer row must be before it is written (the outlets' point-of-sale
// programs read these rows): the member number of a member row (BB010MS), the period days
// either empty or calendar days and not ending before it begins, the contact number at most
// 20 characters without control characters. Empty when the row may be written; else why, in
// Korean. The procedure checks inside its transaction; the screen asks earlier to say it
// sooner. Throws DbError.
QString CreditCustomerRefusal(zelu::db::DbConnection& db, const QString& memberNo, const QString& dateFrom,
                              const QString& dateTo, const QString& telNo);

// PR_KBI050_01: writes the credit-allowed customer row (KB010MS) of one member.
//   inputs  AMEMBER_NO (the key, required), AC_CODE (stored empty), ADATE_FROM, ADATE_TO,
//           ATEL_NO, AREMARKS, ATRUST_YN, ACHECK_BALANCE (stored "N"), AI_EMP_NO, AU_EMP_NO,
//           AU_IP, AEDITSTATUS; AI_EMP_NO, AI_DATE and AU_DATE are not read: the session's login
//           and the program's clock stamp the row
//   "2"     inserts the member's row with the I_ and U_ audit columns
//   "1"     changes every column but the key and the I_ audit columns
//   "3"     deletes the member's row
//   The contact number is stored protected (FN_ZA010MS_03, as the members' telephones are; an
//   empty one as NULL): read it through FN_ZA010MS_04.
//   An insert or change that CreditCustomerRefusal refuses, an insert of a member who has a
//   row, or a change or delete of a member who has none, is refused (ProcRefusal) with the
//   reason; nothing is written then. A change or delete is refused (kChangedSinceRead) when
//   the caller passed the values it read ("RA" + column; the contact number in its stored
//   form) and the row no longer holds them. Runs inside the caller's transaction; no output.
void PR_KBI050_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
extern const zelu::db::ProcContract kKBI050_01;
// The row a call of PR_KBI050_01 writes (the member's KB010MS row), and what a change or delete
// locks before a save of several rows writes any (zelu::db::ProcLocks).
zelu::db::RowKey CreditCustomerRow(const zelu::db::ProcParams& params);
zelu::db::SaveLocks CreditCustomerLocks(const zelu::db::ProcParams& params);
