/*
 * Tells the screen factory how to create the screens of this group, by program id, by form class
 * name or by both. Screens with a class of their own go through registerScreen. The period lists
 * share TRangeReport and the two sales grids share TSalesGrid, so their creators capture the
 * description or kind that sets them apart.
 */
#include "reports/refunds/khh051.h"
#include "reports/refunds/khs010.h"
#include "reports/refunds/khs051.h"
#include "reports/refunds/periodlists.h"
#include "reports/refunds/salesgrids.h"
#include "shell/screenfactory.h"

// The refund, transfer, deferred-payment, ticket, event and package lists. The classes of the start-up
// list are made at start as well.
namespace zelu::reports {
void RegisterRefundReportScreens() {
  ScreenFactory::registerScreen<TfrmKHS010>({QStringLiteral("KHS010")});
  ScreenFactory::registerScreen<TfrmKHS040>({QStringLiteral("KHS040")});
  ScreenFactory::registerScreen<TfrmKHS051>({QStringLiteral("KHS051")}, QStringLiteral("TfrmKHS051"));
  ScreenFactory::registerScreen<TfrmKHS052>({QStringLiteral("KHS052")}, QStringLiteral("TfrmKHS052"));
  ScreenFactory::registerScreen<TfrmKHH051>({}, QStringLiteral("TfrmKHH051"));
  RegisterPackageMasterProcedure();
  for (const char* id : {"KHS020", "KHS030", "KHS060", "KHS050"}) {
    const RangeReport* list = PeriodList(QLatin1String(id));
    // The pointer is captured by value because the creator runs after the loop has ended.
    // TRangeReport keeps a reference to the description, so what PeriodList returns must outlive
    // the screens.
    const ScreenFactory::Creator create = [list] { return static_cast<QWidget*>(CreateForm<TRangeReport>(*list)); };
    ScreenFactory::registerProgram(QLatin1String(id), create);
    // Compared with qstrcmp because == on two char pointers would compare addresses.
    if (qstrcmp(id, "KHS060") == 0 || qstrcmp(id, "KHS050") == 0)
      ScreenFactory::registerFormClass(QStringLiteral("Tfrm") + QLatin1String(id), create);
  }
  const std::pair<const char*, SalesGrid> grids[] = {{"KHS221", SalesGrid::Tickets}, {"KHS230", SalesGrid::Events}};
  for (const auto& [id, kind] : grids) {
    const ScreenFactory::Creator create = [kind] { return static_cast<QWidget*>(CreateForm<TSalesGrid>(kind)); };
    ScreenFactory::registerProgram(QLatin1String(id), create);
    ScreenFactory::registerFormClass(QStringLiteral("Tfrm") + QLatin1String(id), create);
  }
}
}  // namespace zelu::reports
