#pragma once
#include "platform/db/proccontract.h"
#include "platform/db/storedproc.h"

// PR_KGI070_01: writes one season-ticket group of KG040MS.
//   inputs  AGROUP_NO (empty for a new group), AGROUP_NAME, ADELEGATE_NAME, ADELEGATE_TEL,
//           ADELEGATE_EMAIL, AACCEPT_DATE, ACANCEL_DATE, ACHARGE_EMP_NO, AREMARKS (line breaks
//           kept), AI_EMP_NO, AI_DATE, AI_IP (not used), AU_EMP_NO, AU_IP, AEDITSTATUS ("2"
//           new, "1" changed)
//   "2"     GROUP_NO = the largest group number plus one in five digits ("00001" first), read
//           under the numbering lock so that two workstations never share a number; I_ and U_
//           audit columns from AU_EMP_NO, AU_IP and the program's clock; the number is given
//           back in AGROUP_NO
//   "1"     updates every column of the group AGROUP_NO and its U_ audit columns
//   Refused (ProcRefusal), nothing written: an accept date that is no calendar day, a cancel
//   date that is given and no calendar day, or a cancel date before the accept date; for "1"
//   no such group, or a group that no longer holds the values the caller read of it ("RA" +
//   column, kChangedSinceRead).
//   The clerk (ACHARGE_EMP_NO) is an employee of QA010MS with a name (the contract's rule).
// Runs inside the caller's transaction; the caller commits.
void PR_KGI070_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
// What PR_KGI070_01 accepts: the fields the group screen's row check requires, each within its
// column.
extern const zelu::db::ProcContract kKGI070_01;
// The refusal of the clerk `empNo` by PR_KGI070_01's rule ("" when it names an employee with a
// name): the group screen's row check asks it, so the two never differ.
QString ChargeEmployeeRefusal(zelu::db::DbConnection& db, const QString& empNo);
