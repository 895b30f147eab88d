#pragma once
// Drives a modal dialog from inside its own event loop, the way a user works in it.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zelu::test {

class ModalDriver {
 public:
  // Runs act on the modal dialog as soon as one is up; only once.
  explicit ModalDriver(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || !dialog->isVisible()) return;
      timer_.stop();
      dialog->activateWindow();  // the offscreen platform activates only when asked
      QApplication::setActiveWindow(dialog);
      act_(dialog);
      ran_ = true;
    });
    timer_.start();
  }
  ~ModalDriver() { timer_.stop(); }
  bool ran() const { return ran_; }

 private:
  std::function<void(QWidget*)> act_;
  QTimer timer_;
  bool ran_ = false;
};

// The widget that has the keyboard, or the dialog itself.
inline QWidget* keyboardOf(QWidget* dialog) {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus : dialog;
}

}  // namespace zelu::test
