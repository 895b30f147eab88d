#include "cardissue/cardprocs.h"
#include "cardissue/kgs197.h"
#include "shell/screenfactory.h"

// The card-issue screens and their save procedures. KGS196 opens the season-ticket card
// printing too; the class TfrmKGS196 is only made at start-up, as its printers' owner window.
void RegisterCardIssueScreens() {
  RegisterCardProcedures();
  ScreenFactory::registerScreen<TfrmKGS197>({QStringLiteral("KGS196"), QStringLiteral("KGS197")});
  ScreenFactory::registerFormClass(QStringLiteral("TfrmKGS196"), [] { return static_cast<QWidget*>(CreateForm<TfrmKGS196>()); });
}
