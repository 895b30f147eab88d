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
#include <QTimer>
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
// condition can be given.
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
  search->click();
  auto* stopped = qobject_cast<QLineEdit*>(screen->window()->focusWidget());
  if (stopped && screen->isAncestorOf(stopped) && stopped->text().remove(QLatin1Char('-')).trimmed().isEmpty()) {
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

  mainWindow.showMaximized();
  // The window is drawn first; the hidden screens made at start follow at once, before any
  // input is taken, so none of them can be asked for before it exists and start-up does not
  // grow with their number.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Without a window manager (a bare X server such as Xvfb) nobody maximises the window: it
  // then takes the screen's available area itself, short in either direction.
  if (const QScreen* screen = mainWindow.screen()) {
    const QRect available = screen->availableGeometry();
    const QSize outer = mainWindow.frameGeometry().size();
    if (outer.width() < available.width() || outer.height() < available.height()) {
      mainWindow.setGeometry(QRect(available.topLeft(), available.size().expandedTo(mainWindow.minimumSize())));
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
  }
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
