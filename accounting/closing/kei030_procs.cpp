/*
 * Takes the same route as PR_KEI020_01, but passes false.
 */
#include "accounting/closing/kei030_procs.h"

#include "accounting/salesamounts.h"

void PR_KEI030_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) { SaveSalesAmountRow(db, params, false); }
