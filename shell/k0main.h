#pragma once
#include <QMainWindow>

// The program's main window. Its creation builds the menu; it is shown only when the menu
// build found an open connection.
class TfrmK0Main : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmK0Main(QWidget* parent = nullptr);
  // False when start-up must end without a window (no connection at the menu build).
  bool mayShow() const { return mayShow_; }

 protected:
  void FormCreate();
  void BuildMenu();

 private:
  bool mayShow_ = false;
};

inline TfrmK0Main* frmK0Main = nullptr;
