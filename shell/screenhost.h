#pragma once
#include <QString>

class QWidget;

// What a screen asks of the window that holds its tab: open another program, close the
// screen itself. The main window provides it; a screen finds it among its ancestors, so a
// screen outside a tab (a start-up instance, a test's own window) simply has none.
class ScreenHost {
 public:
  // Opens the program in a tab (or activates its open tab); returns when it is open.
  virtual void WM_PROGRAMOPEN(const QString& caption, const QString& programId) = 0;
  // Frees the tab that holds screen, with the screen; nothing when no tab holds it.
  virtual void WM_PROGRAMCLOSE(QWidget* screen) = 0;

  // The host among widget's ancestors, or nullptr.
  static ScreenHost* Of(const QWidget* widget);

 protected:
  ~ScreenHost() = default;
};
