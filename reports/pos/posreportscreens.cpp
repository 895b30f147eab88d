/*
 * Puts each point-of-sale report class into ScreenFactory under its own program id, which is all
 * this code does.
 */
#include "reports/pos/kes020.h"
#include "reports/pos/kfs005.h"
#include "reports/pos/kfs020.h"
#include "reports/pos/kfs021.h"
#include "reports/pos/kfs030.h"
#include "shell/screenfactory.h"

// The reports read straight from the point-of-sale tables.
namespace zelu::reports {
void RegisterPosReportScreens() {
  ScreenFactory::registerScreen<TfrmKFS020>({QStringLiteral("KFS020")});
  ScreenFactory::registerScreen<TfrmKFS021>({QStringLiteral("KFS021")});
  ScreenFactory::registerScreen<TfrmKFS030>({QStringLiteral("KFS030")});
  // KFS040 derives from KFS030 and differs only in the report description its constructor passes,
  // but it needs its own class to be registered.
  ScreenFactory::registerScreen<TfrmKFS040>({QStringLiteral("KFS040")});
  ScreenFactory::registerScreen<TfrmKFS005>({QStringLiteral("KFS005")});
  ScreenFactory::registerScreen<TfrmKES020>({QStringLiteral("KES020")});
}
}  // namespace zelu::reports
