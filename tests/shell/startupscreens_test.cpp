/*
 * Checks which screens are created at program start, in what order, and how a start ends when it
 * succeeds or fails. Probe screens are registered under form class names, and their static members
 * carry what happened during creation back to the test. One test drives the creation step
 * directly, others run the whole start inside the test process, and the last launches the built
 * program and judges it by exit code and message log. The probe's statics outlive each test, so a
 * test must set the ones it relies on before starting.
 */
#include <QFile>
#include <QProcess>
#include <QTimer>

#include "shell/startup.h"
#include "shell/startupscreens.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/testpaths.h"

namespace {
// A screen class made at start: records the order of creation.
class StartupProbe : public TfrmZZI000 {
  Q_OBJECT
 public:
  explicit StartupProbe(const QString& formName) { setObjectName(formName); }
  // The name is recorded before the throw, so a failing probe still appears in created, while
  // mainShownAtCreation keeps its earlier value.
  void FormCreate() override {
    TfrmZZI000::FormCreate();
    created << objectName();
    if (failOnCreate) throw std::runtime_error("probe failed");
    mainShownAtCreation = frmK0Main && frmK0Main->isVisible();
  }
  inline static QStringList created;
  inline static bool failOnCreate = false;
  inline static bool mainShownAtCreation = false;
};

// Form classes registered for one test only.
class ScopedFormClasses {
 public:
  void add(const QString& className) {
    ScreenFactory::registerFormClass(className, [className] {
      // mid(1) drops the leading T: class "TfrmKGS196" yields an object named "frmKGS196", the
      // name the tests look up.
      return static_cast<QWidget*>(CreateForm<StartupProbe>(className.mid(1)));
    });
    names_ << className;
  }
  // Registrations are global to the process; removing them here keeps probes out of later tests,
  // even when an ASSERT returns early.
  ~ScopedFormClasses() {
    for (const QString& n : names_) ScreenFactory::unregisterFormClass(n);
  }

 private:
  QStringList names_;
};
}  // namespace

using StartupScreensTest = ShellFixture;

TEST_F(StartupScreensTest, RegisteredClassesInTheListsOrderHiddenAndKept) {
  EXPECT_EQ(StartupScreens::ClassNames().size(), 54);
  ScopedFormClasses classes;
  // Registered in a different order from the one expected below, so a pass cannot come from
  // registration order.
  for (const char* c : {"TfrmKGS196", "TfrmKGI150", "TfrmKZZ999", "TfrmKGS296"}) classes.add(c);
  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150"});
  StartupProbe::created.clear();
  TfrmK0Main* main = StartMain();
  {
    StartupScreens screens;
    screens.CreateAll();
    // In the list's order; a class the list does not name is not made.
    EXPECT_EQ(StartupProbe::created, (QStringList{"frmKGS296", "frmKGI150", "frmKGS196"}));
    ASSERT_EQ(screens.instances().size(), 3u);
    auto* kgs196 = StartupInstance<StartupProbe>("frmKGS196");
    ASSERT_NE(kgs196, nullptr);
    EXPECT_TRUE(kgs196->isWindow());
    EXPECT_FALSE(kgs196->isVisible());
    EXPECT_EQ(kgs196->stbMessage->panelText(0), "KGS196");
    EXPECT_EQ(StartupScreens::Instance("frmKZZ999"), nullptr);

    // The menu always makes a new screen; the start-up instance stays hidden.
    QWidget* startupKGI150 = StartupScreens::Instance("frmKGI150");
    EXPECT_TRUE(main->OpenProgram("시즌권 신규등록", "KGI150"));
    EXPECT_NE(main->ActiveScreen(), startupKGI150);
    EXPECT_FALSE(startupKGI150->isVisible());
    EXPECT_EQ(main->TabCount(), 1);
  }
  // Leaving the block destroyed screens, and lookup by name must then give null rather than a
  // dangling pointer.
  EXPECT_EQ(StartupScreens::Instance("frmKGS196"), nullptr);
}

