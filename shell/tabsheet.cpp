#include "shell/tabsheet.h"

#include <QEvent>
#include <QScrollArea>
#include <QStyle>

TTabSheet::TTabSheet(const QString& programId, QWidget* parent) : QWidget(parent), hint_(programId) {
  setObjectName(QStringLiteral("tab") + programId);
  area_ = new QScrollArea(this);
  area_->setObjectName(QStringLiteral("scrollArea"));
  area_->setFrameShape(QFrame::NoFrame);
  area_->setWidgetResizable(false);  // FitScreen sizes the screen
}

void TTabSheet::setScreen(QWidget* screen) {
  if (screen_ == screen) return;
  if (screen_) screen_->removeEventFilter(this);
  screen_ = screen;
  if (!screen) return;
  const bool hidden = screen->isHidden();
  area_->setWidget(screen);  // takes the screen into the viewport
  screen->setHidden(hidden);
  screen->installEventFilter(this);
  FitScreen();
}

void TTabSheet::FitScreen() {
  area_->setGeometry(rect());
  if (!screen_) return;
  const QSize least = screen_->minimumSizeHint().expandedTo(screen_->minimumSize());
  // A scroll bar that one direction needs narrows the other.
  const int bar = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
  QSize visible = area_->maximumViewportSize();
  bool wide = false, tall = false;
  for (int pass = 0; pass < 2; ++pass) {
    if (!wide && least.width() > visible.width()) visible.rheight() -= bar, wide = true;
    if (!tall && least.height() > visible.height()) visible.rwidth() -= bar, tall = true;
  }
  const QSize size = visible.expandedTo(least);
  if (screen_->size() != size) screen_->resize(size);
}

void TTabSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  area_->setGeometry(rect());
  emit resized(this);
  FitScreen();  // after the screen took the sheet's size
}

bool TTabSheet::eventFilter(QObject* watched, QEvent* event) {
  // The screen's layout changed what it needs, or it was made smaller than that.
  if (watched == screen_ && !fitting_) {
    const bool tooSmall = event->type() == QEvent::Resize &&
                          screen_->size() != screen_->size().expandedTo(screen_->minimumSizeHint());
    if (event->type() == QEvent::LayoutRequest || tooSmall) {
      fitting_ = true;
      FitScreen();
      fitting_ = false;
    }
  }
  return QWidget::eventFilter(watched, event);
}
