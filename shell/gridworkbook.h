#pragma once
#include <QColor>
#include <QString>

namespace zelu::grid {
class Grid;
}

// Hands a grid to the spreadsheet program as a workbook: every column of the grid's column
// collection in column order (hidden ones too), the titles in row 1 with `titleFill`, then
// one row per grid row as the grid holds it (numbers as numbers, the rest as text) — an
// unbound grid by row and column, a bound one over its dataset's rows in order, its current
// row left where it is. Widths are fitted to the contents. The answer is the hand-off's:
// false when writing or opening failed (*error says why).
bool HandGridToSpreadsheet(zelu::grid::Grid* grid, const QColor& titleFill, const QString& baseName = QString(),
                           QString* error = nullptr);
