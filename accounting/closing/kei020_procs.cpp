/*
 * Hands the row to SaveSalesAmountRow with true, where PR_KEI030_01 passes false.
 */
#include "accounting/closing/kei020_procs.h"

#include "accounting/salesamounts.h"

void PR_KEI020_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) { SaveSalesAmountRow(db, params, true); }
