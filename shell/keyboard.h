#pragma once
#include <functional>

class QKeyEvent;
class QKeySequence;
class QWidget;

// The keyboard's rules on every screen: where Enter leads and when an F-key acts.

// Enter's road through a form: its tab order without the buttons Enter must never reach — the
// close button (bbtClose) and the buttons of the search row (panSearch) other than its search
// button (bbtSearch): a year stepper or a picker changes a condition (F1 opens a picker). From a
// condition of the search row the road goes on through the row's conditions to the search
// button, wherever the focus chain puts it.
bool OnEnterRoad(QWidget* form, const QWidget* control);
// The control after from on Enter's road of form, wrapping round; nullptr when there is none.
QWidget* NextOnEnterRoad(QWidget* form, QWidget* from);
// Enter in an editable combo whose text is selected (by Tab, or an inline completion) would
// only end the completion there and stop the clerk: before the key arrives the selection is
// dropped, so the combo leaves Enter to the form and it moves on.
void KeepEnterFromInlineCompletion(QWidget* form, const QKeyEvent* event);
// The button that closes form (its bbtClose): Enter on it asks before the screen closes.
bool ClosesForm(const QWidget* form, const QWidget* control);
// What Enter does on a focused close button: a screen asks before it closes; a popup never
// closes by Enter (the clerk's answer, a payment, may be on it) and moves on instead.
enum class EnterOnClose { Asks, MovesOn };
// Enter that the focused control left unused travels up to the form: a push or tool button is
// pressed, as a click would (the close button as onClose says); from a field or a box the
// focus moves on along Enter's road, so an Enter walk never stops dead and never reaches the
// close button or a button that changes a condition. True when the key was used.
bool EnterLeftUnused(QWidget* form, QKeyEvent* event, EnterOnClose onClose);

// True when the key's shown buttons on form — those that show it in their caption, "저장(F2)" —
// are all greyed: the key then does nothing at all (no check, no message). Hidden buttons do not
// count.
bool HotkeyOfGreyedButton(const QWidget* form, const QKeySequence& key);
// Runs an F-key's handler under RunHandler, as a click of its button would, unless
// HotkeyOfGreyedButton.
void RunHotkey(const QWidget* form, const QKeySequence& key, const std::function<void()>& handler);
