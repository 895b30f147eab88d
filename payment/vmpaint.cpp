#include "payment/vmpaint.h"

#include <QPainter>
#include <cmath>

namespace zelu::payment {

void drawLineTo(QPainter& p, const QColor& color, int x1, int y1, int x2, int y2) {
  if (y1 == y2) {
    if (x2 == x1) return;
    const int from = std::min(x1, x2 + (x2 < x1 ? 1 : 0));
    const int to = x2 > x1 ? x2 : x1 + 1;  // one past the last pixel drawn
    p.fillRect(QRect(from, y1, to - from, 1), color);
  } else if (x1 == x2) {
    const int from = std::min(y1, y2 + (y2 < y1 ? 1 : 0));
    const int to = y2 > y1 ? y2 : y1 + 1;
    p.fillRect(QRect(x1, from, 1, to - from), color);
  }
}

int roundHalfEven(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode: halves to even
  return static_cast<int>(r);
}

}  // namespace zelu::payment
