// The reception screens of the earlier ledger and their procedures.
#include "seasonticket/desk/earlierledger/kgi030.h"
#include "seasonticket/desk/earlierledger/kgi030_procs.h"
#include "shell/screenfactory.h"

namespace zelu::desk {
void RegisterReceptionScreens() {
  RegisterReceptionProcedures();
  ScreenFactory::registerScreen<TfrmKGI030>({QStringLiteral("KGI030")}, QStringLiteral("TfrmKGI030"));
  ScreenFactory::registerScreen<TfrmKGI035>({QStringLiteral("KGI035")}, QStringLiteral("TfrmKGI035"));
}
}  // namespace zelu::desk
