/*
 * Collects a signature as a list of strokes in widget coordinates, paints it on screen and renders
 * it as a small bitmap. A press opens a stroke, moves extend the last one and the release
 * announces the change. drawing_ ties these steps together: while it is set, the last entry of
 * strokes_ is the one being drawn. Strokes stay vectors, so picture can render them at another
 * size.
 */
#include "payment/signaturecanvas.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>

SignatureCanvas::SignatureCanvas(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setCursor(Qt::CrossCursor);
}

void SignatureCanvas::setInputEnabled(bool on) {
  input_ = on;
  // A stroke in progress ends here, but its points stay; further moves are ignored until a new
  // press.
  drawing_ = false;
}

void SignatureCanvas::setDisplayLines(const QStringList& lines) {
  display_ = lines;
  update();
}

void SignatureCanvas::clear() {
  strokes_.clear();
  // Must be reset together with the strokes, because mouseMoveEvent appends to the last stroke and
  // none is left.
  drawing_ = false;
  update();
  emit strokesChanged();
}

void SignatureCanvas::addStroke(const QPolygonF& stroke) {
  // Painting takes first() of one-point strokes, so an empty stroke is kept out.
  if (stroke.isEmpty()) return;
  strokes_.append(stroke);
  update();
  emit strokesChanged();
}

QImage SignatureCanvas::picture(const QSize& size) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Each axis has its own factor: a canvas 400 wide drawn into 200 gives 0.5. The lower bound of
    // 1 prevents division by zero.
    p.scale(static_cast<double>(size.width()) / std::max(1, width()),
            static_cast<double>(size.height()) / std::max(1, height()));
    // The pen scales along with the strokes, so its width of 3 is in canvas units.
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF& stroke : strokes_)
      if (stroke.size() == 1)
        p.drawPoint(stroke.first());
      else
        p.drawPolyline(stroke);
  }
  // The inner block has ended the painter before the image is read. Threshold dithering makes each
  // pixel plainly black or white.
  return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QByteArray SignatureCanvas::bmpBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "BMP");
  return bytes;
}

void SignatureCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!display_.isEmpty()) {
    p.setPen(Qt::gray);
    p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, display_.join(QLatin1Char('\n')));
  }
  // A click without movement leaves a single point, which is drawn as a dot because a polyline
  // needs two.
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const QPolygonF& stroke : strokes_)
    if (stroke.size() == 1)
      p.drawPoint(stroke.first());
    else
      p.drawPolyline(stroke);
}

void SignatureCanvas::mousePressEvent(QMouseEvent* event) {
  if (!input_ || event->button() != Qt::LeftButton) return;
  drawing_ = true;
  // The stroke starts with its first point, so even a mere click is recorded.
  strokes_.append(QPolygonF{event->position()});
  update();
}

void SignatureCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!drawing_) return;
  strokes_.last().append(event->position());
  update();
}

void SignatureCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (!drawing_ || event->button() != Qt::LeftButton) return;
  drawing_ = false;
  // Listeners hear once per finished stroke, not on each move.
  emit strokesChanged();
}
