#include "seasonticket/desk/earlierledger/kgi070.h"
#include "seasonticket/desk/earlierledger/kgi070_procs.h"
#include "seasonticket/desk/earlierledger/kgs020.h"
#include "seasonticket/desk/earlierledger/kgs080.h"
#include "shell/screenfactory.h"

// The deposit status list and the group screens.
namespace zelu::desk {
void RegisterDepositListAndGroupScreens() {
  ScreenFactory::registerScreen<TfrmKGS020>({QStringLiteral("KGS020")}, QStringLiteral("TfrmKGS020"));
  ScreenFactory::registerScreen<TfrmKGI070>({QStringLiteral("KGI070")}, QStringLiteral("TfrmKGI070"));
  ScreenFactory::registerScreen<TfrmKGS080>({QStringLiteral("KGS080")}, QStringLiteral("TfrmKGS080"));
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGI070_01"), kKGI070_01, PR_KGI070_01);
}
}  // namespace zelu::desk
