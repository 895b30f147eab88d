/*
 * Registers the two entry screens and the procedures PR_KEI020_01 and PR_KEI030_01. Each procedure
 * is registered with a function that derives its row locks from the call's parameters.
 */
#include "accounting/closing/kei020.h"
#include "accounting/closing/kei020_procs.h"
#include "accounting/closing/kei030.h"
#include "accounting/closing/kei030_procs.h"
#include "accounting/salesamounts.h"
#include "shell/screenfactory.h"

namespace zelu::accounting {
void RegisterEntryScreens() {
  ScreenFactory::registerScreen<TfrmKEI020>({QStringLiteral("KEI020")});
  ScreenFactory::registerScreen<TfrmKEI030>({QStringLiteral("KEI030")}, QStringLiteral("TfrmKEI030"));
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KEI020_01"), PR_KEI020_01,
                              [](const zelu::db::ProcParams& p) { return SalesAmountRowLocks(p, true); });
  // Shares SalesAmountRowLocks with PR_KEI020_01; the flag tells them apart, true there and false
  // here.
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KEI030_01"), PR_KEI030_01,
                              [](const zelu::db::ProcParams& p) { return SalesAmountRowLocks(p, false); });
}
}  // namespace zelu::accounting
