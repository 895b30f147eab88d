/*
 * Registers the card correction and list screens with the screen factory and their procedures with
 * the procedure registry, each under the text name by which it is looked up.
 */
#include "accounting/cards/cardprocs.h"
#include "accounting/cards/kai010.h"
#include "accounting/cards/kas010.h"
#include "accounting/cards/kas020.h"
#include "accounting/cards/kas042.h"
#include "accounting/cards/kas046.h"
#include "accounting/cards/kai060.h"
#include "accounting/cards/kai060_procs.h"
#include "platform/db/rowcheck.h"
#include "shell/screenfactory.h"

// The card corrections and card lists, with their procedures.
namespace zelu::accounting {
void RegisterCardListScreens() {
  ScreenFactory::registerScreen<TfrmKAI060>({QStringLiteral("KAI060")});
  // The locks are worked out from the parameters of each call: the row CardPrefixRow derives from
  // them is handed to ChangedRowLocks along with them.
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAI060_01"), PR_KAI060_01, [](const zelu::db::ProcParams& p) {
    return zelu::db::ChangedRowLocks(p, CardPrefixRow(p));
  });
  ScreenFactory::registerScreen<TfrmKAI010>({QStringLiteral("KAI010")}, QStringLiteral("TfrmKAI010"));
  ScreenFactory::registerScreen<TfrmKAS010>({QStringLiteral("KAS010")}, QStringLiteral("TfrmKAS010"));
  ScreenFactory::registerScreen<TfrmKAS011>({QStringLiteral("KAS011")}, QStringLiteral("TfrmKAS011"));
  ScreenFactory::registerScreen<TfrmKAS020>({QStringLiteral("KAS020")}, QStringLiteral("TfrmKAS020"));
  ScreenFactory::registerScreen<TfrmKAS030>({QStringLiteral("KAS030")}, QStringLiteral("TfrmKAS030"));
  ScreenFactory::registerScreen<TfrmKAS042>({QStringLiteral("KAS042")}, QStringLiteral("TfrmKAS042"));
  ScreenFactory::registerScreen<TfrmKAS046>({QStringLiteral("KAS046")}, QStringLiteral("TfrmKAS046"));
  // CardPaymentLocks locks the payment under its stored key, and the table's numbering too when
  // that key is edited. The two procedures below register no lock function, because VoidApproval
  // takes the numbering lock itself.
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAI010_01"), PR_KAI010_01, CardPaymentLocks);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAS010_01"), PR_KAS010_01);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KAS010_02"), PR_KAS010_02);
}
}  // namespace zelu::accounting
