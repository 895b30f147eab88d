#include "reports/daily/kfs011.h"
#include "reports/daily/kfs012.h"
#include "reports/daily/kzs010.h"
#include "shell/screenfactory.h"

// The daily business reports and the collection daily report; KFS011 is also made at start.
namespace zelu::reports {
void RegisterDailyReportScreens() {
  ScreenFactory::registerScreen<TfrmKFS011>({QStringLiteral("KFS011")}, QStringLiteral("TfrmKFS011"));
  ScreenFactory::registerScreen<TfrmKFS111>({QStringLiteral("KFS111")});
  ScreenFactory::registerScreen<TfrmKFS050>({QStringLiteral("KFS050")});
  ScreenFactory::registerScreen<TfrmKFS013>({QStringLiteral("KFS013")});
  ScreenFactory::registerScreen<TfrmKFS012>({QStringLiteral("KFS012")});
  ScreenFactory::registerScreen<TfrmKZS010>({QStringLiteral("KZS010")});
}
}  // namespace zelu::reports
