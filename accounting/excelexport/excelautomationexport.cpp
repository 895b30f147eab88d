#include "accounting/excelexport/excelautomationexport.h"

#include <QColor>

#include "platform/grid/dataset.h"
#include "platform/grid/grid.h"
#include "shell/gridworkbook.h"
#include "shell/zzc000.h"

bool ExcelAutomationExport(zelu::grid::Grid* grid, const QString& baseName) {
  if (!HandGridToSpreadsheet(grid, QColor(0xFF, 0xFF, 0x00), baseName)) {
    ShowInfoMessage(QStringLiteral("Excel이 설치되어 있지 않습니다."));
    return false;
  }
  // A list export walks the list to its end, so the list's current row ends on the last record.
  if (grid->isBound() && grid->dataset()->rowCount() > 0) grid->dataset()->setRecNo(grid->dataset()->rowCount() - 1);
  return true;
}
