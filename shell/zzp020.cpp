/*
 * Lays the base bands out again for landscape paper under its own form name.
 */
#include "shell/zzp020.h"

TfrmZZP020::TfrmZZP020(QObject* parent) : TfrmZZP010(parent) {
  setObjectName(QStringLiteral("frmZZP020"));
  SetOrientation(QPageLayout::Landscape);
}
