/*
 * Shows the progress of a long run that blocks the message loop. The run calls showStep for a new
 * caption and total, then setDone as it advances; both paint at once and then let waiting events
 * through by keepPainting.
 */
#include "shell/taskpanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TaskPanel::TaskPanel(QWidget* over) : QFrame(over) {
  setObjectName(QStringLiteral("panTask"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  setFixedSize(360, 90);
  auto* layout = new QVBoxLayout(this);
  lblTask = new QLabel(this);
  lblTask->setObjectName(QStringLiteral("lblTask"));
  QFont big = lblTask->font();
  big.setPointSize(big.pointSize() + 5);
  big.setBold(true);
  lblTask->setFont(big);
  lblTask->setAlignment(Qt::AlignCenter);
  prbTask = new QProgressBar(this);
  prbTask->setObjectName(QStringLiteral("prbTask"));
  layout->addWidget(lblTask);
  layout->addWidget(prbTask);
  hide();
}

void TaskPanel::showStep(const QString& caption, int done, int total) {
  if (caption.isEmpty()) {
    hide();
    return;
  }
  // The panel is centred on its parent anew at each step, so it must have been made with one.
  const QWidget* area = parentWidget();
  move((area->width() - width()) / 2, (area->height() - height()) / 2);
  show();
  raise();
  lblTask->setText(caption);
  // At least 1, because a range of 0 to 0 turns QProgressBar into a busy indicator.
  prbTask->setRange(0, qMax(total, 1));
  prbTask->setValue(done);
  repaint();
  keepPainting();
}

void TaskPanel::setDone(int done) {
  prbTask->setValue(done);
  prbTask->repaint();
  keepPainting();
}

// Excluded input stays queued and arrives later; timers and other events still run here, so their
// handlers can run in the middle of the caller's work.
void keepPainting() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
