// The reception, issue and purchase-history lists of the desk.
#include "seasonticket/desk/earlierledger/kgs040.h"
#include "seasonticket/desk/earlierledger/kgs060.h"
#include "seasonticket/desk/earlierledger/purchasehistory.h"
#include "shell/screenfactory.h"

namespace zelu::desk {
// Ties each form class to its screen code. KGS070 and KGS074 carry the same window title, so the
// code is what tells them apart.
void RegisterStatusLists() {
  ScreenFactory::registerScreen<TfrmKGS040>({QStringLiteral("KGS040")});
  ScreenFactory::registerScreen<TfrmKGS060>({QStringLiteral("KGS060")});
  ScreenFactory::registerScreen<TfrmKGS070>({QStringLiteral("KGS070")});
  ScreenFactory::registerScreen<TfrmKGS074>({QStringLiteral("KGS074")});
}
}  // namespace zelu::desk
