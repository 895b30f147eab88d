// The deposit screens of the earlier ledger and their procedures.
#include "seasonticket/desk/earlierledger/kgi010_procs.h"
#include "seasonticket/desk/earlierledger/kgi010.h"
#include "shell/screenfactory.h"

namespace zelu::desk {
void RegisterDepositScreens() {
  RegisterDepositProcedures();
  ScreenFactory::registerScreen<TfrmKGI010>({QStringLiteral("KGI010")}, QStringLiteral("TfrmKGI010"));
  ScreenFactory::registerScreen<TfrmKGI011>({QStringLiteral("KGI011")}, QStringLiteral("TfrmKGI011"));
}
}  // namespace zelu::desk
