#include "cardissue/cardprocs.h"

// PR_KGI300_01: a changed line of the reception amount correction.
//
//   Inputs (text): ASEASON_YEAR and AUSE_YN (always empty: the screen has no such column),
//   AACCEPT_NO, APAY_SEQ, ASALE_AMT, AIPGUM_AMT, ACHANGE_FEE, AEDITSTATUS, AU_EMP_NO, AU_IP.
//   Output AERROR_MSG, always empty.
//
//   Writes nothing. Without the season year and the line's state the line cannot be told
//   from the same reception number of other seasons or from its cancel copies, so any write
//   here could change the wrong rows. The screen's own statements, which run right after
//   it with the season and the state, carry the correction.
void PR_KGI300_01(zelu::db::DbConnection& /*db*/, zelu::db::ProcParams& /*params*/) {}
