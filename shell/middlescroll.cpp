#include "shell/middlescroll.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// Up and down only. Its least width is its widget's, its least height a few lines, and it
// follows its widget's layout as that changes.
class MiddleScroll : public QScrollArea {
 public:
  explicit MiddleScroll(QWidget* parent) : QScrollArea(parent) {
    // No name: the search and edit modes switch the named controls, and this area holds both.
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);  // Tab goes from control to control as before
  }
  QSize minimumSizeHint() const override {
    const QSize inner = widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QSize();
    return {inner.width() + BarWidth(), std::min(inner.height(), kLeastHeight)};
  }
  QSize sizeHint() const override {
    const QSize inner = widget() ? widget()->sizeHint() : QSize();
    return {inner.width() + BarWidth(), inner.height()};
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }

 private:
  static constexpr int kLeastHeight = 120;
  int BarWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar()); }
};

}  // namespace

void ScrollMiddle(QWidget* screen, QWidget* middle) {
  auto* column = qobject_cast<QBoxLayout*>(screen->layout());
  if (!column || middle->parentWidget() != screen) return;  // not in the screen's column, or moved already
  const int index = column->indexOf(middle);
  if (index < 0) return;
  const int stretch = column->stretch(index);
  auto* area = new MiddleScroll(screen);
  column->removeWidget(middle);
  area->setWidget(middle);
  column->insertWidget(index, area, stretch);
}
