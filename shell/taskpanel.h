#pragma once
#include <QFrame>

class QLabel;
class QProgressBar;

// The panel a screen shows in the middle of its work area while a long run goes on: what the
// run is doing and a gauge of the steps or rows done. Each step paints the window again
// without taking input, so the screen does not freeze while the run holds its transaction.
class TaskPanel : public QFrame {
 public:
  explicit TaskPanel(QWidget* over);

  QLabel* lblTask;
  QProgressBar* prbTask;

  // Shows `caption` with `done` of `total` and paints; an empty caption hides the panel.
  void showStep(const QString& caption, int done, int total);
  // Moves the gauge on and paints, keeping the caption.
  void setDone(int done);
  void finish() { hide(); }
};

// Paints what waits to be painted and takes no input: between the steps of a long run.
void keepPainting();
