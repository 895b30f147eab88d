#include "shell/popupfit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "shell/zzmain.h"

void CapPopupSize(QWidget* popup) {
  popup->setMaximumSize(popup->maximumSize().boundedTo(TfrmZZMain::LeastClientSize()));
}

void FitPopupOnDesktop(QWidget* popup) {
  CapPopupSize(popup);
  const QScreen* screen = popup->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect inner = popup->geometry();
  const QRect outer = popup->frameGeometry();
  // Before the window manager has framed it the frame is not known: a title bar is counted.
  const int top = std::max(inner.top() - outer.top(), static_cast<int>(TfrmZZMain::kTitleBarHeight));
  const int left = inner.left() - outer.left(), right = outer.right() - inner.right(),
            bottom = outer.bottom() - inner.bottom();
  // Within the free area with its frame, however wide the window manager draws it.
  const QSize room(area.width() - left - right, area.height() - top - bottom);
  if (!room.isEmpty() && (inner.width() > room.width() || inner.height() > room.height()))
    popup->resize(inner.size().boundedTo(room));
  // A minimum size larger than the room keeps the popup larger: its left and upper edges stay
  // on the screen below.
  const QRect sized = popup->geometry();
  QPoint at = sized.topLeft();
  // The right and lower edges first, so that a popup wider or taller than the area keeps its
  // left edge and its title bar on the screen.
  at.setX(std::min(at.x(), area.right() - right - sized.width() + 1));
  at.setY(std::min(at.y(), area.bottom() - bottom - sized.height() + 1));
  at.setX(std::max(at.x(), area.left() + left));
  at.setY(std::max(at.y(), area.top() + top));
  if (at != sized.topLeft()) popup->setGeometry(QRect(at, sized.size()));
}
