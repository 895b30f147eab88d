#include "accounting/closing/kei130.h"
#include "accounting/closing/kei130_procs.h"
#include "shell/screenfactory.h"

// The deposit-refund outlet's payments; the screen is also made at start.
namespace zelu::accounting {
void RegisterOutletScreens() {
  ScreenFactory::registerScreen<TfrmKEI130>({QStringLiteral("KEI130")}, QStringLiteral("TfrmKEI130"));
  RegisterOutletPaymentProcedure();
}
}  // namespace zelu::accounting
