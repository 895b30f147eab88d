#pragma once
// A desk screen inside the main window, opened by its menu item, while its paid action prints
// the slips (the receipt printer on a pseudo-terminal): every way the screen, the main window
// or the program can be asked to close, fired when the first slip reaches the printer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "shell/k0main.h"
#include "shell/moneyinflight.h"
#include "shell/zzi000.h"
#include "tests/support/pty.h"

namespace zelu::test {

enum class CloseRoute { TabClose, CloseProgram, MainWindow, AllWindows, Quit };

inline const char* routeName(CloseRoute route) {
  switch (route) {
    case CloseRoute::TabClose: return "the window menu's close of the tab";
    case CloseRoute::CloseProgram: return "the program's tab closed by program id";
    case CloseRoute::MainWindow: return "the main window closed";
    case CloseRoute::AllWindows: return "every window closed";
    case CloseRoute::Quit: return "the program quits";
  }
  return "";
}

// What the clerk saw when the close was asked and after the action had ended.
struct CloseOutcome {
  bool asked = false;          // the close was asked while the slips printed
  bool heldScreen = false;     // the screen lived on under the close
  bool heldMain = false;       // and the main window stayed
  QString heldMessage;         // the screen's status line then
  bool screenGone = false;     // once the action had ended
  bool mainVisible = false;
  bool programEnded = false;   // the program's loop returned (a quit)
};

// Runs act once, when the printer has received something after this was made: during the
// printer's wait after the first slip, which lets events through.
class OnFirstSlip {
 public:
  OnFirstSlip(const PseudoTerminal& printer, std::function<void()> act)
      : printer_(printer), before_(printer.received().size()), act_(std::move(act)) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (printer_.received().size() == before_) return;
      poll_.stop();
      act_();
    });
    poll_.start();
  }

 private:
  const PseudoTerminal& printer_;
  qsizetype before_;
  std::function<void()> act_;
  QTimer poll_;
};

class DeskInMainWindow {
 public:
  ~DeskInMainWindow() {
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The main window at 1024×768 with the program opened from its menu item.
  QWidget* open(const QString& programId) {
    main = std::make_unique<TfrmK0Main>();
    main->setWindowState(Qt::WindowNoState);
    main->resize(1024, 768);
    main->show();
    QApplication::setActiveWindow(main.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    auto* item = main->findChild<QAction*>(QStringLiteral("mmuProgram") + programId);
    EXPECT_NE(item, nullptr) << programId.toStdString() << " is not in the menu";
    if (item) item->trigger();
    screen = main->ProgramScreen(programId);
    programId_ = programId;
    return screen;
  }

  // Runs the screen's paid action; route asks for the close once the first slip has reached
  // the printer. Returns once the held-back close has been done.
  CloseOutcome closeDuringTheSlips(CloseRoute route, const PseudoTerminal& printer,
                                   const std::function<void()>& action) {
    CloseOutcome out;
    std::optional<OnFirstSlip> firstSlip;
    firstSlip.emplace(printer, [&] {
      out.asked = MoneyInFlight::Active();
      ask(route);
      out.heldScreen = !screen.isNull();
      out.heldMain = main->isVisible();
      if (auto* form = qobject_cast<TfrmZZI000*>(screen.data())) out.heldMessage = form->Message();
    });
    if (route == CloseRoute::Quit) {
      // The program's own loop runs the action; once the action has ended the main window
      // closes, and with the last window the program ends.
      QApplication::setQuitOnLastWindowClosed(true);
      bool ended = false;
      QTimer::singleShot(0, [&] { action(); });
      QTimer watchdog;  // a bound that fails the case, never a measured time
      watchdog.setSingleShot(true);
      QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
      watchdog.start(60000);
      ended = QCoreApplication::exec() == 0;
      QApplication::setQuitOnLastWindowClosed(false);
      out.programEnded = ended;
    } else {
      action();
    }
    firstSlip.reset();
    out.screenGone = QTest::qWaitFor([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return screen.isNull();
    });
    out.mainVisible = main->isVisible();
    return out;
  }

  std::unique_ptr<TfrmK0Main> main;
  QPointer<QWidget> screen;

 private:
  void ask(CloseRoute route) {
    switch (route) {
      case CloseRoute::TabClose: main->findChild<QAction*>(QStringLiteral("mmuMenuWindowClose"))->trigger(); break;
      case CloseRoute::CloseProgram: main->closeProgram(programId_); break;
      case CloseRoute::MainWindow: main->close(); break;
      case CloseRoute::AllWindows: QApplication::closeAllWindows(); break;
      case CloseRoute::Quit: QCoreApplication::quit(); break;
    }
  }
  QString programId_;
};

// Whether the main window stays once the held-back close has been done.
inline bool mainStays(CloseRoute route) { return route == CloseRoute::TabClose || route == CloseRoute::CloseProgram; }

}  // namespace zelu::test
