/*
 * Draws a push button with picture, number and caption, and turns a click into a signal, a beep
 * and simulated key input. Mouse handlers track the press, set the latched state of grouped
 * buttons and then call Click. Buttons of one group find each other as direct children of the same
 * parent: a change in one goes through tellGroup to groupChanged in the others. Painting goes into
 * a stored pixmap, which paintEvent copies to the screen.
 */
#include "payment/vmposbutton.h"

#include <QApplication>
#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "payment/vmpaint.h"

using namespace zelu::payment;

// The appearance objects get a callback to changed(), so altering one of them reaches the button.
// The opaque attribute spares Qt erasing the background; that holds because paintEvent covers the
// whole area.
TVMPosButton::TVMPosButton(QWidget* parent)
    : QWidget(parent),
      color_([this] { changed(); }),
      number_([this] { changed(); }),
      caption_([this] { changed(); }),
      image_([this] { changed(); }) {
  resize(60, 55);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVMPosButton::setDown(bool down) {
  if (down == down_) return;
  if (down_ && groupIndex_ > 0 && !allowAllUp_) return;  // only another button of the group raises it
  down_ = down;
  update();
  // The new state is stored before this call, since the siblings read it from the sender. Raising
  // a button needs no message.
  if (down_) tellGroup();
}

void TVMPosButton::setAllowAllUp(bool on) {
  allowAllUp_ = on;
  tellGroup();
}

void TVMPosButton::setGroupIndex(int index) {
  groupIndex_ = index;
  tellGroup();
}

void TVMPosButton::setLayoutTop(bool on) {
  layoutTop_ = on;
  update();
}

void TVMPosButton::tellGroup() {
  if (groupIndex_ <= 0 || !parentWidget()) return;
  for (TVMPosButton* sibling : parentWidget()->findChildren<TVMPosButton*>(Qt::FindDirectChildrenOnly))
    if (sibling != this) sibling->groupChanged(this);
}

// Raises this button when another of its group went down. It writes down_ directly because setDown
// would refuse to raise a grouped button. The all-up setting is copied so that the whole group
// agrees.
void TVMPosButton::groupChanged(TVMPosButton* sender) {
  if (sender->groupIndex_ != groupIndex_) return;
  if (sender->down_ && down_) {
    down_ = false;
    update();
  }
  allowAllUp_ = sender->allowAllUp_;
}

// The events are posted, so they are handled after the current handler has returned, and Qt's
// event queue owns and deletes them.
void TVMPosButton::pressKey(QWidget* target, int key) {
  if (!target) return;
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

void TVMPosButton::Click(bool fromKey) {
  if (!isEnabled()) return;
  // A latched button that may not be raised only signals: no beep, no key, no code. A mouse click
  // on a grouped button without the all-up setting ends here, since the release handler has just
  // set it down.
  if (down_ && !allowAllUp_) {
    emit OnClick();
    return;
  }
  if (!fromKey) {
    // Without a beep receiver of its own the button sends the beep to its parent. sendEvent
    // returns after delivery, so an event on the stack is enough.
    QObject* target = beepHandle_ ? beepHandle_.data() : parentWidget();
    if (target) {
      BeepEvent beep(beep_);
      QCoreApplication::sendEvent(target, &beep);
    }
  }
  // Emitted before the caption's code is read, so a handler that changes the caption decides what
  // is entered below.
  emit OnClick();
  const QStringList code = caption_.Code();
  // A key is sent only if the caption has no code list; otherwise the code at the caption's index
  // goes into the associated widget, followed by Return. An index outside the list gives an empty
  // text and does nothing.
  if (code.isEmpty() && caption_.Key() > 0 && !dontKeyPress_ && !fromKey) {
    QWidget* focus = QApplication::focusWidget();
    pressKey(focus ? focus : window(), caption_.Key());
  } else if (associate_ && !code.value(caption_.Index()).trimmed().isEmpty()) {
    associate_->setProperty("text", code.value(caption_.Index()));
    pressKey(associate_, Qt::Key_Return);
  }
}

// Redraws the whole button and returns a reference to the stored pixmap, whose content the next
// call replaces. While down, picture and texts move 2 pixels right and down.
const QPixmap& TVMPosButton::Paint() {
  const int w = width(), h = height();
  if (picture_.size() != size()) picture_ = QPixmap(size());
  const bool down = showsDown();
  const int shift = down ? 2 : 0;
  QPainter p(&picture_);

  // 1. Frame.
  const QColor face = down ? color_.FaceDown() : color_.Face();
  const QColor border = down ? color_.BorderDown() : color_.Border();
  const QColor light = down ? color_.HighlightDown() : color_.Highlight();
  const QColor dark = down ? color_.ShadowDown() : color_.Shadow();
  p.fillRect(rect(), face);
  drawLineTo(p, border, 0, 0, w, 0);
  drawLineTo(p, border, 0, h - 1, w, h - 1);
  drawLineTo(p, border, 0, 0, 0, h);
  drawLineTo(p, border, w - 1, 0, w - 1, h);
  drawLineTo(p, light, 1, 1, w - 2, 1);
  drawLineTo(p, light, 1, 2, 1, h - 2);
  drawLineTo(p, light, 2, 2, w - 4, 2);
  drawLineTo(p, light, 2, 3, 2, h - 3);
  drawLineTo(p, dark, 2, h - 2, w - 1, h - 2);
  drawLineTo(p, dark, w - 2, 2, w - 2, h - 2);
  drawLineTo(p, dark, 3, h - 3, w - 2, h - 3);
  drawLineTo(p, dark, w - 3, 3, w - 3, h - 3);

  // 2. Picture; its top left pixel is the transparent colour.
  const QString caption = caption_.current();
  const QFontMetrics captionMetrics(caption_.Font());
  int imageExtent = 0;
  const QString imagePath = image_.pathOf(isEnabled() ? image_.EnableImage() : image_.DisableImage());
  QPixmap picture;
  if (!imagePath.isEmpty()) {
    const QImage image(imagePath);
    if (!image.isNull()) {
      picture = QPixmap::fromImage(image);
      picture.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor)));
    }
  }
  if (!picture.isNull()) {
    const int iw = picture.width(), ih = picture.height();
    int x, y;
    if (layoutTop_) {
      x = (w - iw) / 2;
      y = (h - ih) / 2 - (caption_.Count() > 0 ? 7 : 0);
    } else {
      // Picture and caption are centred as one block: at width 60, a picture of 20 and a text of
      // 15 plus 5 start at x = 10.
      const int textWidth = captionMetrics.horizontalAdvance(caption) + 5;
      x = (w - (iw + textWidth)) / 2;
      y = (h - ih) / 2;
    }
    // A picture larger than the button would start at a negative position; it is put at the edge
    // instead.
    if (x < 0 || x >= w) x = 0;
    if (y < 0 || y >= h) y = 0;
    p.drawPixmap(x + shift, y + shift, picture);
    imageExtent = layoutTop_ ? ih : iw;
  }

  // 3. Number and 4. caption: drawn in the system's disabled colours while disabled.
  const bool enabled = isEnabled();
  if (number_.Number() > 0) {
    p.setFont(number_.Font());
    const QString text = QString::number(number_.Number());
    const QColor color = enabled ? number_.Color() : clBtnShadow;
    const QColor shade = enabled ? number_.ColorShadow() : clBtnHighlight;
    const int x = number_.Left() + shift, y = number_.Top() + shift;
    // The shadow goes first, one pixel right and down, so that the number lies on top of it.
    if (number_.Shadow()) {
      p.setPen(shade);
      p.drawText(QRect(x + 1, y + 1, w, h), Qt::AlignLeft | Qt::AlignTop, text);
    }
    p.setPen(color);
    p.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignTop, text);
  }
  if (!caption.trimmed().isEmpty()) {
    // Leaves room for what is already drawn: beside the picture, under it, or below the number if
    // there is no picture.
    QPoint origin(3, 3);
    if (!layoutTop_)
      origin = QPoint(imageExtent + 3, 3);
    else if (imageExtent > 0)
      origin = QPoint(3, h - 18);
    else if (number_.Number() > 0)
      origin = QPoint(3, 13);
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop;
    // The wrapping width is kept at 1 or more, because a wide picture in a narrow button could
    // make it negative.
    const QSize measured =
        captionMetrics.boundingRect(QRect(0, 0, std::max(1, w - 6 - origin.x()), h * 4), Qt::TextWordWrap, caption)
            .size();
    QRect place(origin, measured);
    // Moves the block by half of the space left over. At width 60, an origin of 3 and a text 30
    // wide, that is (60 - 33) / 2 = 13, so the text starts at 16.
    place.translate((w - (place.x() + place.width())) / 2 + shift, (h - (place.y() + place.height())) / 2 + shift);
    p.setFont(caption_.Font());
    if (caption_.Shadow()) {
      p.setPen(enabled ? caption_.ColorShadow() : clBtnHighlight);
      p.drawText(place, flags, caption);
    }
    p.setPen(enabled ? caption_.Color() : clBtnShadow);
    p.drawText(place.translated(-1, -1), flags, caption);
  }
  return picture_;
}

void TVMPosButton::paintEvent(QPaintEvent*) {
  const QPixmap& picture = Paint();
  QPainter p(this);
  p.drawPixmap(0, 0, picture);
}

void TVMPosButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  update();
}

void TVMPosButton::mouseReleaseEvent(QMouseEvent* event) {
  // A release counts only after a press on this button. The second press of a double click arrives
  // as a double-click event and does not set pressed_, so its release is ignored.
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  const bool inside = rect().contains(event->position().toPoint());
  if (inside && groupIndex_ > 0) {
    // With all-up allowed a click toggles the button; without it a click can only set it down.
    if (allowAllUp_)
      setDown(!down_);
    else
      setDown(true);
  }
  // Needed even if setDown changed nothing, as the pressed look has to go away.
  update();
  if (inside) Click();
}

void TVMPosButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // On a button that is not latched down, a quick second click counts as another ordinary click,
  // so fast typing loses no input.
  if (down_)
    emit OnDblClick();
  else
    Click();
}

void TVMPosButton::changeEvent(QEvent* event) {
  // Picture and text colours depend on the enabled state.
  if (event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(event);
}
