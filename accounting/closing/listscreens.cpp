#include "accounting/closing/entrylists.h"
#include "shell/screenfactory.h"

// The lists of additional sales and adjustments.
namespace zelu::accounting {
void RegisterListScreens() {
  ScreenFactory::registerScreen<TfrmKES040>({QStringLiteral("KES040")}, QStringLiteral("TfrmKES040"));
  ScreenFactory::registerScreen<TfrmKES050>({QStringLiteral("KES050")}, QStringLiteral("TfrmKES050"));
}
}  // namespace zelu::accounting
