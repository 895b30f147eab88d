#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

// Money between the card network and the database. While a guard lives, a close of its screen,
// of the main window or of the program is held back: the close is refused, and the refused
// windows are closed once the last guard has ended and control is back in the event loop. So
// an action that takes money never runs on a screen that is gone.
class MoneyInFlight {
 public:
  // From the first approval of screen's action to the end of its slips after the commit.
  explicit MoneyInFlight(QWidget* screen);
  ~MoneyInFlight();
  MoneyInFlight(const MoneyInFlight&) = delete;
  MoneyInFlight& operator=(const MoneyInFlight&) = delete;

  // Any money in flight, on any screen.
  static bool Active();
  // Money in flight on screen or on a screen inside it.
  static bool Holds(const QWidget* window);
  // Closes window once no money is in flight any more (queued, after the action's handler).
  static void CloseWhenSettled(QWidget* window);
  // The short message of a held-back close.
  static QString HeldMessage();

 private:
  QPointer<QWidget> screen_;
};
