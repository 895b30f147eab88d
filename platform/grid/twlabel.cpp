#include "platform/grid/twlabel.h"

TwLabel::TwLabel(QWidget* parent) : TwLabel(QString(), parent) {}

TwLabel::TwLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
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
  setAutoFillBackground(true);
}
