#include "reports/receivables/balances.h"
#include "reports/receivables/kes060.h"
#include "shell/screenfactory.h"

// The receivable balances, the transaction inquiry and the entertainment discount summary.
namespace zelu::reports {
void RegisterReceivableReportScreens() {
  ScreenFactory::registerScreen<TfrmKES070>({QStringLiteral("KES070")});
  ScreenFactory::registerScreen<TfrmKES071>({QStringLiteral("KES071")});
  ScreenFactory::registerScreen<TfrmKES080>({QStringLiteral("KES080")});
  ScreenFactory::registerScreen<TfrmKES090>({QStringLiteral("KES090")});
  ScreenFactory::registerScreen<TfrmKES060>({QStringLiteral("KES060")});
}
}  // namespace zelu::reports
