#include "accounting/receivables/kbi020.h"
#include "accounting/receivables/kbi020_procs.h"
#include "shell/screenfactory.h"

// The receivable collection: the payment screen, its posting procedures and the card-company
// lookup of terminal card payments.
namespace zelu::accounting {
void RegisterCollectionScreens() {
  ScreenFactory::registerScreen<TfrmKBI020>({QStringLiteral("KBI020")});
  RegisterCollectionProcedures();
}
}  // namespace zelu::accounting
