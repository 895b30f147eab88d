#pragma once
#include <QColor>
#include <QStringList>

#include "platform/grid/dataset.h"
#include "platform/grid/grid.h"

// What the card deposit lists share: their colours and their footers.
inline const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
inline const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

// The row count under the first column and, under each named field's column, the sum of its
// values as whole numbers with thousands separators ("%.0n").
void SetCountAndSums(zelu::grid::Grid* grid, const zelu::grid::Dataset& data, const QStringList& fields);
