/*
 * Ties the id of each advance-payment list to its form class, so that the screen factory can build
 * KCS010 to KCS013 and KCS020 from their ids.
 */
#include "accounting/closing/kcs010.h"
#include "shell/screenfactory.h"

// The advance-payment lists.
namespace zelu::accounting {
void RegisterAdvanceScreens() {
  ScreenFactory::registerScreen<TfrmKCS010>({QStringLiteral("KCS010")});
  ScreenFactory::registerScreen<TfrmKCS011>({QStringLiteral("KCS011")});
  ScreenFactory::registerScreen<TfrmKCS012>({QStringLiteral("KCS012")});
  ScreenFactory::registerScreen<TfrmKCS013>({QStringLiteral("KCS013")});
  ScreenFactory::registerScreen<TfrmKCS020>({QStringLiteral("KCS020")});
}
}  // namespace zelu::accounting
