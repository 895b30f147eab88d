#pragma once
#include <QString>

namespace zelu::grid {
class Grid;
}

// Hands a grid to the spreadsheet program as a new workbook: every column (hidden ones too)
// with its title in row 1 on a yellow fill, then the rows from row 2, widths fitted. An unbound
// grid goes row by row; a grid on a list dataset goes over the list's records, and the list is
// left on its last record. When the workbook cannot be written or opened the user is told
// "Excel이 설치되어 있지 않습니다." and the grid is left as it was; the answer is then false.
bool ExcelAutomationExport(zelu::grid::Grid* grid, const QString& baseName = QString());
