#pragma once
#include "platform/db/storedproc.h"

// PR_KEI020_01: writes one additional-sales row of KE030MS.
//   inputs  ASALE_DATE, AUPJANG_CODE, APAY_CODE, ASEQ_NO, ASALE_AMT and its eleven parts
//           (ANET_AMT ... AETC2_AMT), AREMARKS, AU_EMP_NO, AU_DATE (not used), AU_IP,
//           AEDITSTATUS ("2" added, "1" changed)
//   "2"     SEQ_NO = the largest of the date, place and pay code plus one, read under the
//           numbering lock so that two workstations never share a number; I_ and U_ audit
//           columns from AU_EMP_NO, AU_IP and the program's clock
//   "1"     updates the amounts and the remark of the row of the full key (date, place, pay
//           code, ASEQ_NO) and its U_ audit columns; no such row is an error
// Runs inside the caller's transaction; the caller commits. No output.
void PR_KEI020_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
