/*
 * Shows a screen inside a tab and scrolls it when the tab is too small. FitScreen does the sizing;
 * it runs when a screen is set, when the sheet is resized and when the event filter sees the
 * screen's needs change. The scroll bars hold the offset, and the screen is placed at its
 * negative.
 */
#include "shell/tabsheet.h"

#include <QEvent>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QStyle>
#include <QWheelEvent>

TTabSheet::TTabSheet(const QString& programId, QWidget* parent) : QWidget(parent), hint_(programId) {
  setObjectName(QStringLiteral("tab") + programId);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  vertical_ = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      if (screen_) screen_->move(-horizontal_->value(), -vertical_->value());
    });
  }
}

// The sheet neither reparents nor deletes the screen. Since move() works in the parent's
// coordinates, the screen has to be a child of this sheet for the scrolling to fit.
void TTabSheet::setScreen(QWidget* screen) {
  if (screen_ == screen) return;
  if (screen_) screen_->removeEventFilter(this);
  screen_ = screen;
  if (!screen) return;
  screen->installEventFilter(this);
  FitScreen();
}

void TTabSheet::FitScreen() {
  if (!screen_ || fitting_) return;
  // Resizing the screen below can bring a Resize event back through eventFilter; the flag makes
  // that nested call return at once.
  const QScopedValueRollback fitting(fitting_, true);
  const QSize least = screen_->minimumSizeHint().expandedTo(screen_->minimumSize());
  // A scroll bar that one direction needs narrows the other.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  QSize visible = size();
  bool wide = false, tall = false;
  // The second pass catches a width that became too small only through the vertical bar. With a
  // bar of 16, a sheet of 510x290 and a least size of 500x300, pass one finds only the height
  // short and cuts the width to 494; pass two then finds 500 > 494 and cuts the height to 274. The
  // ranges become 6 and 26.
  for (int pass = 0; pass < 2; ++pass) {
    if (!wide && least.width() > visible.width()) visible.rheight() -= bar, wide = true;
    if (!tall && least.height() > visible.height()) visible.rwidth() -= bar, tall = true;
  }
  const QSize screenSize = visible.expandedTo(least);
  if (screen_->size() != screenSize) screen_->resize(screenSize);
  horizontal_->setGeometry(0, height() - bar, visible.width(), bar);
  vertical_->setGeometry(width() - bar, 0, bar, visible.height());
  horizontal_->setRange(0, screenSize.width() - visible.width());
  vertical_->setRange(0, screenSize.height() - visible.height());
  horizontal_->setPageStep(visible.width());
  vertical_->setPageStep(visible.height());
  horizontal_->setSingleStep(20);
  vertical_->setSingleStep(20);
  horizontal_->setVisible(wide);
  vertical_->setVisible(tall);
  horizontal_->raise();
  vertical_->raise();
  // valueChanged fires only when a value really changes, so a new screen under unchanged bars
  // would stay unplaced without this move.
  screen_->move(-horizontal_->value(), -vertical_->value());
}

void TTabSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized(this);
  FitScreen();  // after the screen took the sheet's size
}

bool TTabSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == screen_) {
    // The screen's layout changed what it needs, or it was made smaller than that.
    const bool tooSmall = event->type() == QEvent::Resize &&
                          screen_->size() != screen_->size().expandedTo(screen_->minimumSizeHint());
    if (event->type() == QEvent::LayoutRequest || tooSmall) FitScreen();
    // The wheel over the screen scrolls the tab when the screen does not use it itself.
    if (event->type() == QEvent::Wheel && vertical_->isVisible()) {
      auto* wheel = static_cast<QWheelEvent*>(event);
      // A usual wheel notch reports 120, which moves the bar by 60, three single steps; setValue
      // stops at the ends of the range.
      vertical_->setValue(vertical_->value() - wheel->angleDelta().y() / 2);
    }
  }
  return QWidget::eventFilter(watched, event);
}
