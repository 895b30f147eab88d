/*
 * Builds a form that is always in one of two modes, with the search conditions usable or with the
 * edit area usable. The constructor makes the buttons and ties a click and a hot key to the same
 * virtual handler, so an override serves both. The handlers call Guard first and then switch the
 * mode through SetSearchMode, which sorts the widgets with InEditArea. FormCreate sets the first
 * mode for the widgets that exist by then.
 */
#include "shell/zzi010.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmZZI010::TfrmZZI010(QWidget* parent) : TfrmZZI000(parent) {
  setObjectName(QStringLiteral("frmZZI010"));

  bbtSearch = CreateSearchPanel(panSearch, searchRow_);

  bbtSave = NewButton(QStringLiteral("bbtSave"), QStringLiteral("저장(F2)"));
  AddButton(bbtSave);
  bbtCancel = NewButton(QStringLiteral("bbtCancel"), QStringLiteral("취소(F8)"));
  AddButton(bbtCancel);

  BindClick(bbtSearch, &TfrmZZI010::bbtSearchClick);
  BindClick(bbtSave, &TfrmZZI010::bbtSaveClick);
  BindClick(bbtCancel, &TfrmZZI010::bbtCancelClick);
  popHotkeySearch = AddHotkey(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), Qt::Key_F3, [this] { bbtSearchClick(); });
  popHotkeySave = AddHotkey(QStringLiteral("popHotkeySave"), QStringLiteral("저장"), Qt::Key_F2, [this] { bbtSaveClick(); });
  popHotkeyCancel = AddHotkey(QStringLiteral("popHotkeyCancel"), QStringLiteral("취소"), Qt::Key_F8, [this] { bbtCancelClick(); });
}

void TfrmZZI010::AddSearchControl(QWidget* control) {
  control->setParent(panSearch);
  searchRow_->insertWidget(searchControls_++, control);
  // Tab (and Enter on the input bases) goes from the last condition to the search button.
  QWidget::setTabOrder(control, bbtSearch);
}

void TfrmZZI010::FormCreate() {
  TfrmZZI000::FormCreate();
  SetSearchMode(true);
}

bool TfrmZZI010::InEditArea(const QWidget* control) const {
  if (control->parentWidget() == panButtons) return true;
  const QWidget* ancestor = control->parentWidget();
  // The parent counts as level 0, so six levels are checked. A control in a frame on a panel of
  // panMain matches at level 2; one nested deeper than six levels counts as a search control.
  for (int level = 0; level < 6 && ancestor; ++level, ancestor = ancestor->parentWidget())
    if (ancestor == panMain) return true;
  return false;
}

void TfrmZZI010::SetSearchMode(bool searchMode) {
  // The form's controls are its named widgets; Qt's own inner parts ("qt_...") follow their
  // control, labels (no input) follow their panel, and the status bar stays readable.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (qobject_cast<QLabel*>(w) || w == stbMessage || stbMessage->isAncestorOf(w)) continue;
    w->setEnabled(InEditArea(w) ? !searchMode : searchMode);
  }
  if (searchMode && isVisible()) {
    if (QWidget* first = FirstControlIn(findChild<QWidget*>(QStringLiteral("panSearch")))) first->setFocus(Qt::TabFocusReason);
  }
  // The loop has also set these three: panMain lies outside its own edit area, so edit mode
  // disabled it. Enabling a parent does not bring back children that were disabled themselves.
  bbtClose->setEnabled(true);
  panMain->setEnabled(true);
  panButtons->setEnabled(true);
}

void TfrmZZI010::EnterEditMode() {
  SetSearchMode(false);
  panMain->setFocus(Qt::OtherFocusReason);
}

void TfrmZZI010::bbtSearchClick() {
  Guard(bbtSearch);
  EnterEditMode();
}

void TfrmZZI010::bbtSaveClick() { Guard(bbtSave); }

void TfrmZZI010::bbtCancelClick() {
  Guard(bbtCancel);
  SetSearchMode(true);
}
