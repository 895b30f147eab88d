#pragma once
#include <QColor>
#include <QString>

class QWidget;

// Shared pieces of the edit widgets (TwEdit, TwNumEdit, ...).

// Formats whole won with a display pattern as the edit pack wrote them: "#,##0", ",0",
// "0", "#,###", optionally with literal text around the digits ("#,##0원", "'₩'#,##0").
// A ',' anywhere in the digit part groups thousands; the count of '0' in it is the least
// number of digits shown ("#,###" shows nothing for 0). An empty pattern gives the plain number.
QString TwFormatNumber(qint64 value, const QString& format);

// The whole number in a text typed or shown with a display pattern: digits, an optional
// leading '-', grouping commas ignored. False when it is not a number or does not fit in qint64.
bool TwParseNumber(const QString& text, qint64* value);

// Colours of the edit widgets.
inline const QColor TwWindowColor(0xFF, 0xFF, 0xFF);    // editable field
inline const QColor TwReadOnlyColor(0xF0, 0xF0, 0xF0);  // read-only field (button face)

// Paints the field's background (palette Base, and Button for combo boxes).
void TwSetBackground(QWidget* widget, const QColor& color);
QColor TwBackground(const QWidget* widget);
