#include "payment/cardexchange.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <exception>

namespace zelu::payment {
namespace {

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// Swallows user input aimed at the windows that were open when it was made.
class InputBlocker : public QObject {
 public:
  InputBlocker() {
    for (QWidget* w : QApplication::topLevelWidgets()) widgets_.insert(w);
    for (QWindow* w : QGuiApplication::topLevelWindows()) windows_.insert(w);
    qApp->installEventFilter(this);
  }
  ~InputBlocker() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!isUserInput(event->type())) return false;
    if (receiver->isWindowType()) return windows_.contains(static_cast<QWindow*>(receiver));
    QObject* owner = receiver->isWidgetType() ? receiver : receiver->parent();  // a shortcut's widget
    if (!owner || !owner->isWidgetType()) return false;
    return widgets_.contains(static_cast<QWidget*>(owner)->window());
  }

 private:
  QSet<QWidget*> widgets_;
  QSet<QWindow*> windows_;
};

}  // namespace

void RunCardExchange(const std::function<void()>& work, const std::function<void(int seconds)>& tick) {
  std::exception_ptr failure;
  QThread* thread = QThread::create([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  {
    InputBlocker blocker;
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    timer.setInterval(250);  // a second is shown within a quarter of a second
    int shown = 0;
    if (tick) {
      tick(0);
      QObject::connect(&timer, &QTimer::timeout, [&] {
        const int seconds = static_cast<int>(clock.elapsed() / 1000);
        if (seconds == shown) return;
        shown = seconds;
        tick(seconds);
      });
      timer.start();
    }
    thread->start();
    loop.exec();
    // A quit of the program ends the loop early, and the work may still need this thread
    // (a signature dialog, which then returns at once): serve it until the work has ended.
    while (!thread->wait(QDeadlineTimer(20))) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  delete thread;
  if (failure) std::rethrow_exception(failure);
}

void RunOnUiThread(const std::function<void()>& f) {
  if (!qApp || QThread::currentThread() == qApp->thread()) {
    f();
    return;
  }
  QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

}  // namespace zelu::payment
