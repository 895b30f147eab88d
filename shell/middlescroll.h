#pragma once
class QWidget;

// Puts a screen's middle panel (panMain, in the screen's own top layout) into a scroll area
// that moves it up and down, for a screen whose middle can be taller than its tab: the search
// row above and the button row below then stay in view. The area asks for the panel's whole
// width, so the screen is never made narrower than that (a screen too wide for its tab still
// shows as too wide). Controls keep their depth below panMain.
void ScrollMiddle(QWidget* screen, QWidget* middle);
