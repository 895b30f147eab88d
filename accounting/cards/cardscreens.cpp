/*
 * Registers the two screens under the codes KAI043 and KAI044 and the procedures PR_KAI043_02 and
 * PR_KAI043_03 with their contracts, all in the one call to RegisterCardScreens.
 */
#include "accounting/cards/kai043.h"
#include "accounting/cards/kai044.h"
#include "platform/db/storedproc.h"
#include "shell/screenfactory.h"

// Declared by hand here, so a change to either signature has to be repeated in these lines.
void PR_KAI043_02(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KAI043_03(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
extern const zelu::db::ProcContract kKAI043_02;
extern const zelu::db::ProcContract kKAI043_03;

// The card reconciliation screens; KAI043 is also made at start.
namespace zelu::accounting {
void RegisterCardScreens() {
  ScreenFactory::registerScreen<TfrmKAI043>({QStringLiteral("KAI043")}, QStringLiteral("TfrmKAI043"));
  ScreenFactory::registerScreen<TfrmKAI044>({QStringLiteral("KAI044")});
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAI043_02"), kKAI043_02, PR_KAI043_02);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAI043_03"), kKAI043_03, PR_KAI043_03);
}
}  // namespace zelu::accounting
