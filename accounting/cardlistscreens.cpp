/*
 * Makes the card screens and their procedures reachable by text name: screens go into
 * ScreenFactory, procedures into ProcRegistry. The function has to run before either is looked up
 * by these names.
 */
#include "accounting/cardprocs.h"
#include "accounting/kai010.h"
#include "accounting/kas010.h"
#include "accounting/kas020.h"
#include "accounting/kas042.h"
#include "accounting/kas046.h"
#include "shell/screenfactory.h"

// The card corrections and card lists, with their procedures.
namespace zelu::accounting {
void RegisterCardListScreens() {
  ScreenFactory::registerScreen<TfrmKAI010>({QStringLiteral("KAI010")}, QStringLiteral("TfrmKAI010"));
  ScreenFactory::registerScreen<TfrmKAS010>({QStringLiteral("KAS010")}, QStringLiteral("TfrmKAS010"));
  // TfrmKAS011 and TfrmKAS030 have no include of their own name here; their declarations arrive
  // through the headers listed above.
  ScreenFactory::registerScreen<TfrmKAS011>({QStringLiteral("KAS011")}, QStringLiteral("TfrmKAS011"));
  ScreenFactory::registerScreen<TfrmKAS020>({QStringLiteral("KAS020")}, QStringLiteral("TfrmKAS020"));
  ScreenFactory::registerScreen<TfrmKAS030>({QStringLiteral("KAS030")}, QStringLiteral("TfrmKAS030"));
  ScreenFactory::registerScreen<TfrmKAS042>({QStringLiteral("KAS042")}, QStringLiteral("TfrmKAS042"));
  ScreenFactory::registerScreen<TfrmKAS046>({QStringLiteral("KAS046")}, QStringLiteral("TfrmKAS046"));
  // The key is plain text the compiler cannot check against the function beside it, so rename both
  // together.
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAI010_01"), PR_KAI010_01);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAS010_01"), PR_KAS010_01);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAS010_02"), PR_KAS010_02);
}
}  // namespace zelu::accounting
