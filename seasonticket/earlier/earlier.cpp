/*
 * Hands five screen classes to the screen factory, each under its screen code and under its class
 * name as text. A screen left out of this list cannot be opened through either of them.
 */
#include "seasonticket/earlier/earlier.h"

#include "seasonticket/earlier/screens.h"
#include "shell/screenfactory.h"

void RegisterEarlierScreens() {
  ScreenFactory::registerScreen<TfrmKGI170>({QStringLiteral("KGI170")}, QStringLiteral("TfrmKGI170"));
  ScreenFactory::registerScreen<TfrmKGI180>({QStringLiteral("KGI180")}, QStringLiteral("TfrmKGI180"));
  ScreenFactory::registerScreen<TfrmKGI190>({QStringLiteral("KGI190")}, QStringLiteral("TfrmKGI190"));
  ScreenFactory::registerScreen<TfrmKGI200>({QStringLiteral("KGI200")}, QStringLiteral("TfrmKGI200"));
  ScreenFactory::registerScreen<TfrmKGI360>({QStringLiteral("KGI360")}, QStringLiteral("TfrmKGI360"));
}
