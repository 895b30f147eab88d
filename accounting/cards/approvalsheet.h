#pragma once
#include <functional>
#include <span>

#include "platform/db/storedproc.h"

// The approval sheet set of PR_KAI040_01 for a whole sheet's rows in their order, with the
// results of calling PR_KAI040_01 on each in turn (AINSERTED set on each, the same refusals), set-based: per slice of 1,000 rows,
// loaded into a temporary table, one statement counts the held rows alike each row on the
// approval index and one writes the rows to store. Reports the rows done of all to `progress`
// after each slice. Runs inside the caller's transaction.
void SaveApprovalSheetRows(zelu::db::DbConnection& db, std::span<zelu::db::ProcParams> rows,
                           const std::function<void(int done, int total)>& progress = {});
