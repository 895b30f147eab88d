#pragma once
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QWidget>

// The splash window shown while the program starts.
class TfrmZZC010 : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmZZC010(QWidget* parent = nullptr);

  QLabel* imgImage;
  QLabel* lblProjectNameShadow;
  QLabel* lblProjectName;
  QLabel* lblVersion;

  void FormCreate();
  QRegion CreateMaskRegion() const;
  static QString GetVersionText();

 private:
  QImage mask_;
};

// The window region of a one-bit mask: the union of the runs of clear (0) pixels, row by
// row. A width that is not a multiple of 16 is widened to the next one with set columns.
QRegion CreateMaskRegion(const QImage& mask);
// Bit of pixel (x, y) in rows of width/8 bytes, leftmost pixel in the high bit; outside the
// picture counts as set.
bool MaskPixelIsSet(const QByteArray& bits, int x, int y, int width, int height);
