#pragma once
#include "platform/db/storedproc.h"

// PR_KBI050_01: writes the credit-allowed customer row (KB010MS) of one member.
//   inputs  AMEMBER_NO (the key, required), AC_CODE, ADATE_FROM, ADATE_TO, ATEL_NO, AREMARKS,
//           ATRUST_YN, ACHECK_BALANCE ("N" when empty), AI_EMP_NO, AU_EMP_NO, AU_IP,
//           AEDITSTATUS; AI_DATE and AU_DATE are not read: the program's clock stamps the row
//   "2"     inserts the member's row with the I_ and U_ audit columns
//   "1"     changes every column but the key and the I_ audit columns
//   "3"     deletes the member's row
//   An insert of a member who has a row, or a change or delete of a member who has none, is
//   refused with an error naming the member number; nothing is written then. Runs inside the
//   caller's transaction; no output.
void PR_KBI050_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
