#include "accounting/cards/kai042.h"
#include "accounting/cards/kai042_procs.h"
#include "accounting/cards/kas041.h"
#include "accounting/cards/kas043.h"
#include "accounting/cards/kas050.h"
#include "shell/screenfactory.h"

// The BC deposit file import and the card deposit lists.
namespace zelu::accounting {
void RegisterCardDepositListScreens() {
  ScreenFactory::registerScreen<TfrmKAI042>({QStringLiteral("KAI042")});
  ScreenFactory::registerScreen<TfrmKAS041>({QStringLiteral("KAS041")});
  ScreenFactory::registerScreen<TfrmKAS043>({QStringLiteral("KAS043")});
  ScreenFactory::registerScreen<TfrmKAS050>({QStringLiteral("KAS050")});
  // Two desks saving one file queue on the table: a line is looked for and stored by one at a time.
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAI042_01"), kKAI042_01, PR_KAI042_01,
                              [](const zelu::db::ProcParams&) { return zelu::db::SaveLocks{{}, {QStringLiteral("KA041MS")}}; });
}
}  // namespace zelu::accounting
