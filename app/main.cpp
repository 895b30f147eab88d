#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "payment/cardjournal.h"
#include "platform/core/messageservice.h"
#include "shell/startup.h"
#include "shell/zzc000.h"

void RegisterAllScreens();

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(ZELU_VERSION));
  // Headless runs (tests, the demo screenshot) write message boxes to a file and answer Yes.
  const QString messageLog = qEnvironmentVariable("ZELU_MESSAGE_LOG");
  if (!messageLog.isEmpty())
    zelu::MessageService::setHandler([messageLog](zelu::MessageService::Kind kind, const QString&, const QString& text) {
      QFile f(messageLog);
      if (f.open(QIODevice::Append)) f.write(QString("%1|%2\n").arg(static_cast<int>(kind)).arg(text).toUtf8());
      return true;
    });
  // The menu tables are keyed on the executable's name, upper-cased.
  ProjectId = QFileInfo(QApplication::applicationFilePath()).completeBaseName().toUpper();
  RegisterAllScreens();
  QStringList args = QApplication::arguments();
  args.removeFirst();
  StartupOptions options;
  if (qEnvironmentVariableIsSet("ZELU_INSTANCE_NAME")) options.instanceName = qEnvironmentVariable("ZELU_INSTANCE_NAME");
  // Card approvals the last run took but never saved (it ended between payment and save).
  options.startupNotice = [] { return zelu::payment::TakeUnsettledApprovalsNotice(AppPath); };
  return RunProgram(app, args, options);
}
