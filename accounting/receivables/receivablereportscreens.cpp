/*
 * Enters four screens in ScreenFactory under their codes and one stored-procedure replacement in
 * ProcRegistry. RegisterReceivableReportScreens has to run before any of them is looked up by
 * name.
 */
#include "accounting/receivables/kbi050.h"
#include "accounting/receivables/kbi050_procs.h"
#include "accounting/receivables/kbs030.h"
#include "accounting/receivables/kbs040.h"
#include "accounting/receivables/kbs060.h"
#include "shell/screenfactory.h"

// The receivable reports, the credit-allowed customers and the credit and deferred sales.
namespace zelu::accounting {
void RegisterReceivableReportScreens() {
  ScreenFactory::registerScreen<TfrmKBS030>({QStringLiteral("KBS030")});
  ScreenFactory::registerScreen<TfrmKBS040>({QStringLiteral("KBS040")});
  ScreenFactory::registerScreen<TfrmKBI050>({QStringLiteral("KBI050")});
  ScreenFactory::registerScreen<TfrmKBS060>({QStringLiteral("KBS060")});
  // CreditCustomerLocks is registered together with the procedure, so both must follow a change of
  // its parameters.
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KBI050_01"), PR_KBI050_01, CreditCustomerLocks);
}
}  // namespace zelu::accounting
