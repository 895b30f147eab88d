#include "seasonticket/desk/earlierledger/photoexport.h"
#include "shell/screenfactory.h"

// The two photo exports to files.
namespace zelu::desk {
void RegisterPhotoScreens() {
  ScreenFactory::registerScreen<TfrmKGS075>({QStringLiteral("KGS075")});
  ScreenFactory::registerScreen<TfrmKGS076>({QStringLiteral("KGS076")});
}
}  // namespace zelu::desk
