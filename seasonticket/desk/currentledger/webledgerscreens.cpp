// The web-application screens of the earlier ledger and their procedures.
#include "seasonticket/desk/currentledger/kgs077.h"
#include "seasonticket/desk/currentledger/kgs077_procs.h"
#include "seasonticket/desk/currentledger/kgs078.h"
#include "shell/screenfactory.h"

namespace zelu::desk {
void RegisterWebLedgerScreens() {
  RegisterWebLedgerProcedures();
  ScreenFactory::registerScreen<TfrmKGS077>({QStringLiteral("KGS077")}, QStringLiteral("TfrmKGS077"));
  ScreenFactory::registerScreen<TfrmKGS078>({QStringLiteral("KGS078")}, QStringLiteral("TfrmKGS078"));
}
}  // namespace zelu::desk
