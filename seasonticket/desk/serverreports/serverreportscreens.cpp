/*
 * Registers the report-server screens with the screen factory, one class for each program id. The
 * sales-status launchers come first and the sheet printing screens after them.
 */
#include "seasonticket/desk/serverreports/salesstatuslaunchers.h"
#include "seasonticket/desk/serverreports/sheetprinting.h"
#include "shell/screenfactory.h"

// The sales-status launchers (seven of them also made at start) and the sheet printing screens.
namespace zelu::desk {
void RegisterServerReportScreens() {
  // The braces hold the program id the screen is registered for. The second argument, the class
  // name as text, is given only for screens also made at start.
  ScreenFactory::registerScreen<TfrmKGS120>({QStringLiteral("KGS120")}, QStringLiteral("TfrmKGS120"));
  ScreenFactory::registerScreen<TfrmKGS121>({QStringLiteral("KGS121")}, QStringLiteral("TfrmKGS121"));
  ScreenFactory::registerScreen<TfrmKGS125>({QStringLiteral("KGS125")}, QStringLiteral("TfrmKGS125"));
  // Registered by program id alone, as are KGS079 and KGS099 below, so none of the three is made
  // at start.
  ScreenFactory::registerScreen<TfrmKGS130>({QStringLiteral("KGS130")});
  ScreenFactory::registerScreen<TfrmKGS320>({QStringLiteral("KGS320")}, QStringLiteral("TfrmKGS320"));
  ScreenFactory::registerScreen<TfrmKGS330>({QStringLiteral("KGS330")}, QStringLiteral("TfrmKGS330"));
  ScreenFactory::registerScreen<TfrmKGS321>({QStringLiteral("KGS321")}, QStringLiteral("TfrmKGS321"));
  ScreenFactory::registerScreen<TfrmKGS079>({QStringLiteral("KGS079")});
  ScreenFactory::registerScreen<TfrmKGS099>({QStringLiteral("KGS099")});
  ScreenFactory::registerScreen<TfrmKGS110>({QStringLiteral("KGS110")}, QStringLiteral("TfrmKGS110"));

  // None of the sheet printing screens passes a class name, so they are not among those made at
  // start.
  ScreenFactory::registerScreen<TfrmKGS090>({QStringLiteral("KGS090")});
  ScreenFactory::registerScreen<TfrmKGS091>({QStringLiteral("KGS091")});
  ScreenFactory::registerScreen<TfrmKGS096>({QStringLiteral("KGS096")});
  ScreenFactory::registerScreen<TfrmKGS097>({QStringLiteral("KGS097")});
  ScreenFactory::registerScreen<TfrmKGS098>({QStringLiteral("KGS098")});
  ScreenFactory::registerScreen<TfrmKGS198>({QStringLiteral("KGS198")});
  ScreenFactory::registerScreen<TfrmKGS100>({QStringLiteral("KGS100")});
}
}  // namespace zelu::desk
