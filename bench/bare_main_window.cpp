// The baseline of the start-up benchmark: a Qt program that shows an empty main window,
// reports it shown once drawn and ends, as ZELU_K does under ZELU_REPORT_SHOWN.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(1024, 746);
  window.showMaximized();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  std::fputs("shown\n", stdout);
  std::fflush(stdout);
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
