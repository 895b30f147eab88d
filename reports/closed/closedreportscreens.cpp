/*
 * Registers four report screen classes with ScreenFactory, each under one program id; the KES ids
 * match the programId in their ClosedReport descriptions, so change both together.
 */
#include "reports/closed/kes010.h"
#include "reports/closed/kfs010.h"
#include "shell/screenfactory.h"

// The report screens of closed sales days.
namespace zelu::reports {
void RegisterClosedReportScreens() {
  ScreenFactory::registerScreen<TfrmKFS010>({QStringLiteral("KFS010")});
  ScreenFactory::registerScreen<TfrmKFS110>({QStringLiteral("KFS110")});
  ScreenFactory::registerScreen<TfrmKES010>({QStringLiteral("KES010")});
  ScreenFactory::registerScreen<TfrmKES011>({QStringLiteral("KES011")});
}
}  // namespace zelu::reports
