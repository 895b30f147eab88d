#include "accounting/cards/approvalsheet.h"
#include "accounting/cards/kai040.h"
#include "accounting/cards/kai040_procs.h"
#include "accounting/cards/kai041.h"
#include "shell/screenfactory.h"

// Card receivable deposits and the network approval-sheet import; both write through
// PR_KAI040_01, each with its own parameter set.
namespace zelu::accounting {
void RegisterCardDepositScreens() {
  ScreenFactory::registerScreen<TfrmKAI040>({QStringLiteral("KAI040")});
  ScreenFactory::registerScreen<TfrmKAI041>({QStringLiteral("KAI041")});
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAI040_01"), kKAI040_01, PR_KAI040_01, DepositLocks);
  // The sheet import's writer, called by KAI041 as a function: one row of the given values.
  zelu::db::WriterRegistry::add(QStringLiteral("SaveApprovalSheetRows"), kApprovalSheetRowContract,
                                [](zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
                                  zelu::db::ProcParams row = params;
                                  SaveApprovalSheetRows(db, std::span(&row, 1));
                                });
}
}  // namespace zelu::accounting
