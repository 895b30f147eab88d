#include "seasonticket/desk/currentledger/kgs122.h"
#include "shell/screenfactory.h"

// The photo check job (also made at start).
namespace zelu::desk {
void RegisterPhotoCheckScreens() {
  RegisterPhotoCheckWriters();
  ScreenFactory::registerScreen<TfrmKGS122>({QStringLiteral("KGS122")}, QStringLiteral("TfrmKGS122"));
}
}  // namespace zelu::desk
