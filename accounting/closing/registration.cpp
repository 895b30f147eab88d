#include "accounting/closing/kei010.h"
#include "accounting/closing/kei010_procs.h"
#include "shell/screenfactory.h"

// The daily closing and its procedures.
void RegisterClosingScreens() {
  ScreenFactory::registerScreen<TfrmKEI010>({QStringLiteral("KEI010")});
  RegisterClosingProcedures();
}
