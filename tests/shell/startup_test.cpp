#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "platform/core/inifile.h"
#include "platform/db/connection.h"
#include "shell/password.h"
#include "shell/services.h"
#include "shell/startup.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "tests/support/messages.h"
#include "tests/support/testdb.h"
#include "tests/support/testpaths.h"

namespace {

const QString kStandAlone = QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Zelu.exe)으로 실행하십시오.");

// Runs the built client as the launcher would, headless, with its message boxes written to a
// file. The screenshot file appears only when the main window was shown.
class ClientRun {
 public:
  ClientRun() : instance_("ZeluTest_" + QUuid::createUuid().toString(QUuid::Id128).left(12)) {}

  void start(const QStringList& args, int exitAfterMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform_);
    env.insert("ZELU_MESSAGE_LOG", dir_.filePath("messages.log"));
    env.insert("ZELU_SCREENSHOT", screenshot());
    env.insert("ZELU_EXIT_AFTER_MS", QString::number(exitAfterMs));
    env.insert("ZELU_INSTANCE_NAME", instance_);
    env.remove("ZELU_DEMO");
    if (!display_.isEmpty()) {
      env.insert("DISPLAY", display_);
      env.insert("ZELU_REPORT_SHOWN", "1");
    }
    process_.setProcessEnvironment(env);
    process_.start(zelu::test::BinPath(QStringLiteral("ZELU_K")), args);
    ASSERT_TRUE(process_.waitForStarted(10000));
  }
  bool finish(int timeoutMs = 30000) { return process_.waitForFinished(timeoutMs); }
  int exitCode() const { return process_.exitCode(); }
  QString messages() const {
    QFile f(dir_.filePath("messages.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QString screenshot() const { return dir_.filePath("main.png"); }
  // The X server's display, for a desktop with a window manager.
  void setDisplay(const QString& display) {
    platform_ = QStringLiteral("xcb");
    display_ = display;
  }
  bool windowShown() const { return QFile::exists(screenshot()); }
  QString folder() const { return dir_.path(); }
  const QString& instance() const { return instance_; }
  void setInstance(const QString& name) { instance_ = name; }
  QProcess& process() { return process_; }
  // A bare desktop (no window manager) of one screen of the given size.
  void setScreenSize(const QSize& size) {
    QFile config(dir_.filePath("screen.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": "desk", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBpp": 32, "dpr": 1}]})")
                     .arg(size.width())
                     .arg(size.height())
                     .toUtf8());
    platform_ = QStringLiteral("offscreen:configfile=") + config.fileName();
  }

 private:
  QTemporaryDir dir_;
  QString platform_ = QStringLiteral("offscreen");
  QString display_;
  QString instance_;
  QProcess process_;
};

QString makeDemoDatabase(const QString& folder) {
  const QString path = folder + "/demo.db";
  QProcess tool;
  // The demo's personal data is written under the program's own key file, as the program
  // makes its demo database.
  tool.start(zelu::test::BinPath(QStringLiteral("zelu-schema")),
             {"--demo", "--key-file", zelu::test::BinPath(QStringLiteral("data/personal.key")), path});
  tool.waitForFinished(30000);
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  return path;
}

TEST(Startup, WrongArgumentCountShowsTheBoxAndEndsWithoutWindow) {
  for (const QStringList& args : {QStringList{"a.db", "U", "E1"}, QStringList{"a.db", "U", "E1", "N", "extra"},
                                  QStringList{}}) {
    ClientRun run;
    run.start(args, 20000);
    ASSERT_TRUE(run.finish());
    EXPECT_NE(run.exitCode(), 0);
    EXPECT_TRUE(run.messages().contains(kStandAlone)) << run.messages().toStdString();
    EXPECT_FALSE(run.windowShown());
  }
}

TEST(Startup, FourArgumentsOpenTheDemoDatabaseAndRunTheLoop) {
  ClientRun run;
  const QString db = makeDemoDatabase(run.folder());
  run.start({db, "ZELU", "DEMO01", QStringLiteral("홍길동")}, 1500);
  ASSERT_TRUE(run.finish());
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE(run.windowShown());
  EXPECT_EQ(run.messages(), "");
}

// Where no window manager maximises the window it takes the screen's whole area itself, also
// on a screen as wide as the window but taller.
TEST(Startup, OnABareDesktopTheWindowFillsTheScreen) {
  for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
    ClientRun run;
    run.setScreenSize(size);
    const QString db = makeDemoDatabase(run.folder());
    run.start({db, "ZELU", "DEMO01", QStringLiteral("홍길동")}, 1500);
    ASSERT_TRUE(run.finish());
    ASSERT_TRUE(run.windowShown()) << size.width() << "x" << size.height();
    EXPECT_EQ(QImage(run.screenshot()).size(), size);
  }
}

// An X server of one 1024x768 screen with a window manager and its task bar, for as long as it
// lives. A desktop that cannot be made fails the test: the start-up's placement must be seen.
class WindowManagerDesktop {
 public:
  WindowManagerDesktop() {
    // The server names its display on its standard output once it takes clients.
    xvfb_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!xvfb_.waitForStarted(10000)) return;
    while (!xvfb_.canReadLine() && xvfb_.state() == QProcess::Running) xvfb_.waitForReadyRead(1000);
    const QString number = QString::fromLatin1(xvfb_.readLine()).trimmed();
    if (number.isEmpty()) return;
    display_ = QLatin1Char(':') + number;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("ICEWM_PRIVCFG", config_.path());
    wm_.setProcessEnvironment(env);
    wm_.start(QStringLiteral("icewm"), {});
    if (!wm_.waitForStarted(10000)) return;
    // Ready once it has named its check window on the root window.
    while (wm_.state() == QProcess::Running && !Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
      QTest::qWait(100);
    ready_ = wm_.state() == QProcess::Running;
  }
  ~WindowManagerDesktop() {
    for (QProcess* p : {&wm_, &xvfb_}) {
      p->terminate();
      if (!p->waitForFinished(5000)) p->kill();
      p->waitForFinished(5000);
    }
  }
  bool ready() const { return ready_; }
  const QString& display() const { return display_; }

  // What an X tool says about this desktop.
  QString Run(const QString& tool, const QStringList& args) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    p.setProcessEnvironment(env);
    p.start(tool, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // The numbers of a property line ("_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 24, 1").
  QList<int> Numbers(const QString& window, const QString& property) const {
    QList<int> out;
    const QString line = Run("xprop", {"-id", window, property});
    if (!line.contains('=')) return out;
    for (const QString& part : line.section('=', 1).split(',')) out << part.trimmed().toInt(nullptr, 0);
    return out;
  }
  // The client's window of the program with the given process id, once the window manager
  // manages it maximised; empty before.
  QString MaximisedWindowOf(qint64 pid) const {
    const QString list = Run("xprop", {"-root", "_NET_CLIENT_LIST"});
    static const QRegularExpression kId(QStringLiteral("0x[0-9a-f]+"));
    // "_NET_CLIENT_LIST(WINDOW): window id # 0x20000d, 0x20001a"
    for (auto it = kId.globalMatch(list.section('#', 1)); it.hasNext();) {
      const QString id = it.next().captured();
      if (Numbers(id, "_NET_WM_PID").value(0, -1) != pid) continue;
      const QString state = Run("xprop", {"-id", id, "_NET_WM_STATE"});
      if (state.contains("_NET_WM_STATE_MAXIMIZED_VERT") && state.contains("_NET_WM_STATE_MAXIMIZED_HORZ")) return id;
    }
    return {};
  }
  // The window's frame as the clerk needs it: its client with the title bar above it. The
  // outer border (as wide as the left one) is left out: a maximised window's border lies
  // beyond the screen's edges, where window managers put it.
  QRect Frame(const QString& window) const {
    const QString info = Run("xwininfo", {"-id", window});
    const auto value = [&](const char* label) {
      const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
      return re.match(info).captured(1).toInt();
    };
    const QList<int> e = Numbers(window, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    if (e.size() != 4 || !info.contains("Absolute upper-left Y")) return {};
    const int title = e[2] - e[0];
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y") - title, value("Width"),
                 value("Height") + title);
  }

 private:
  QTemporaryDir config_;
  QProcess xvfb_;
  QProcess wm_;
  QString display_;
  bool ready_ = false;
};

// Under a window manager the window manager places and maximises the main window: its whole
// frame (the title bar too) is on the screen, start after start.
TEST(Startup, UnderAWindowManagerTheWholeFrameIsOnTheScreen) {
  WindowManagerDesktop desktop;
  ASSERT_TRUE(desktop.ready()) << "no X server with a window manager (Xvfb, icewm, xprop and xwininfo are needed)";
  QTemporaryDir folder;
  const QString db = makeDemoDatabase(folder.path());
  const QRect screen(0, 0, 1024, 768);
  QStringList placed;
  int whole = 0;
  constexpr int kStarts = 20;
  for (int start = 1; start <= kStarts; ++start) {
    ClientRun run;
    run.setDisplay(desktop.display());
    run.start({db, "ZELU", "DEMO01", QStringLiteral("홍길동")}, 600000);
    QProcess& p = run.process();
    // Start-up ends its own placing before it says "shown"; then the window manager's answer.
    // A start that shows no maximised window within two minutes counts as not whole.
    const QDeadlineTimer deadline(120000);
    const auto waiting = [&] { return p.state() == QProcess::Running && !deadline.hasExpired(); };
    while (waiting() && !p.readAllStandardOutput().contains("shown")) p.waitForReadyRead(1000);
    QString window;
    while (waiting() && (window = desktop.MaximisedWindowOf(p.processId())).isEmpty()) QTest::qWait(100);
    // The place the window settles at: the same in two reads after the program's events ran.
    QRect frame, last;
    do {
      last = frame;
      QTest::qWait(200);
      frame = window.isEmpty() ? QRect() : desktop.Frame(window);
    } while (waiting() && (frame != last || frame.isEmpty()));
    const bool onScreen = !frame.isEmpty() && screen.contains(frame);
    whole += onScreen;
    placed << QStringLiteral("%1: %2,%3 %4x%5%6")
                  .arg(start)
                  .arg(frame.x())
                  .arg(frame.y())
                  .arg(frame.width())
                  .arg(frame.height())
                  .arg(onScreen ? QString() : QStringLiteral(" NOT WHOLE"));
    p.terminate();
    if (!run.finish(10000)) p.kill();
    run.finish();
  }
  std::printf("frames placed under the window manager:\n  %s\n", qPrintable(placed.join(QStringLiteral("\n  "))));
  EXPECT_EQ(whole, kStarts) << placed.join('\n').toStdString();
}

TEST(Startup, SecondCopyRaisesTheFirstAndEnds) {
  ClientRun first;
  const QString db = makeDemoDatabase(first.folder());
  first.start({db, "ZELU", "DEMO01", "N"}, 8000);
  QElapsedTimer wait;
  wait.start();
  while (!first.windowShown() && wait.elapsed() < 15000) QTest::qWait(100);
  ASSERT_TRUE(first.windowShown());

  ClientRun second;
  second.setInstance(first.instance());
  second.start({db, "ZELU", "DEMO01", "N"}, 8000);
  ASSERT_TRUE(second.finish(5000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(second.messages(), "");
  EXPECT_FALSE(second.windowShown());
  EXPECT_EQ(first.process().state(), QProcess::Running);
  first.process().kill();
  first.finish();
}

TEST(Startup, ConnectionFailuresShowTheirBoxAndEndWithoutWindow) {
  struct Case {
    QString dataSource;
    QString expected;
  };
  const Case cases[] = {
      {"host=127.0.0.1 port=1 dbname=nothing connect_timeout=5",
       QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r")},
      {"/nonexistent/folder/missing.db", QStringLiteral("데이터베이스와 연결할 수 없습니다.")},
  };
  for (const Case& c : cases) {
    ClientRun run;
    run.start({c.dataSource, "ZELU", "DEMO01", "N"}, 20000);
    ASSERT_TRUE(run.finish());
    EXPECT_NE(run.exitCode(), 0);
    EXPECT_TRUE(run.messages().contains(c.expected)) << run.messages().toStdString();
    EXPECT_EQ(run.messages().contains(QStringLiteral("파일이 없습니다")), !c.dataSource.contains("host="));
    EXPECT_FALSE(run.windowShown());
  }
}

TEST(ConnectDB, MessagesForConnectionErrors) {
  const QString busy = QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.");
  EXPECT_EQ(ConnectErrorMessage("ORA-00018: maximum number of sessions exceeded", "x.db"), busy);
  EXPECT_EQ(ConnectErrorMessage("ORA-00019: maximum number of session licenses exceeded", "x.db"), busy);
  EXPECT_EQ(ConnectErrorMessage("FATAL:  sorry, too many clients already", "host=h dbname=d"), busy);
  EXPECT_EQ(ConnectErrorMessage("FATAL:  too many connections for role \"zelu\"", "host=h dbname=d"), busy);
  // A driver's English stays in the log: the clerk reads which database was not opened.
  EXPECT_EQ(ConnectErrorMessage("file is not a database Unable to fetch row", "/data/x.db"),
            QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r데이터베이스 파일(/data/x.db)을 열 수 없습니다."));
  EXPECT_EQ(ConnectErrorMessage("could not connect to server: Connection refused", "host=h dbname=d"),
            QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r데이터베이스 서버에 연결할 수 없습니다.\r"
                           "서버의 주소와 사용자, 암호를 확인하십시오."));
  EXPECT_EQ(ConnectErrorMessage("데이터베이스 파일이 손상되었거나 데이터베이스 파일이 아닙니다.", "/data/x.db"),
            QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r데이터베이스 파일: /data/x.db\r"
                           "데이터베이스 파일이 손상되었거나 데이터베이스 파일이 아닙니다."));
  const QString uri = "postgresql://zelu:s3cret@db.example/zelu";
  EXPECT_FALSE(ConnectErrorMessage("bad: " + uri, uri).contains("s3cret"));
}

// The data module against a folder of settings files of its own.
class DataModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedAppPath_ = AppPath;
    AppPath = dir_.path() + "/";
    tdb_ = std::make_unique<zelu::test::TestDatabase>();
  }
  void TearDown() override { AppPath = savedAppPath_; }
  void writeVmUpdate(const QString& body) {
    QFile f(dir_.filePath("VMUpdate.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body.toUtf8());
  }
  QStringList args() const { return {tdb_->dataSource(), "zelu", "E1", QStringLiteral("사용자")}; }

  QTemporaryDir dir_;
  QString savedAppPath_;
  std::unique_ptr<zelu::test::TestDatabase> tdb_;
};

TEST_F(DataModuleTest, PasswordComesFromVmUpdateOrArgumentTwo) {
  zelu::test::MessageRecorder boxes;
  {
    TfrmZZD000 dm(args());  // no VMUpdate.ini
    EXPECT_EQ(GetDBPassword(), "zelu");
    EXPECT_TRUE(dm.dbsDB.isConnected());
    EXPECT_EQ(LoginEmpNo, "E1");
    EXPECT_EQ(LoginUserName, QStringLiteral("사용자"));
  }
  writeVmUpdate("[PROGRAM]\nPASS=\n");
  {
    TfrmZZD000 dm(args());
    EXPECT_EQ(GetDBPassword(), "zelu");
  }
  writeVmUpdate("[program]\npass=" + *ScramblePassword("Winter2026") + "\n");
  {
    TfrmZZD000 dm(args());
    EXPECT_EQ(GetDBPassword(), "Winter2026");
  }
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(DataModuleTest, MalformedPassIsRefusedWithoutConnecting) {
  zelu::test::MessageRecorder boxes;
  writeVmUpdate("[PROGRAM]\nPASS=12AB\n");
  TfrmZZD000 dm(args());
  EXPECT_FALSE(GetDBPassword().has_value());
  EXPECT_FALSE(dm.dbsDB.isConnected());
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(boxes.lastText().contains("PASS"));
}

// Storage code and lookups ask for the connection without a box; only a screen's ConnectDB()
// shows the message. The message service knows when the data module is inside a transaction.
TEST_F(DataModuleTest, ConnectingWithoutABoxAndTheTransactionProbe) {
  zelu::test::MessageRecorder boxes;
  TfrmZZD000 dm(args());
  ASSERT_TRUE(dm.dbsDB.isConnected());
  EXPECT_FALSE(zelu::MessageService::transactionOpen());
  {
    zelu::db::DbTransaction tx(dm.dbsDB);
    EXPECT_TRUE(zelu::MessageService::transactionOpen());
    EXPECT_NONFATAL_FAILURE(ShowInfoMessage(QStringLiteral("저장 중")), "while a database transaction is open");
  }
  EXPECT_FALSE(zelu::MessageService::transactionOpen());
  EXPECT_EQ(boxes.boxesInTransaction(), 1);

  dm.dbsDB.close();
  dm.dbsDB.setDataSource(dir_.filePath("gone/none.db"));
  boxes.clear();
  QString error;
  EXPECT_FALSE(ConnectDB(&error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("데이터베이스와 연결할 수 없습니다."))) << error.toStdString();
  EXPECT_EQ(GetCommonCodeName("K0031", "10"), "");  // a lookup answers empty, quietly
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_FALSE(ConnectDB());
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.lastText(), error);
}

// A database file that is missing or is no database is named to the clerk in Korean; the
// driver's English ("file is not a database") goes to the log.
TEST_F(DataModuleTest, UnreadableDatabaseFileIsNamedInKorean) {
  TfrmZZD000 dm(args());
  ASSERT_TRUE(dm.dbsDB.isConnected());
  dm.dbsDB.close();
  const QString garbage = dir_.filePath("garbage.db");
  QFile f(garbage);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'x'));
  f.close();
  const struct {
    QString file;
    QString says;
  } cases[] = {{garbage, QStringLiteral("데이터베이스 파일")},
               {dir_.filePath("gone/none.db"), QStringLiteral("데이터베이스 파일이 없습니다")}};
  for (const auto& c : cases) {
    dm.dbsDB.setDataSource(c.file);
    QString error;
    EXPECT_FALSE(ConnectDB(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("데이터베이스와 연결할 수 없습니다."))) << error.toStdString();
    EXPECT_TRUE(error.contains(c.says) && error.contains(c.file)) << error.toStdString();
    EXPECT_FALSE(error.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,} [A-Za-z]{2,} [A-Za-z]{2,}"))))
        << error.toStdString();
  }
}

// The banner notice: only "11g", once, before the main window is shown.
TEST_F(DataModuleTest, BannerNoticeBeforeTheMainWindow) {
  struct Case {
    QString banner;
    bool notice;
  };
  const Case cases[] = {{"Oracle Database 11g Enterprise Edition Release 11.2.0.1.0 - 64bit", true},
                        {"Oracle Database 10g Release 10.2.0.4.0", false},
                        {"Oracle Database 12c Standard Edition", false},
                        {"PostgreSQL 15.18 on x86_64-pc-linux-gnu", false}};
  qputenv("ZELU_EXIT_AFTER_MS", "300");
  for (const Case& c : cases) {
    QList<bool> windowVisibleAtBox;
    zelu::MessageService::Handler previous = zelu::MessageService::setHandler(
        [&](zelu::MessageService::Kind kind, const QString&, const QString& text) {
          EXPECT_EQ(kind, zelu::MessageService::Kind::Plain);
          EXPECT_EQ(text, c.banner);
          bool visible = false;
          for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->isVisible()) visible = true;
          windowVisibleAtBox << visible;
          return true;
        });
    StartupOptions options;
    options.instanceName = "ZeluBanner_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    options.bannerReader = [&] { return c.banner; };
    const int rc = RunProgram(*qApp, args(), options);
    zelu::MessageService::setHandler(previous);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(windowVisibleAtBox, c.notice ? QList<bool>{false} : QList<bool>{}) << c.banner.toStdString();
    EXPECT_EQ(OracleBanner, c.banner);
  }
  qunsetenv("ZELU_EXIT_AFTER_MS");
}

}  // namespace
