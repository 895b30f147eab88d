/*
 * Steers keyboard entry on panels whose fields are found at run time. Two walks feed the rest: the
 * focus chain, filtered by CanTabTo, decides where the focus can go, and the child tree, cut off
 * at a given depth, decides which fields are emptied or made ready. Nothing is remembered between
 * calls; the widgets hold all the state.
 */
#include "shell/panelinput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/grid/twcombo.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"

namespace {

// A control of a type not tested here counts as editable.
bool isReadOnly(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->isReadOnly();
  if (auto* c = qobject_cast<const TwCombo*>(w)) return c->isReadOnly();
  return false;
}

bool isTextField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w);
}

// A control that holds its own parts (a combo's line edit, a memo's viewport): the search
// for a panel's fields does not look inside it.
bool isLeafControl(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) || w->focusProxy();
}

// The controls on panel, down to maxDepth levels (its own children are level 1).
void collectControls(QWidget* parent, int depth, int maxDepth, QList<QWidget*>& out) {
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // A dialog parented to the panel is a child object but a window of its own, so it and its
    // fields are left alone.
    if (!w || w->isWindow()) continue;
    out << w;
    // With maxDepth 4, a control at level 4 is listed but not opened.
    if (depth < maxDepth && !isLeafControl(w)) collectControls(w, depth + 1, maxDepth, out);
  }
}

}  // namespace

bool CanTabTo(const QWidget* w) {
  // A control with a focus proxy is left out because the focus would land on the proxy. Visibility
  // is judged relative to the window, so the answer does not depend on the window being shown yet.
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled() &&
         w->isVisibleTo(w->window());
}

QList<QWidget*> TabOrderIn(QWidget* container) {
  QList<QWidget*> out;
  if (!container) return out;
  // The focus chain is a ring through the whole window, so the walk passes widgets outside the
  // container and ends when it comes back to it. The container itself is not in the result.
  for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain())
    if (container->isAncestorOf(w) && CanTabTo(w)) out << w;
  return out;
}

QWidget* NextTabControl(QWidget* form, QWidget* from, bool forward) {
  const QList<QWidget*> order = TabOrderIn(form);
  if (order.isEmpty()) return nullptr;
  // A field's own inner part (an editable combo's line edit) stands for the field.
  qsizetype at = -1;
  // The search climbs from the focused widget to the nearest ancestor in the tab order and stops
  // at the form.
  for (QWidget* w = from; w && at < 0 && w != form; w = w->parentWidget()) at = order.indexOf(w);
  // A start that is null or no tab stop, such as a disabled field, leads to the first or last
  // control.
  if (at < 0) return forward ? order.first() : order.last();
  const qsizetype n = order.size();
  // Going back adds n - 1 instead of subtracting 1, so the index cannot turn negative: with 5
  // controls, from index 0, (0 + 4) % 5 gives 4.
  return order[(at + (forward ? 1 : n - 1)) % n];
}

void FilterDigitKey(QWidget* control, QChar& key, const QString& extra) {
  // Without a control the key passes unfiltered.
  if (!control || key.isNull()) return;
  if (key == '\b' || key == '\r' || (key >= '0' && key <= '9') || extra.contains(key)) return;
  key = QChar();
}

void FilterLetterKey(QWidget* control, QChar& key, const QString& extra) {
  if (!control || key.isNull()) return;
  if (key == '\b' || key == '\r' || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || extra.contains(key))
    return;
  key = QChar();
}

void FilterSetKey(QWidget* control, QChar& key, const QString& allowed) {
  if (!control || key.isNull()) return;
  // Only the key is upper-cased, so letters in allowed must be capitals: "YN" lets y and Y pass,
  // "yn" refuses both.
  if (key == '\b' || key == '\r' || allowed.contains(key.toUpper())) return;
  key = QChar();
}

void SetFocusColor(QWidget* control, bool entering) {
  if (!control) return;
  const bool combo = qobject_cast<TwCombo*>(control) != nullptr;
  if (!combo && !isTextField(control)) return;
  if (entering) {
    if (combo || !isReadOnly(control)) TwSetBackground(control, clYellow);
  } else {
    TwSetBackground(control, isReadOnly(control) ? clBtnFace : clWindow);
  }
}

void MovePanelFocus(QWidget* form, QWidget* control, bool forward) {
  if (!control) return;
  QWidget* panel = control->parentWidget();
  // The panel must be the form or lie inside it; a null form skips this test.
  if (!panel || (form && panel != form && !form->isAncestorOf(panel))) return;
  if (!panel->isEnabled() || !panel->isVisibleTo(panel->window())) return;
  const QList<QWidget*> fields = TabOrderIn(panel);
  if (fields.isEmpty()) return;
  (forward ? fields.first() : fields.last())->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void FocusPriorPanel(QWidget* form, QWidget* control) { MovePanelFocus(form, control, false); }

void ClearPanelEdits(QWidget* /*form*/, QWidget* panel) {
  if (!panel) return;
  QList<QWidget*> controls;
  collectControls(panel, 1, 6, controls);
  for (QWidget* w : controls) {
    // The first matching branch wins, so number fields are tested ahead of plain line edits and
    // get the value 0 instead of an empty text.
    if (auto* n = qobject_cast<TwNumEdit*>(w)) {
      n->setValue(0);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->clear();
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
      t->clear();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
      p->clear();
    } else if (auto* nl = qobject_cast<TwNumLabel*>(w)) {
      nl->setValue(0);
    } else if (auto* l = qobject_cast<TwLabel*>(w)) {
      if (l->LabelStyle() == TwLabelStyle::mlbsDeep) l->clear();
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && !qobject_cast<TwCombo*>(w)) {
      // An empty combo has no first item to select. A changed index emits the combo's signals, so
      // handlers of the form may run here.
      if (c->count() > 0) c->setCurrentIndex(0);
    }
  }
}

void ResetPanelForInput(QWidget* /*form*/, QWidget* panel) {
  if (!panel) return;
  QList<QWidget*> controls;
  collectControls(panel, 1, 4, controls);
  for (QWidget* w : controls) {
    if (isTextField(w)) {
      w->setEnabled(true);
      // Enabling the field and giving it tab focus must come before the search below, because
      // TabOrderIn leaves out fields that lack either.
      w->setFocusPolicy(Qt::StrongFocus);
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(false);
      if (auto* t = qobject_cast<QTextEdit*>(w)) t->setReadOnly(false);
      if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(false);
      TwSetBackground(w, clWindow);
    } else if (qobject_cast<QComboBox*>(w) && !qobject_cast<TwCombo*>(w)) {
      w->setEnabled(true);
      TwSetBackground(w, clWindow);
    }
  }
  // Combos and memos earlier in the order are passed over; without a usable line edit the focus
  // stays where it is.
  for (QWidget* w : TabOrderIn(panel))
    if (qobject_cast<QLineEdit*>(w)) {
      w->setFocus(Qt::TabFocusReason);
      break;
    }
}
