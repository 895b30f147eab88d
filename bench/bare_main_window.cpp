// The baseline of the start-up benchmark: a Qt program that shows an empty main window and
// ends as soon as its message loop runs, as ZELU_K does under ZELU_QUIT_WHEN_SHOWN.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.resize(1024, 746);
  window.showMaximized();
  QTimer::singleShot(0, &app, &QApplication::quit);
  return app.exec();
}
