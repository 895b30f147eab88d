/*
 * Turns keys pressed in the input fields of a screen into focus moves, searches, lookups and
 * limits on what can be typed. The base handler runs first in edtKeyDown and edtKeyPress, and this
 * class then acts on the key it left. Forward moves follow Enter's road, backward moves the plain
 * tab order, and both stay within the sender's panel.
 */
#include "shell/kzi000.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

#include "platform/grid/twcombo.h"
#include "shell/panelinput.h"
#include "shell/keyboard.h"

namespace {
bool isMemo(const QWidget* w) { return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w); }
}  // namespace

TfrmKZI000::TfrmKZI000(QWidget* parent) : TfrmZZI010(parent), prcKProc(FormConnection()) {
  setObjectName(QStringLiteral("frmKZI000"));
}

// In a destructor the virtual call reaches this class's own FormDestroy; an override in a derived
// screen is not run from here.
TfrmKZI000::~TfrmKZI000() { FormDestroy(); }

void TfrmKZI000::FormDestroy() { qryQuery.close(); }

void TfrmKZI000::edtEnter(QWidget* sender) { SetFocusColor(sender, true); }
void TfrmKZI000::edtExit(QWidget* sender) { SetFocusColor(sender, false); }

void TfrmKZI000::MoveToNextField(QWidget* sender, bool allowSearch) {
  QWidget* next = NextOnEnterRoad(this, sender);
  if (allowSearch && next == bbtSearch) {
    bbtSearch->click();
    return;
  }
  if (next && next->parentWidget() == sender->parentWidget())
    next->setFocus(Qt::TabFocusReason);
  else
    MovePanelFocus(this, sender, true);
}

void TfrmKZI000::MoveToPriorField(QWidget* sender) {
  QWidget* prior = NextTabControl(this, sender, false);
  if (prior && prior->parentWidget() == sender->parentWidget())
    prior->setFocus(Qt::BacktabFocusReason);
  else
    FocusPriorPanel(this, sender);
}

void TfrmKZI000::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZI010::edtKeyDown(sender, key, shift);
  const bool memo = isMemo(sender);
  const bool anyCombo = qobject_cast<QComboBox*>(sender) != nullptr;
  const bool twCombo = qobject_cast<TwCombo*>(sender) != nullptr;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (memo) return;
      // A key set to 0 counts as used: code that runs after this method, such as the Escape test
      // in TfrmKZI020, no longer sees it.
      key = 0;
      MoveToNextField(sender, true);
      return;
    case Qt::Key_Down:
      // A combo needs Up and Down for its list and a memo for its lines, so both keep them.
      if (anyCombo || memo) return;
      key = 0;
      MoveToNextField(sender, false);
      return;
    case Qt::Key_Up:
      if (anyCombo || memo) return;
      key = 0;
      MoveToPriorField(sender);
      return;
    case Qt::Key_Right:
      // Left and Right change fields from a TwCombo only; elsewhere they still move the text
      // cursor.
      if (!twCombo) return;
      key = 0;
      MoveToNextField(sender, false);
      return;
    case Qt::Key_Left:
      if (!twCombo) return;
      key = 0;
      MoveToPriorField(sender);
      return;
    case Qt::Key_F1: {
      const QString wanted = QStringLiteral("Search") + sender->objectName().mid(3);
      for (QToolButton* b : findChildren<QToolButton*>())
        if (b->objectName().mid(3) == wanted) b->click();
      return;
    }
    default: return;
  }
}

void TfrmKZI000::edtKeyPress(QWidget* sender, QChar& key) {
  TfrmZZI010::edtKeyPress(sender, key);
  // A field without a Tag property gives 0 and takes any key the base lets through.
  switch (sender->property("Tag").toInt()) {
    case 11: FilterDigitKey(sender, key); break;
    case 12: FilterDigitKey(sender, key, QStringLiteral("-")); break;
    case 13: FilterLetterKey(sender, key); break;
    case 14: FilterSetKey(sender, key, QStringLiteral("YN")); break;
    default: break;
  }
}

void TfrmKZI000::bbtCancelClick() {
  Guard(bbtCancel);
  ClearPanelEdits(this, panMain);
  qryQuery.close();
  TfrmZZI010::bbtCancelClick();
}
