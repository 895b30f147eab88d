/*
 * Declares a panel whose look is held entirely in the plain fields below. Setters store the value
 * and schedule a repaint, so Qt can merge several changes in a row into one. Limits that depend on
 * two fields are settled only while painting, so a skip count read back before and after a paint
 * can differ.
 */
#pragma once
#include <QColor>
#include <QWidget>

// TVMGradient: a panel filled with a banded colour gradient and an optional two-pixel bevel
// border. Every change repaints it.
class TVMGradient : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool Vertical READ Vertical WRITE setVertical)
  Q_PROPERTY(QColor ColorFrom READ ColorFrom WRITE setColorFrom)
  Q_PROPERTY(QColor ColorTo READ ColorTo WRITE setColorTo)
  Q_PROPERTY(int Step READ Step WRITE setStep)
  Q_PROPERTY(int SkipStart READ SkipStart WRITE setSkipStart)
  Q_PROPERTY(int SkipEnd READ SkipEnd WRITE setSkipEnd)
  Q_PROPERTY(bool Border READ Border WRITE setBorder)

 public:
  explicit TVMGradient(QWidget* parent = nullptr);

  bool Vertical() const { return vertical_; }
  void setVertical(bool on);
  QColor ColorFrom() const { return colorFrom_; }
  void setColorFrom(const QColor& color);
  QColor ColorTo() const { return colorTo_; }
  void setColorTo(const QColor& color);
  int Step() const { return step_; }
  void setStep(int step);  // below 1 becomes 1
  int SkipStart() const { return skipStart_; }
  void setSkipStart(int bands);  // negative becomes 0
  int SkipEnd() const { return skipEnd_; }
  void setSkipEnd(int bands);  // negative becomes 0
  bool Border() const { return border_; }
  void setBorder(bool on);
  QColor ColorBorderUp() const { return borderUp_; }
  // The four border colours show only while Border is on, and unlike the settings above they are
  // not Qt properties.
  void setColorBorderUp(const QColor& color);
  QColor ColorBorderDown() const { return borderDown_; }
  void setColorBorderDown(const QColor& color);
  QColor ColorBorderLeft() const { return borderLeft_; }
  void setColorBorderLeft(const QColor& color);
  QColor ColorBorderRight() const { return borderRight_; }
  void setColorBorderRight(const QColor& color);

  // Paints the control; SkipStart and SkipEnd are brought into range first and kept so.
  void Paint(QPainter& p);

 signals:
  // Sent for the left mouse button only.
  void OnClick();
  void OnDblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Called at the start of Paint; it changes the stored skip counts themselves, not copies.
  void normalise();
  bool vertical_ = true;
  QColor colorFrom_;
  QColor colorTo_;
  // Number of equal parts the panel's length is divided into, solid ends included; kept at 1 or
  // more.
  int step_ = 50;
  // Parts at the start painted solid in colorFrom_; skipEnd_ does the same at the end with
  // colorTo_.
  int skipStart_ = 0;
  int skipEnd_ = 0;
  bool border_ = false;
  QColor borderUp_, borderDown_, borderLeft_, borderRight_;
};
