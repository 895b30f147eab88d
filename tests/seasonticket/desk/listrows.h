#pragma once
#include <QBuffer>
#include <QImage>
#include <QStringList>

#include "platform/grid/dataset.h"

namespace zelu::test {

// The loaded rows of a list as "value|value|..." of the given fields, in the order shown.
inline QStringList ListRows(const grid::Dataset& data, const QStringList& fields) {
  QStringList out;
  for (int r = 0; r < data.rowCount(); ++r) {
    QStringList cells;
    for (const QString& f : fields) cells << data.text(r, f);
    out << cells.join('|');
  }
  return out;
}

// A plain JPEG picture of the given size, as the desk stores holder photos.
inline QByteArray JpegBytes(int width = 30, int height = 40) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes;
}

}  // namespace zelu::test
