#include "accounting/receivables/kbs010.h"
#include "shell/screenfactory.h"

// The receivables status list.
namespace zelu::accounting {
void RegisterReceivableStatusScreens() {
  ScreenFactory::registerScreen<TfrmKBS010>({QStringLiteral("KBS010")});
}
}  // namespace zelu::accounting