// The whole start-up in this process, from the launcher's arguments to the message loop.
class ProgramStart : public ShellFixture {
 protected:
  int Start(const QStringList& args) {
    StartupOptions options;
    // The process id keeps test processes running at the same time from sharing an instance name.
    options.instanceName = QStringLiteral("ZeluTest_%1").arg(QCoreApplication::applicationPid());
    options.bannerReader = [] { return QStringLiteral("SQLite"); };
    qputenv("ZELU_QUIT_WHEN_SHOWN", "1");
    const int code = RunProgram(*qApp, args, options);
    // The variable belongs to the whole process, so it is removed before anything else runs.
    qunsetenv("ZELU_QUIT_WHEN_SHOWN");
    return code;
  }
  QStringList LauncherArgs() const {
    return {db_->dataSource(), QStringLiteral("zelu"), QStringLiteral("DEMO01"), QStringLiteral("홍길동")};
  }
};

TEST_F(ProgramStart, ShowsTheMainWindowBeforeTheStartupScreens) {
  ScopedFormClasses classes;
  classes.add("TfrmKGS207");
  StartupProbe::created.clear();
  StartupProbe::failOnCreate = false;
  StartupProbe::mainShownAtCreation = false;
  EXPECT_EQ(Start(LauncherArgs()), 0);
  EXPECT_EQ(StartupProbe::created, QStringList{"frmKGS207"});
  EXPECT_TRUE(StartupProbe::mainShownAtCreation);
  EXPECT_TRUE(messages_.boxes().isEmpty());
  EXPECT_EQ(frmK0Main, nullptr);  // gone with the run
}

TEST_F(ProgramStart, AnErrorInAStartupScreenEndsTheStart) {
  ScopedFormClasses classes;
  classes.add("TfrmKGS207");
  StartupProbe::failOnCreate = true;
  EXPECT_EQ(Start(LauncherArgs()), 1);
  // Reset straight after the run, because the static flag would make probes in later tests throw
  // too.
  StartupProbe::failOnCreate = false;
  EXPECT_EQ(messages_.lastText(), "probe failed");
}

TEST_F(ProgramStart, ThreeArgumentsEndWithoutAWindow) {
  // mid(0, 3) keeps the data source, "zelu" and "DEMO01" and drops the person's name.
  EXPECT_EQ(Start(LauncherArgs().mid(0, 3)), 1);
  EXPECT_EQ(messages_.lastText(),
            QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Zelu.exe)으로 실행하십시오."));
}

// The built program itself, started as the launcher starts it.
TEST(Executable, StartsOnTheDemoDatabaseAndEnds) {
  QTemporaryDir dir;
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ZELU_DEMO", "1");
  env.insert("ZELU_QUIT_WHEN_SHOWN", "1");
  env.insert("ZELU_MESSAGE_LOG", dir.filePath("messages.log"));
  env.insert("ZELU_INSTANCE_NAME", QStringLiteral("ZeluExeTest_%1").arg(QCoreApplication::applicationPid()));
  program.setProcessEnvironment(env);
  program.start(zelu::test::BinPath(QStringLiteral("ZELU_K")),
                {dir.filePath("demo.db"), "ZELU", "DEMO01", QStringLiteral("홍길동")});
  // Gives up after 60000 ms, and is also false if the program could not be started.
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  // Must be checked before the second run, which writes its refusal to this same log path.
  EXPECT_FALSE(QFile::exists(dir.filePath("messages.log")));

  // The same QProcess is reused, so the environment set above applies to this run as well.
  program.start(zelu::test::BinPath(QStringLiteral("ZELU_K")), {dir.filePath("demo.db"), "ZELU", "DEMO01"});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 1);
  QFile log(dir.filePath("messages.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("단독으로 실행되지 않습니다")));
}

#include "startupscreens_test.moc"
