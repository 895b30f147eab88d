#pragma once
#include "platform/db/storedproc.h"

// PR_KEI030_01: writes one sales-adjustment row of KE040MS.
//   inputs  ASALE_DATE, AUPJANG_CODE, ASEQ_NO, ASALE_AMT and its eleven parts (ANET_AMT ...
//           AETC2_AMT), AREMARKS, AU_EMP_NO, AU_DATE (not used), AU_IP, AEDITSTATUS ("2"
//           added, "1" changed)
//   "2"     SEQ_NO = the largest of the date and place plus one, read under the numbering lock
//           so that two workstations never share a number; I_ and U_ audit columns from
//           AU_EMP_NO, AU_IP and the program's clock
//   "1"     updates the amounts and the remark of the row of the full key (date, place,
//           ASEQ_NO) and its U_ audit columns; no such row is an error
// Runs inside the caller's transaction; the caller commits. No output.
void PR_KEI030_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
