#include "seasonticket/desk/kgs122.h"
#include "seasonticket/desk/photoexport.h"
#include "shell/screenfactory.h"

// The photo screens: the check job (also made at start) and the two exports to files.
namespace zelu::desk {
void RegisterPhotoScreens() {
  ScreenFactory::registerScreen<TfrmKGS122>({QStringLiteral("KGS122")}, QStringLiteral("TfrmKGS122"));
  ScreenFactory::registerScreen<TfrmKGS075>({QStringLiteral("KGS075")});
  ScreenFactory::registerScreen<TfrmKGS076>({QStringLiteral("KGS076")});
}
}  // namespace zelu::desk
