/*
 * Shows a number as formatted text, rebuilding the text from the stored value and format whenever
 * either changes, so their order of setting is free.
 */
#include "platform/grid/twnumlabel.h"

#include "platform/grid/twformat.h"

TwNumLabel::TwNumLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setText(TwFormatNumber(value_, format_));
}

void TwNumLabel::setValue(qint64 value) {
  value_ = value;
  setText(TwFormatNumber(value_, format_));
}

void TwNumLabel::setDisplayFormat(const QString& format) {
  format_ = format;
  setText(TwFormatNumber(value_, format_));
}
