#pragma once
class QWidget;

// Every popup fits the clerk's desktop: its inner area is at most what a 1024×768 desktop leaves
// below a title bar and above the task bar (TfrmZZMain::LeastClientSize()), and it lies on the
// screen's free area, title bar included, so its lower rows and its buttons are in view.

// Caps the popup's size; a popup made larger than the desktop shows its rows scrolled.
void CapPopupSize(QWidget* popup);
// Caps the size and moves the popup, the least way, onto the screen's free area (a popup centred
// on a main window taller than the screen would stand under the task bar).
void FitPopupOnDesktop(QWidget* popup);
