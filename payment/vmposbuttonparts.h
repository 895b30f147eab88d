#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

#include "payment/vmpaint.h"

// The sub-objects of TVMPosButton (Color, Number, Caption, Image). A change of any of their
// properties repaints the button.

class TVMPosButtonPart {
 public:
  explicit TVMPosButtonPart(std::function<void()> changed) : changed_(std::move(changed)) {}

 protected:
  void changed() const {
    if (changed_) changed_();
  }

 private:
  std::function<void()> changed_;
};

// Eight colours; the "Down" ones are used while the button is down.
class TVMPosButtonColor : public TVMPosButtonPart {
 public:
  using TVMPosButtonPart::TVMPosButtonPart;
  QColor Face() const { return face_; }
  QColor FaceDown() const { return faceDown_; }
  QColor Border() const { return border_; }
  QColor BorderDown() const { return borderDown_; }
  QColor Highlight() const { return highlight_; }
  QColor HighlightDown() const { return highlightDown_; }
  QColor Shadow() const { return shadow_; }
  QColor ShadowDown() const { return shadowDown_; }
  void setFace(const QColor& c) { set(face_, c); }
  void setFaceDown(const QColor& c) { set(faceDown_, c); }
  void setBorder(const QColor& c) { set(border_, c); }
  void setBorderDown(const QColor& c) { set(borderDown_, c); }
  void setHighlight(const QColor& c) { set(highlight_, c); }
  void setHighlightDown(const QColor& c) { set(highlightDown_, c); }
  void setShadow(const QColor& c) { set(shadow_, c); }
  void setShadowDown(const QColor& c) { set(shadowDown_, c); }

 private:
  void set(QColor& field, const QColor& c) {
    field = c;
    changed();
  }
  QColor face_ = zelu::payment::colorFromBgr(0x00D8FF);
  QColor faceDown_ = zelu::payment::colorFromBgr(0x00D8FF);
  QColor border_ = zelu::payment::colorFromBgr(0x000F6F);
  QColor borderDown_ = zelu::payment::colorFromBgr(0x000F6F);
  QColor highlight_ = zelu::payment::clWhite;
  QColor highlightDown_ = zelu::payment::colorFromBgr(0x00A8F0);
  QColor shadow_ = zelu::payment::colorFromBgr(0x00A8F0);
  QColor shadowDown_ = zelu::payment::clWhite;
};

// The number in the top left corner; 0 shows none.
class TVMPosButtonNumber : public TVMPosButtonPart {
 public:
  explicit TVMPosButtonNumber(std::function<void()> changed);
  int Number() const { return number_; }
  void setNumber(int n) { set(number_, n); }
  int Left() const { return left_; }
  void setLeft(int x) { set(left_, x); }
  int Top() const { return top_; }
  void setTop(int y) { set(top_, y); }
  QFont Font() const { return font_; }
  void setFont(const QFont& f) {
    font_ = f;
    changed();
  }
  QColor Color() const { return color_; }
  void setColor(const QColor& c) {
    color_ = c;
    changed();
  }
  QColor ColorShadow() const { return colorShadow_; }
  void setColorShadow(const QColor& c) {
    colorShadow_ = c;
    changed();
  }
  bool Shadow() const { return shadow_; }
  void setShadow(bool on) {
    shadow_ = on;
    changed();
  }

 private:
  void set(int& field, int v) {
    field = v;
    changed();
  }
  int number_ = 0, left_ = 7, top_ = 5;
  QFont font_;
  QColor color_, colorShadow_;
  bool shadow_ = true;
};

// The caption: one line of Caption is shown (the one at Index); Key is the key pressed on a
// click (a Qt key code, 0 = none); Code holds the texts written into the associated control.
class TVMPosButtonCaption : public TVMPosButtonPart {
 public:
  explicit TVMPosButtonCaption(std::function<void()> changed);
  QStringList Caption() const { return caption_; }
  void setCaption(const QStringList& lines) {
    caption_ = lines;
    changed();
  }
  int Key() const { return key_; }
  void setKey(int key) { key_ = key; }
  QStringList Code() const { return code_; }
  void setCode(const QStringList& lines) { code_ = lines; }
  QFont Font() const { return font_; }
  void setFont(const QFont& f) {
    font_ = f;
    changed();
  }
  QColor Color() const { return color_; }
  void setColor(const QColor& c) {
    color_ = c;
    changed();
  }
  QColor ColorShadow() const { return colorShadow_; }
  void setColorShadow(const QColor& c) {
    colorShadow_ = c;
    changed();
  }
  bool Shadow() const { return shadow_; }
  void setShadow(bool on) {
    shadow_ = on;
    changed();
  }
  int Index() const { return index_; }
  // Only 0 to Count - 1 is taken; false when refused.
  bool setIndex(int index);
  int Count() const { return static_cast<int>(caption_.size()); }
  // The line shown, empty when Index is outside the lines.
  QString current() const { return caption_.value(index_); }

 private:
  QStringList caption_;
  int key_ = 0;
  QStringList code_;
  QFont font_;
  QColor color_, colorShadow_;
  bool shadow_ = true;
  int index_ = 0;
};

// The picture: bitmaps from a resource bundle (DLLName, a Qt resource file registered while
// it is set) or, when DLLName is empty, from files.
class TVMPosButtonImage : public TVMPosButtonPart {
 public:
  using TVMPosButtonPart::TVMPosButtonPart;
  ~TVMPosButtonImage();
  QString DLLName() const { return dllName_; }
  // Unloads the bundle loaded before (if any) and loads the new one.
  void setDLLName(const QString& name);
  QString EnableImage() const { return enableImage_; }
  void setEnableImage(const QString& name) {
    enableImage_ = name;
    changed();
  }
  QString DisableImage() const { return disableImage_; }
  void setDisableImage(const QString& name) {
    disableImage_ = name;
    changed();
  }
  // True while a bundle is loaded.
  bool Handle() const { return !root_.isEmpty(); }
  // The path an image name is read from; empty when nothing can be read.
  QString pathOf(const QString& name) const;

 private:
  void unload();
  QString dllName_;
  QString enableImage_, disableImage_;
  QString root_;  // where the bundle is mapped
};
