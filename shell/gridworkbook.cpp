/*
 * Copies a grid into a one-sheet workbook through a callback given to the office hand-off. The
 * callback writes the titles first and then the cells, and returns false at the first write that
 * fails, which ends the copying.
 */
#include "shell/gridworkbook.h"

#include "platform/grid/grid.h"
#include "platform/office/handoff.h"
#include "platform/office/workbookwriter.h"

namespace {

bool isNumber(const QVariant& v) {
  // Types not listed, such as booleans and dates, fall to the default and are written as text.
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool HandGridToSpreadsheet(zelu::grid::Grid* grid, const QColor& titleFill, const QString& baseName, QString* error) {
  using namespace zelu;
  return office::handOffWorkbook(baseName.isEmpty() ? QStringLiteral("grid") : baseName,
                                 [&](office::WorkbookWriter& out) {
    if (!out.addSheet(QStringLiteral("Sheet1"))) return false;
    grid->dataset()->decodeAll();  // personal values in clear in one batch
    const int columns = grid->columnCount();
    for (int c = 0; c < columns; ++c)
      if (!out.text(0, c, grid->column(c).title(), titleFill)) return false;
    // Rows are read by number: the dataset's current row does not move.
    for (int r = 0; r < grid->rowCount(); ++r) {
      for (int c = 0; c < columns; ++c) {
        const QVariant v = grid->value(r, c);
        // A null value leaves its cell unwritten, so it shows up as neither 0 nor empty text.
        if (v.isNull()) continue;
        const bool ok = isNumber(v) ? out.number(r + 1, c, v.toDouble()) : out.text(r + 1, c, grid::toText(v));
        if (!ok) return false;
      }
    }
    return true;
  }, error);
}
