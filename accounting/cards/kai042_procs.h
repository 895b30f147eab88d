#pragma once
#include "platform/db/storedproc.h"

// PR_KAI042_01: stores one line of the BC card deposit file in KA041MS.
//   inputs  ASALE_DATE, ACARD_NO, AAGREE_NO, ASALE_AMT (whole won), AHALBU_MONTH, AAGREE_DATE,
//           AU_EMP_NO, AU_IP; the line's one date is its sale and approval day, so AAGREE_DATE
//           is not taken (the row's approval day is ASALE_DATE)
//   refuses a line whose fields do not fit their columns, as the file's reader does
//           (BcDepositProblem), with that reason
//   writes  one KA041MS row with the I_ and U_ audit columns from AU_EMP_NO, AU_IP and the
//           program's clock
//   skips   a line already held: a row of the same sale day, card number, approval number and
//           amount (found through the index on sale day and approval number), so a file
//           read and saved twice adds its lines once
// Runs inside the caller's transaction; the caller commits. No output.
void PR_KAI042_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
extern const zelu::db::ProcContract kKAI042_01;
