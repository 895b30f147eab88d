#include "accounting/closing/kei010.h"
#include "accounting/closing/kei010_procs.h"
#include "shell/screenfactory.h"

namespace zelu::accounting {
void RegisterEntryScreens();
void RegisterOutletScreens();
void RegisterListScreens();
void RegisterAdvanceScreens();
}  // namespace zelu::accounting

// The daily closing and its procedures, the additional sales and adjustments with their lists, the
// outlet payments and the advance-payment lists.
void RegisterClosingScreens() {
  ScreenFactory::registerScreen<TfrmKEI010>({QStringLiteral("KEI010")});
  RegisterClosingProcedures();
  zelu::accounting::RegisterEntryScreens();
  zelu::accounting::RegisterOutletScreens();
  zelu::accounting::RegisterListScreens();
  zelu::accounting::RegisterAdvanceScreens();
}
