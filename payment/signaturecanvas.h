#pragma once
#include <QList>
#include <QPolygonF>
#include <QStringList>
#include <QWidget>

// The signature surface standing in for a pad's screen: while input is on, it records the
// strokes drawn with the mouse, pen or finger, and it shows the pad's display lines. Its
// background stays transparent so the framed label under it shows through.
class SignatureCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit SignatureCanvas(QWidget* parent = nullptr);

  void setInputEnabled(bool on);
  bool inputEnabled() const { return input_; }
  void setDisplayLines(const QStringList& lines);
  const QStringList& displayLines() const { return display_; }
  bool isEmpty() const { return strokes_.isEmpty(); }
  void clear();
  // Adds a stroke as if drawn (points in widget coordinates).
  void addStroke(const QPolygonF& stroke);

  // The signature in black on white, scaled into size and made one bit deep.
  QImage picture(const QSize& size) const;
  // A picture as the bytes of a BMP file.
  static QByteArray bmpBytes(const QImage& picture);

 signals:
  void strokesChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QList<QPolygonF> strokes_;
  QStringList display_;
  bool input_ = false;
  bool drawing_ = false;
};
