#include "shell/startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <cstdio>
#include <memory>

#include "platform/core/messageservice.h"
#include "shell/handlerguard.h"
#include "shell/k0main.h"
#include "shell/startupscreens.h"
#include "shell/zzc000.h"
#include "shell/zzc010.h"
#include "shell/zzd000.h"

namespace {

// One running copy per user: a lock file, and a local server through which a second copy
// asks the first to raise its main window.
class SingleInstanceGuard {
 public:
  explicit SingleInstanceGuard(const QString& name)
      : name_(name), lock_(QDir::temp().filePath(name + QStringLiteral(".lock"))) {
    lock_.setStaleLockTime(0);
  }

  bool acquire() {
    if (!lock_.tryLock(0)) return false;
    QLocalServer::removeServer(name_);
    server_.listen(name_);
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
      while (QLocalSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        if (frmK0Main && frmK0Main->isVisible()) {
          frmK0Main->setWindowState((frmK0Main->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
          frmK0Main->raise();
          frmK0Main->activateWindow();
        }
        s->write("ok\n");
        s->flush();
      }
    });
    return true;
  }

  // Tells the running copy to come to the front.
  void raiseRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(2000)) return;
    socket.write("raise\n");
    socket.waitForBytesWritten(1000);
    socket.waitForReadyRead(1000);
  }

 private:
  QString name_;
  QLockFile lock_;
  QLocalServer server_;
};

// The demo's screen: the program of the user's menu, opened under its menu caption, the
// search conditions "field=text" (several joined by ";") typed in when given, and its search
// run once so the picture shows it at work. When the search stops at an empty condition (the
// screen puts the focus back there with its message), the field's name is printed so the
// condition can be given, whether or not the window was active as the field took the focus.
void OpenDemoProgram(TfrmK0Main& mainWindow, const QString& programId, const QString& conditions) {
  QAction* item = mainWindow.FindMenuProgram(programId);
  if (!item || !mainWindow.OpenProgram(item->text(), programId)) return;
  QWidget* screen = mainWindow.ProgramScreen(programId);
  if (!screen) return;
  for (const QString& condition : conditions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype eq = condition.indexOf(QLatin1Char('='));
    auto* field = eq > 0 ? screen->findChild<QLineEdit*>(condition.left(eq).trimmed()) : nullptr;
    if (field) field->setText(condition.mid(eq + 1));
    else std::fprintf(stderr, "ZELU_DEMO_SEARCH: %s has no field %s\n", qPrintable(programId), qPrintable(condition.left(eq)));
  }
  auto* search = screen->findChild<QAbstractButton*>(QStringLiteral("bbtSearch"));
  if (!search || !search->isVisibleTo(screen) || !search->isEnabled()) return;
  // The conditions still empty before the search: a search that stops at one of them moves the
  // focus there, and a screen may fill it as it takes the focus (a to-date becomes today) when
  // the window is already active, so the field is known by the focus, not by its text after.
  // Empty: no letter or digit (a date mask shows its separators, "-" or "/").
  const auto empty = [](const QLineEdit* field) {
    for (const QChar c : field->text())
      if (c.isLetterOrNumber()) return false;
    return true;
  };
  QSet<const QLineEdit*> emptyBefore;
  for (const QLineEdit* field : screen->findChildren<QLineEdit*>())
    if (field->isVisibleTo(screen) && empty(field)) emptyBefore.insert(field);
  const QWidget* focusBefore = screen->window()->focusWidget();
  search->click();
  auto* stopped = qobject_cast<QLineEdit*>(screen->window()->focusWidget());
  if (stopped && screen->isAncestorOf(stopped) && emptyBefore.contains(stopped) &&
      (stopped != focusBefore || empty(stopped))) {
    std::printf("search stopped at %s\n", qPrintable(stopped->objectName()));
    std::fflush(stdout);
  }
}

// The screen as the desktop shows it (the window's frame and the task bar of a window
// manager included); without a screen to grab (offscreen), the main window alone.
QPixmap DesktopPicture(QWidget& mainWindow) {
  QPixmap picture;
  if (QScreen* screen = mainWindow.screen()) picture = screen->grabWindow(0);
  return picture.isNull() ? mainWindow.grab() : picture;
}

