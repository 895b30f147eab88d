// Prints the PASS text of VMUpdate.ini for a password read from standard input, with the
// scrambling constants of the ZELU_K.ini given as the optional argument.
#include <QCoreApplication>
#include <QTextStream>

#include "shell/password.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QString ini = app.arguments().value(1);
  const ScrambleConstants c = ini.isEmpty() ? ScrambleConstants{} : ScrambleConstants::fromIni(ini);
  const QString password = QTextStream(stdin).readLine();
  const auto pass = ScramblePassword(password, c);
  if (!pass) {
    QTextStream(stderr) << "the password must be at most 16 Latin-1 characters\n";
    return 1;
  }
  QTextStream(stdout) << "[PROGRAM]\nPASS=" << *pass << "\n";
  return 0;
}
