#pragma once
// A picture of one colour as the bytes of an image file, for photo columns and photo files.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace zelu::test {

inline QByteArray PictureBytes(const QColor& color, const char* format, const QSize& size = QSize(60, 80)) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes;
}

}  // namespace zelu::test
