/*
 * Sets up a plain-text label and adds a tooltip for text too wide to show. An event filter
 * installed by the constructor answers tooltip requests, measuring the text at that moment, so
 * later changes of text, font or width need no extra call.
 */
#include "platform/grid/twlabel.h"

#include <QHelpEvent>
#include <QToolTip>

#include "platform/grid/grid.h"

namespace {

// Free text cut by its label's width (an address, a remark) shows whole as a tooltip; a
// tooltip the screen set keeps its place.
class WholeTextTip : public QObject {
 public:
  explicit WholeTextTip(QLabel* label) : QObject(label), label_(label) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false passes the event on to the label, which then shows its own tooltip if it has
    // one.
    if (event->type() != QEvent::ToolTip || !label_->toolTip().isEmpty()) return false;
    const QString text = label_->text();
    if (!zelu::grid::Grid::isFreeText(text) || label_->fontMetrics().horizontalAdvance(text) <= label_->contentsRect().width())
      return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, label_);
    return true;
  }

 private:
  QLabel* label_;
};

}  // namespace

TwLabel::TwLabel(QWidget* parent) : TwLabel(QString(), parent) {}

TwLabel::TwLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
  // The filter is a child of the label and is deleted with it.
  installEventFilter(new WholeTextTip(this));
}

void TwLabel::setLabelStyle(TwLabelStyle style) {
  style_ = style;
  if (style == TwLabelStyle::mlbsDeep) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setColor(QColor(0xFF, 0xFF, 0xFF));
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
}

void TwLabel::setColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  // Without this the label would not paint its Window colour.
  setAutoFillBackground(true);
}
