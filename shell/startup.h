#pragma once
#include <QStringList>
#include <functional>

class QApplication;

// What tests and the demo may change about start-up.
struct StartupOptions {
  // Name of the single-instance guard: the lock file and the local server of the running copy.
  QString instanceName = QStringLiteral("Zelu_K");
  // Reads the database banner; GetOracleBanner by default.
  std::function<QString()> bannerReader;
  // The classes of the hidden screens made right after the main window is shown, in order;
  // StartupScreens::ClassNames() unless a benchmark sets more.
  QStringList startupClasses;
  // A notice for the clerk once the main window is up (for example approvals the last run
  // took without saving them); nothing is shown when it gives an empty text.
  std::function<QString()> startupNotice;
};

// The program start from the launcher's arguments (without the program name) to the end of
// the message loop. Returns the process exit code: non-zero when start-up ended without a
// main window.
int RunProgram(QApplication& app, const QStringList& launcherArgs, const StartupOptions& options = {});
