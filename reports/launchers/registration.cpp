#include "reports/launchers/auditdaylists.h"
#include "reports/launchers/reportlauncher.h"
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

// The report launchers and the audit office's day lists.
void RegisterReportLaunchersScreens() { zelu::reports::RegisterLauncherScreens(); }
