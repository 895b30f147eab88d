#pragma once
#include <QChar>
#include <QColor>
#include <QList>
#include <QString>

class QWidget;

// Services of the keyboard input screens: key filters, focus colours and the moves of the
// focus between the fields of a panel. "Tab order" is the order of Qt's focus chain; a
// field can take a Tab when it is enabled, visible and accepts the focus by Tab.

// Colours of the input screens.
inline const QColor clYellow(0xFF, 0xFF, 0x00);
inline const QColor clBtnFace(0xF0, 0xF0, 0xF0);
inline const QColor clWindow(0xFF, 0xFF, 0xFF);

bool CanTabTo(const QWidget* control);
// The fields under container that can take a Tab, in tab order.
QList<QWidget*> TabOrderIn(QWidget* container);
// The control after (before) from in the tab order of form, wrapping round; nullptr when
// form has none.
QWidget* NextTabControl(QWidget* form, QWidget* from, bool forward);

// Key filters of a key-press handler: a refused key becomes no key (a null QChar).
// Backspace, Enter and the digits pass, and the characters of extra.
void FilterDigitKey(QWidget* control, QChar& key, const QString& extra = {});
// Backspace, Enter and the letters A-Z, a-z pass, and the characters of extra.
void FilterLetterKey(QWidget* control, QChar& key, const QString& extra = {});
// Backspace and Enter pass; any other key only when its upper-case form is in allowed.
void FilterSetKey(QWidget* control, QChar& key, const QString& allowed);

// On entering, an editable text field, memo, number or masked field turns yellow (a TwCombo
// always does); on leaving, such a field is grey when read-only and white otherwise. Other
// controls keep their colour.
void SetFocusColor(QWidget* control, bool entering);
// Forward: the first field of the control's parent panel gets the focus; backward: its last.
void MovePanelFocus(QWidget* form, QWidget* control, bool forward);
void FocusPriorPanel(QWidget* form, QWidget* control);
// Empties the fields on panel (up to five levels of sub-panels below it): text fields and
// memos emptied, boxed labels emptied, number fields and labels 0, a plain combo box to its
// first item.
void ClearPanelEdits(QWidget* form, QWidget* panel);
// Makes the fields on panel (up to three levels below it) ready for a new row: enabled,
// tab stops, not read-only, white; the first text field in tab order gets the focus.
void ResetPanelForInput(QWidget* form, QWidget* panel);
