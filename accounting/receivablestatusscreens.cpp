#include "accounting/kai060.h"
#include "accounting/kai060_procs.h"
#include "accounting/kbs010.h"
#include "shell/screenfactory.h"

// The receivables status list and the card-number prefix master.
namespace zelu::accounting {
void RegisterReceivableStatusScreens() {
  ScreenFactory::registerScreen<TfrmKBS010>({QStringLiteral("KBS010")});
  ScreenFactory::registerScreen<TfrmKAI060>({QStringLiteral("KAI060")});
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAI060_01"), PR_KAI060_01);
}
}  // namespace zelu::accounting
