/*
 * Registers both change screens under their codes and class names, then the two writers that book
 * a transfer and a change.
 */
#include "seasonticket/changes/changes.h"

#include "seasonticket/changes/changesave.h"
#include "seasonticket/changes/kgi250.h"
#include "seasonticket/changes/kgi260.h"
#include "shell/screenfactory.h"

void RegisterChangeScreens() {
  ScreenFactory::registerScreen<TfrmKGI250>({QStringLiteral("KGI250")}, QStringLiteral("TfrmKGI250"));
  ScreenFactory::registerScreen<TfrmKGI260>({QStringLiteral("KGI260")}, QStringLiteral("TfrmKGI260"));
  transferbooking::RegisterTransferWriter();
  changesave::RegisterChangeWriter();
}