// Whether a window manager places the main window. On X11 a window manager of the desktop
// standard names its check window on the root window (_NET_SUPPORTING_WM_CHECK), and that
// window names itself (a name left by one that has ended does not). Other desktops always have
// one; the offscreen and minimal platforms have none.
bool WindowManagerPlaces() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return true;
  xcb_connection_t* c = x11->connection();
  const QByteArray name("_NET_SUPPORTING_WM_CHECK");
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr), &free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const xcb_window_t none = XCB_WINDOW_NONE;
  const auto checkWindowOf = [&](xcb_window_t window) -> xcb_window_t {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr), &free);
    if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4) return none;
    return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
  };
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t check = screen ? checkWindowOf(screen->root) : none;
  return check != none && checkWindowOf(check) == check;
}

// Where no window manager places the main window, it takes the screen's available area itself:
// its frame (with a window manager's title bar, were there one) inside that area.
void FillAvailableArea(QWidget& mainWindow) {
  const QScreen* screen = mainWindow.screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QRect frame = mainWindow.frameGeometry();
  const QSize border = frame.size() - mainWindow.geometry().size();
  if (frame.topLeft() == available.topLeft() && frame.size() == available.size()) return;
  mainWindow.resize((available.size() - border).expandedTo(mainWindow.minimumSize()));
  mainWindow.move(available.topLeft());  // the frame's place
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

int RunProgram(QApplication& app, const QStringList& launcherArgs, const StartupOptions& options) {
  SingleInstanceGuard guard(options.instanceName);
  if (!guard.acquire()) {
    guard.raiseRunningCopy();
    return 0;
  }
  QApplication::setApplicationName(ApplicationTitle);
  zelu::MessageService::setApplicationTitle(ApplicationTitle);

  auto splash = std::make_unique<TfrmZZC010>();
  splash->show();
  app.processEvents();

  TfrmZZD000 dataModule(launcherArgs);
  if (dataModule.terminateRequested()) return 1;

  // Declared before the window so the global is cleared after the window is gone.
  struct ClearMainWindow {
    ~ClearMainWindow() { frmK0Main = nullptr; }
  } clearMainWindow;
  TfrmK0Main mainWindow;
  if (!mainWindow.mayShow()) return 1;
  splash.reset();

  OracleBanner = options.bannerReader ? options.bannerReader() : GetOracleBanner();
  if (BannerNeedsNotice(OracleBanner)) ShowPlainMessage(OracleBanner);

  // The window manager places and maximises the window, frame and all, when it answers; the
  // program does not move it meanwhile.
  mainWindow.showMaximized();
  // The window is drawn first; the hidden screens made at start follow at once, before any
  // input is taken, so none of them can be asked for before it exists and start-up does not
  // grow with their number.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Without a window manager (a bare X server such as Xvfb) nobody maximises the window.
  if (!WindowManagerPlaces()) FillAvailableArea(mainWindow);
  if (qEnvironmentVariableIsSet("ZELU_REPORT_SHOWN")) {  // for the start-up benchmark
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
  }
  // Kept for the whole run. An error in one of them ends the start-up.
  StartupScreens startupScreens;
  const QStringList startupClasses = options.startupClasses.isEmpty() ? StartupScreens::ClassNames() : options.startupClasses;
  if (!RunHandler([&] { startupScreens.CreateAll(startupClasses); })) return 1;
  if (options.startupNotice) {
    const QString notice = options.startupNotice();
    if (!notice.isEmpty()) zelu::MessageService::show(zelu::MessageService::Kind::Info, notice);
  }

  // For a headless run: open a screen when asked, save a picture of the main window, and
  // end after a while.
  const QString demoProgram = qEnvironmentVariable("ZELU_DEMO_PROGRAM");
  if (!demoProgram.isEmpty()) OpenDemoProgram(mainWindow, demoProgram, qEnvironmentVariable("ZELU_DEMO_SEARCH"));
  const QString shot = qEnvironmentVariable("ZELU_SCREENSHOT");
  const int exitAfter = qEnvironmentVariableIntValue("ZELU_EXIT_AFTER_MS");
  if (!shot.isEmpty())
    QTimer::singleShot(std::max(500, exitAfter > 0 ? exitAfter / 2 : 1500), &mainWindow,
                       [&mainWindow, shot] { DesktopPicture(mainWindow).save(shot); });
  if (exitAfter > 0) QTimer::singleShot(exitAfter, &app, &QApplication::quit);
  // For the start-up benchmark and tests: end once the message loop runs.
  if (qEnvironmentVariableIsSet("ZELU_QUIT_WHEN_SHOWN")) QTimer::singleShot(0, &app, &QApplication::quit);

  return app.exec();
}
