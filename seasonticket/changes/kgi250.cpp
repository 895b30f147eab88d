/*
 * Opens the shared change form in its transfer mode, Screen::Transfer.
 */
#include "seasonticket/changes/kgi250.h"

TfrmKGI250::TfrmKGI250(QWidget* parent) : TfrmChangeForm(Screen::Transfer, parent) {
  setObjectName(QStringLiteral("frmKGI250"));
}
