/*
 * Paints a panel as a row of solid bands that step from one colour to another, and reports left
 * clicks. The setters store a value and ask for a repaint; the drawing happens in Paint, which
 * paintEvent calls. Paint first lets normalise bring the skip counts into line with the step
 * count, then fills the solid ends, the bands between them and last the border, so that later
 * parts cover earlier ones.
 */
#include "payment/vmgradient.h"

#include <QMouseEvent>
#include <QPainter>

#include "payment/vmpaint.h"

using namespace zelu::payment;

// The start colour is given in blue-green-red order, so 0xFF0000 is pure blue here, not red.
TVMGradient::TVMGradient(QWidget* parent)
    : QWidget(parent),
      colorFrom_(colorFromBgr(0xFF0000)),
      colorTo_(clBlack),
      borderUp_(clBlack),
      borderDown_(clBlack),
      borderLeft_(clBlack),
      borderRight_(clBlack) {
  resize(150, 50);
}

void TVMGradient::setVertical(bool on) {
  vertical_ = on;
  update();
}
void TVMGradient::setColorFrom(const QColor& color) {
  colorFrom_ = color;
  update();
}
void TVMGradient::setColorTo(const QColor& color) {
  colorTo_ = color;
  update();
}
// Paint divides the panel's length by this value, so it must not drop below 1.
void TVMGradient::setStep(int step) {
  step_ = std::max(1, step);
  update();
}
// The upper limit is left to normalise, because it depends on the step count, which may be set
// later.
void TVMGradient::setSkipStart(int bands) {
  skipStart_ = std::max(0, bands);
  update();
}
void TVMGradient::setSkipEnd(int bands) {
  skipEnd_ = std::max(0, bands);
  update();
}
void TVMGradient::setBorder(bool on) {
  border_ = on;
  update();
}
void TVMGradient::setColorBorderUp(const QColor& color) {
  borderUp_ = color;
  update();
}
void TVMGradient::setColorBorderDown(const QColor& color) {
  borderDown_ = color;
  update();
}
void TVMGradient::setColorBorderLeft(const QColor& color) {
  borderLeft_ = color;
  update();
}
void TVMGradient::setColorBorderRight(const QColor& color) {
  borderRight_ = color;
  update();
}

// Makes the skipped bands fit the step count. With 50 steps, a start of 60 becomes 49, and an end
// of 5 then becomes 0 because 54 is over 50. A sum equal to the step count stays: 25 and 25 leave
// no bands, just two solid halves.
void TVMGradient::normalise() {
  if (skipStart_ < 0)
    skipStart_ = 0;
  else if (skipStart_ >= step_)
    skipStart_ = step_ - 1;
  else if (skipEnd_ < 0)
    skipEnd_ = 0;
  else if (skipEnd_ >= step_)
    skipEnd_ = step_ - 1;
  if (skipStart_ + skipEnd_ > step_) skipEnd_ = step_ - skipStart_ - 1;
}

void TVMGradient::Paint(QPainter& p) {
  normalise();
  const int w = width(), h = height();
  const int extent = vertical_ ? h : w;
  // Fills [from, to) along the gradient's direction, across the full other dimension.
  auto fillAlong = [&](int from, int to, const QColor& color) {
    if (to <= from) return;
    p.fillRect(vertical_ ? QRect(0, from, w, to - from) : QRect(from, 0, to - from, h), color);
  };
  const double unit = static_cast<double>(extent) / step_;
  const int startArea = roundHalfEven(unit * skipStart_);
  const int endArea = roundHalfEven(unit * skipEnd_);
  if (skipStart_ >= 1) fillAlong(0, startArea, colorFrom_);
  if (skipEnd_ >= 1) fillAlong(extent - endArea, extent, colorTo_);

  const int bands = step_ - skipStart_ - skipEnd_;
  if (bands == 1) {
    // A single band between the solid ends: the rule below would divide by zero.
    fillAlong(startArea, extent - endArea, colorFrom_);
  } else if (bands > 1) {
    // Dividing by one less than the band count makes the last band hit colorTo_ exactly: red from
    // 0 to 200 in three bands gives 0, 100 and 200.
    const double dr = static_cast<double>(colorTo_.red() - colorFrom_.red()) / (bands - 1);
    const double dg = static_cast<double>(colorTo_.green() - colorFrom_.green()) / (bands - 1);
    const double db = static_cast<double>(colorTo_.blue() - colorFrom_.blue()) / (bands - 1);
    const double size = (extent - unit * (skipStart_ + skipEnd_)) / (bands - 1);
    for (int i = 0; i < bands; ++i) {
      const QColor c(std::clamp(colorFrom_.red() + roundHalfEven(i * dr), 0, 255),
                     std::clamp(colorFrom_.green() + roundHalfEven(i * dg), 0, 255),
                     std::clamp(colorFrom_.blue() + roundHalfEven(i * db), 0, 255));
      const int from = (roundHalfEven(i * size) + startArea) % 65536;
      // The extra pixel closes gaps left by rounding; the next band paints over it. At a size of
      // 2.5 bands start at 0, 2 and 5, and the second, rounded to 2 pixels, would stop at 4
      // without it.
      fillAlong(from, from + roundHalfEven(size) + 1, c);
    }
  }

  // drawLineTo leaves out the end point, and the side lines start one pixel below the top line of
  // their ring, so the corners belong to the top and bottom lines.
  if (border_) {
    drawLineTo(p, borderUp_, 0, 0, w, 0);
    drawLineTo(p, borderUp_, 1, 1, w - 1, 1);
    drawLineTo(p, borderLeft_, 0, 1, 0, h - 1);
    drawLineTo(p, borderLeft_, 1, 2, 1, h - 2);
    drawLineTo(p, borderRight_, w - 1, 1, w - 1, h - 1);
    drawLineTo(p, borderRight_, w - 2, 2, w - 2, h - 2);
    drawLineTo(p, borderDown_, 0, h - 1, w, h - 1);
    drawLineTo(p, borderDown_, 1, h - 2, w - 1, h - 2);
  }
}

void TVMGradient::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Paint(p);
}

// A release after dragging off the panel is no click. Qt also sends a release after a double
// click, so that gives OnClick, OnDblClick and OnClick again.
void TVMGradient::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit OnClick();
}

void TVMGradient::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit OnDblClick();
}
