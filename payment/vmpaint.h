#pragma once
#include <QColor>

class QPainter;

// Painting helpers shared by the payment-screen controls and the signature dialogs.
namespace zelu::payment {

// A Windows colour value written $00BBGGRR.
constexpr QRgb bgr(quint32 value) { return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
inline QColor colorFromBgr(quint32 value) { return QColor(bgr(value)); }

// Named colours the payment screens' paint code uses, given as BGR values.
inline const QColor clBlack = colorFromBgr(0x000000);
inline const QColor clWhite = colorFromBgr(0xFFFFFF);
inline const QColor clGreen = colorFromBgr(0x008000);
inline const QColor clGray = colorFromBgr(0x808080);
inline const QColor clPurple = colorFromBgr(0x800080);
inline const QColor clYellow = colorFromBgr(0x00FFFF);
// The system's button highlight and shadow colours (disabled text).
inline const QColor clBtnHighlight = colorFromBgr(0xFFFFFF);
inline const QColor clBtnShadow = colorFromBgr(0xA0A0A0);

// A horizontal or vertical line from (x1, y1) towards (x2, y2), one pixel wide; the end point
// itself is left out, as a line drawn with MoveTo/LineTo.
void drawLineTo(QPainter& p, const QColor& color, int x1, int y1, int x2, int y2);

// Rounding to the nearest integer, halves to the even one.
int roundHalfEven(double value);

}  // namespace zelu::payment
