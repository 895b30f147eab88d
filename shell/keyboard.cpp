#include "shell/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QAbstractSpinBox>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>

#include "shell/handlerguard.h"
#include "shell/panelinput.h"
#include "shell/zzc000.h"

namespace {
// A button that acts when pressed (a box or a radio button is a field: Enter moves on from it).
bool isPushed(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
         !qobject_cast<const QRadioButton*>(w);
}
QWidget* searchRowOf(QWidget* form) { return form ? form->findChild<QWidget*>(QStringLiteral("panSearch")) : nullptr; }
bool isSearchButton(const QWidget* w) { return w->objectName() == QLatin1String("bbtSearch"); }
}  // namespace

bool ClosesForm(const QWidget* form, const QWidget* control) {
  return form && control && isPushed(control) && control->objectName() == QLatin1String("bbtClose") &&
         form->isAncestorOf(control);
}

bool OnEnterRoad(QWidget* form, const QWidget* control) {
  if (!isPushed(control)) return true;
  if (ClosesForm(form, control)) return false;
  QWidget* row = searchRowOf(form);
  return !row || !row->isAncestorOf(control) || isSearchButton(control);
}

QWidget* NextOnEnterRoad(QWidget* form, QWidget* from) {
  const QList<QWidget*> order = TabOrderIn(form);
  const qsizetype n = order.size();
  qsizetype at = -1;
  for (QWidget* w = from; w && at < 0 && w != form; w = w->parentWidget()) at = order.indexOf(w);
  if (at < 0) {
    for (QWidget* w : order)
      if (OnEnterRoad(form, w)) return w;
    return nullptr;
  }
  // A field's own inner part (an editable combo's line edit) is no step of its own.
  const QWidget* field = order[at];
  const auto beyond = [field](const QWidget* w) { return w != field && !field->isAncestorOf(w); };
  // From a condition of the search row: its next condition, else its search button.
  QWidget* row = searchRowOf(form);
  if (row && row->isAncestorOf(field) && !isSearchButton(field)) {
    for (qsizetype i = at + 1; i < n; ++i)
      if (row->isAncestorOf(order[i]) && !isPushed(order[i]) && beyond(order[i])) return order[i];
    for (QWidget* w : order)
      if (row->isAncestorOf(w) && isSearchButton(w)) return w;
  }
  for (qsizetype k = 1; k < n; ++k)
    if (QWidget* w = order[(at + k) % n]; OnEnterRoad(form, w) && beyond(w)) return w;
  return nullptr;
}

bool EnterLeftUnused(QWidget* form, QKeyEvent* event, EnterOnClose onClose) {
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                     (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  QWidget* focus = enter ? QApplication::focusWidget() : nullptr;
  if (!focus || !form->isAncestorOf(focus) || !focus->isEnabled()) return false;
  auto* button = qobject_cast<QAbstractButton*>(focus);
  const bool closes = ClosesForm(form, button);
  if (isPushed(button) && !(closes && onClose == EnterOnClose::MovesOn)) {
    QPointer<QAbstractButton> pressed(button);
    if (closes && !ShowQuestionMessage(QStringLiteral("화면을 닫으시겠습니까?"))) return true;
    if (pressed) pressed->click();  // its handlers run under their own guard
    return true;
  }
  const bool field = button || qobject_cast<QLineEdit*>(focus) || qobject_cast<QComboBox*>(focus) ||
                     qobject_cast<QAbstractSpinBox*>(focus);
  if (!field) return false;
  if (QWidget* next = NextOnEnterRoad(form, focus)) next->setFocus(Qt::TabFocusReason);
  return true;
}

void KeepEnterFromInlineCompletion(QWidget* form, const QKeyEvent* event) {
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                     (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  QWidget* focus = enter ? QApplication::focusWidget() : nullptr;
  if (!focus || !form->isAncestorOf(focus)) return;
  auto* combo = qobject_cast<QComboBox*>(focus);
  if (!combo) combo = qobject_cast<QComboBox*>(focus->parentWidget());
  // The completed text stays; only its selection goes.
  if (combo && combo->lineEdit()) combo->lineEdit()->deselect();
}

bool HotkeyOfGreyedButton(const QWidget* form, const QKeySequence& key) {
  const QString shown = QLatin1Char('(') + key.toString(QKeySequence::PortableText) + QLatin1Char(')');
  bool greyed = false;
  // A hidden button's key may be bound on purpose to another action of the screen: only a
  // button the clerk sees greyed stops its key.
  for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
    if (button->isHidden() || !button->text().contains(shown)) continue;
    if (button->isEnabled()) return false;
    greyed = true;
  }
  return greyed;
}

void RunHotkey(const QWidget* form, const QKeySequence& key, const std::function<void()>& handler) {
  if (!HotkeyOfGreyedButton(form, key)) RunHandler(handler);
}
