#pragma once
#include <QStringList>
#include <functional>

class QApplication;

// What tests and the demo may change about start-up.
struct StartupOptions {
  // Name of the single-instance guard: the lock file and the local server a second copy asks.
  QString instanceName = QStringLiteral("Zelu_K");
  // Reads the database banner; GetOracleBanner by default.
  std::function<QString()> bannerReader;
};

// The program start from the launcher's arguments (without the program name) to the end of
// the message loop. Returns the process exit code: non-zero when start-up ended without a
// main window.
int RunProgram(QApplication& app, const QStringList& launcherArgs, const StartupOptions& options = {});
