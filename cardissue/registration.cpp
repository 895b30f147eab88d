#include "cardissue/cardprocs.h"
#include "cardissue/kgi166.h"
#include "cardissue/kgi300.h"
#include "cardissue/kgi402.h"
#include "cardissue/kgs197.h"
#include "cardissue/kgs200.h"
#include "cardissue/kgs201.h"
#include "cardissue/kgs240.h"
#include "cardissue/kgs207.h"
#include "cardissue/kgs208.h"
#include "cardissue/kgs296.h"
#include "cardissue/kgs302.h"
#include "cardissue/kgs303.h"
#include "cardissue/kgs311.h"
#include "cardissue/kxi130.h"
#include "shell/screenfactory.h"

// The card-issue screens and their save procedures. KGS196 opens the season-ticket card
// printing too; the class TfrmKGS196 is only made at start-up, as its printers' owner window.
void RegisterCardIssueScreens() {
  RegisterCardProcedures();
  RegisterBlacklistProcedure();
  RegisterDailyRatesWriter();
  RegisterStaffCardUseWriter();
  RegisterReceptionAmountsWriter();
  ScreenFactory::registerScreen<TfrmKGS197>({QStringLiteral("KGS196"), QStringLiteral("KGS197")});
  ScreenFactory::registerFormClass(QStringLiteral("TfrmKGS196"), [] { return static_cast<QWidget*>(CreateForm<TfrmKGS196>()); });
  ScreenFactory::registerScreen<TfrmKGS200>({QStringLiteral("KGS200")});
  // Also made at start-up.
  ScreenFactory::registerScreen<TfrmKGS201>({QStringLiteral("KGS201")}, QStringLiteral("TfrmKGS201"));
  ScreenFactory::registerScreen<TfrmKGS240>({QStringLiteral("KGS240")}, QStringLiteral("TfrmKGS240"));
  ScreenFactory::registerScreen<TfrmKGI300>({QStringLiteral("KGI300")}, QStringLiteral("TfrmKGI300"));
  ScreenFactory::registerScreen<TfrmKGI402>({QStringLiteral("KGI402")}, QStringLiteral("TfrmKGI402"));
  // Made at start-up too: the hidden instances own the staff card printer's window.
  ScreenFactory::registerScreen<TfrmKGS296>({QStringLiteral("KGS296")}, QStringLiteral("TfrmKGS296"));
  ScreenFactory::registerScreen<TfrmKGS207>({QStringLiteral("KGS207")}, QStringLiteral("TfrmKGS207"));
  ScreenFactory::registerScreen<TfrmKGS208>({QStringLiteral("KGS208")}, QStringLiteral("TfrmKGS208"));
  ScreenFactory::registerScreen<TfrmKGS311>({QStringLiteral("KGS311")}, QStringLiteral("TfrmKGS311"));
  ScreenFactory::registerScreen<TfrmKXI130>({QStringLiteral("KXI130")}, QStringLiteral("TfrmKXI130"));
  ScreenFactory::registerScreen<TfrmKXI140>({QStringLiteral("KXI140")}, QStringLiteral("TfrmKXI140"));
  ScreenFactory::registerScreen<TfrmKGI166>({QStringLiteral("KGI166")}, QStringLiteral("TfrmKGI166"));
  ScreenFactory::registerScreen<TfrmKGI167>({QStringLiteral("KGI167")}, QStringLiteral("TfrmKGI167"));
  ScreenFactory::registerScreen<TfrmKGS302>({QStringLiteral("KGS302")});
  // The menu opens the link-log screen as KGS301.
  ScreenFactory::registerScreen<TfrmKGS303>({QStringLiteral("KGS301")}, QStringLiteral("TfrmKGS303"));
}
