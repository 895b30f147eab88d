#pragma once
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "payment/vmposbuttonparts.h"

// TVMPosButton: a large touch-style push button with a bevel, an optional number, picture
// and caption; in a group (GroupIndex > 0) it acts as a toggle. It paints into a picture of
// its own size and shows the finished picture in one piece.
class TVMPosButton : public QWidget {
  Q_OBJECT

 public:
  // Sent to BeepHandle (or the parent) on every click that did not come from a key: a window
  // that wants a click sound handles it, others ignore it. Carries the Beep value.
  class BeepEvent : public QEvent {
   public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 200);
    explicit BeepEvent(int beep) : QEvent(kType), beep_(beep) {}
    int beep() const { return beep_; }

   private:
    int beep_;
  };

  explicit TVMPosButton(QWidget* parent = nullptr);

  TVMPosButtonColor& Color() { return color_; }
  TVMPosButtonNumber& Number() { return number_; }
  TVMPosButtonCaption& Caption() { return caption_; }
  TVMPosButtonImage& Image() { return image_; }

  QWidget* Associate() const { return associate_; }
  void setAssociate(QWidget* control) { associate_ = control; }
  bool Down() const { return down_; }
  void setDown(bool down);
  bool AllowAllUp() const { return allowAllUp_; }
  void setAllowAllUp(bool on);
  int GroupIndex() const { return groupIndex_; }
  void setGroupIndex(int index);
  int Beep() const { return beep_; }
  void setBeep(int beep) { beep_ = beep; }
  QObject* BeepHandle() const { return beepHandle_; }
  void setBeepHandle(QObject* target) { beepHandle_ = target; }
  bool DontKeyPress() const { return dontKeyPress_; }
  void setDontKeyPress(bool on) { dontKeyPress_ = on; }
  bool LayoutTop() const { return layoutTop_; }
  void setLayoutTop(bool on);

  // A click as the mouse or the program makes it; fromKey marks a click run by a key
  // handler (no click sound, no key pressed in turn).
  void Click(bool fromKey = false);

  // Draws the button as it stands into its picture and returns it.
  const QPixmap& Paint();

 signals:
  void OnClick();
  void OnDblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void changed() { update(); }
  // The siblings of the same group follow this button going down.
  void tellGroup();
  void groupChanged(TVMPosButton* sender);
  bool showsDown() const { return down_ || pressed_; }
  static void pressKey(QWidget* target, int key);

  TVMPosButtonColor color_;
  TVMPosButtonNumber number_;
  TVMPosButtonCaption caption_;
  TVMPosButtonImage image_;
  QPointer<QWidget> associate_;
  QPointer<QObject> beepHandle_;
  bool down_ = false;
  bool pressed_ = false;  // the mouse holds the button
  bool allowAllUp_ = false;
  int groupIndex_ = 0;
  int beep_ = 4;
  bool dontKeyPress_ = false;
  bool layoutTop_ = true;
  QPixmap picture_;
};
