/*
 * Puts the four cash-receipt screens into the screen factory, each under its code and its class
 * name, and then adds the cash-receipt save to the writer registry, so that one call makes both
 * the screens and the writer known.
 */
#include "accounting/cashreceipts/kai050.h"
#include "accounting/cashreceipts/kai050_procs.h"
#include "accounting/cashreceipts/kas055.h"
#include "accounting/cashreceipts/kas057.h"
#include "shell/screenfactory.h"

// The cash-receipt entry and the cash-receipt lists.
namespace zelu::accounting {
void RegisterCashReceiptScreens() {
  ScreenFactory::registerScreen<TfrmKAI050>({QStringLiteral("KAI050")}, QStringLiteral("TfrmKAI050"));
  ScreenFactory::registerScreen<TfrmKAS055>({QStringLiteral("KAS055")}, QStringLiteral("TfrmKAS055"));
  ScreenFactory::registerScreen<TfrmKAS056>({QStringLiteral("KAS056")}, QStringLiteral("TfrmKAS056"));
  ScreenFactory::registerScreen<TfrmKAS057>({QStringLiteral("KAS057")}, QStringLiteral("TfrmKAS057"));
  RegisterCashReceiptWriters();
}
}  // namespace zelu::accounting
