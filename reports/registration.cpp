#include "reports/auditdaylists.h"
#include "reports/reportlauncher.h"
#include "reports/reports.h"
#include "shell/screenfactory.h"
#include "shell/startupscreens.h"

// The report launchers (one class, a table row per program,
// the season-ticket and lift-use launchers included) and the day lists of the audit office.
// A launcher class of the start-up list is made at start as well.
namespace zelu::reports {
void RegisterLauncherScreens() {
  for (const launcher::Launcher& row : launcher::All()) {
    const ScreenFactory::Creator create = [&row] { return static_cast<QWidget*>(CreateForm<TReportLauncher>(row)); };
    const QString id = QString::fromLatin1(row.programId);
    ScreenFactory::registerProgram(id, create);
    if (StartupScreens::ClassNames().contains(QStringLiteral("Tfrm") + id))
      ScreenFactory::registerFormClass(QStringLiteral("Tfrm") + id, create);
  }
  const std::pair<const char*, AuditDayList> lists[] = {
      {"KES100", AuditDayList::RoomCash}, {"KES110", AuditDayList::GolfFront}, {"KES120", AuditDayList::HouseUse}};
  for (const auto& [id, kind] : lists)
    ScreenFactory::registerProgram(QString::fromLatin1(id), [kind] { return static_cast<QWidget*>(CreateForm<TAuditDayList>(kind)); });
}
}  // namespace zelu::reports

namespace zelu::reports {
void RegisterClosedReportScreens();
void RegisterPosReportScreens();
void RegisterDailyReportScreens();
void RegisterRefundReportScreens();
void RegisterReceivableReportScreens();
}  // namespace zelu::reports

// The accounting reports' screens.
void RegisterReportScreens() {
  using namespace zelu::reports;
  RegisterLauncherScreens();
  RegisterClosedReportScreens();
  RegisterPosReportScreens();
  RegisterDailyReportScreens();
  RegisterRefundReportScreens();
  RegisterReceivableReportScreens();
}
