// ZELU_K with many more screens made at start: the built start-up classes followed by
// ZELU_STARTUP_COPIES copies of the new-registration screen, for the start-up benchmark.
#include <QApplication>

#include "shell/screenfactory.h"
#include "shell/startup.h"
#include "shell/startupscreens.h"
#include "shell/zzc000.h"

void RegisterAllScreens();

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ProjectId = QStringLiteral("ZELU_K");
  RegisterAllScreens();
  StartupOptions options;
  options.instanceName = qEnvironmentVariable("ZELU_INSTANCE_NAME", options.instanceName);
  options.startupClasses = StartupScreens::ClassNames();
  const int copies = qEnvironmentVariableIntValue("ZELU_STARTUP_COPIES");
  for (int i = 0; i < copies; ++i) {
    const QString name = QStringLiteral("TfrmCOPY%1").arg(i, 3, 10, QLatin1Char('0'));
    ScreenFactory::registerFormClass(name, [] { return ScreenFactory::createFormClass(QStringLiteral("TfrmKGI150")); });
    options.startupClasses << name;
  }
  QStringList args = QApplication::arguments();
  args.removeFirst();
  return RunProgram(app, args, options);
}
