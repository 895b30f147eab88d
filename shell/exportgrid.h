#pragma once
#include <QString>

namespace zelu::grid {
class Grid;
}

// Rows a grid export file can hold: the sheet's row numbers are 16-bit and the data starts
// at row 3.
inline constexpr int kMaxExportRows = 0xFFFF - 2;
// The refusal for a grid with more rows than that.
QString ExportRowLimitMessage();

// Writes a grid to a grid export file (.xls): the title at row 0 (when not empty), every
// column's title at row 2 (hidden columns too), then one row per grid row; a number
// column whose display format holds no "-" is written as NUMBER, anything else as text.
// Returns the full name of the written file, or an error text starting with "^".
// With showDialog the save dialog offers fileName; cancelling it writes nothing and
// returns "^저장할 파일 이름을 지정하지 않았습니다.".
QString ExportGridToExcel(zelu::grid::Grid* grid, const QString& title, bool showDialog, QString fileName);

// The screens' "Excel" button: exports the grid with the save dialog offering fileName, under
// the hourglass. An error ("^...") is shown in an error box; otherwise the user is asked
// "저장한 Excel 파일을 불러올까요?" and Yes opens the file with the desktop's program.
void ExportGridAndOfferOpen(zelu::grid::Grid* grid, const QString& title, const QString& fileName);
