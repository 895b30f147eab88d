#include "accounting/receivables/kbi020.h"
#include "accounting/receivables/kbi020_procs.h"
#include "platform/db/storedproc.h"
#include "shell/screenfactory.h"

// The receivable collection: the payment screen, its posting procedures and the card-company
// lookup of terminal card payments.
namespace zelu::accounting {
void RegisterCollectionScreens() {
  ScreenFactory::registerScreen<TfrmKBI020>({QStringLiteral("KBI020")});
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KBI020_01"), PR_KBI020_01);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KBI020_02"), PR_KBI020_02);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KBI020_03"), PR_KBI020_03);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KBI020_04"), PR_KBI020_04);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_DZM000_92"), PR_DZM000_92);
}
}  // namespace zelu::accounting
