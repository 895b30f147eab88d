/*
 * Writes a grid to an .xls file and, for the interactive path, offers to open it.
 * ExportGridToExcel returns one string for both outcomes, a full path or a text led by "^", and
 * ExportGridAndOfferOpen tells them apart by that first character. Size limits are checked before
 * the writer is created, so an oversized grid leaves no file begun.
 */
#include "shell/exportgrid.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>

#include "platform/grid/grid.h"
#include "platform/office/biffwriter.h"
#include "platform/office/desktop.h"
#include "shell/zzc000.h"

QString ExportRowLimitMessage() {
  return QStringLiteral("자료가 %1행을 넘어 Excel 파일로 저장할 수 없습니다.")
      .arg(zelu::grid::formatInteger(kMaxExportRows, QStringLiteral("#,##0")));
}

QString ExportGridToExcel(zelu::grid::Grid* grid, const QString& title, bool showDialog, QString fileName) {
  using namespace zelu;
  const QString noName = QStringLiteral("^저장할 파일 이름을 지정하지 않았습니다.");
  if (showDialog) {
    const auto chosen = office::askSaveFileName(QApplication::activeWindow(), fileName, QStringLiteral("Excel 파일(*.xls)"));
    if (!chosen) return noName;
    fileName = *chosen;
  }
  if (fileName.isEmpty()) return noName;
  fileName = office::withXlsExtension(fileName);
  // Data starts at sheet row 3, so with 65533 rows the last index, 65532, lands on row 65535, the
  // highest 16-bit number.
  if (grid->rowCount() > kMaxExportRows || grid->columnCount() > office::BiffWriter::kMaxColumn + 1)
    return QLatin1Char('^') + ExportRowLimitMessage();

  office::BiffWriter out;
  if (out.open(fileName)) {
    if (!title.isEmpty()) out.label(0, 0, title);
    grid->dataset()->decodeAll();  // personal values in clear in one batch
    const int columns = grid->columnCount();
    std::vector<bool> asNumber(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      const grid::GridColumn& col = grid->column(c);
      out.label(2, c, col.title());
      // A format such as "0000-00-00" contains a dash, so its column is written as the displayed
      // text and keeps the dashes.
      asNumber[static_cast<size_t>(c)] =
          grid::isExportNumberType(col.type()) && !col.displayFormat().contains(QLatin1Char('-'));
    }
    for (int r = 0; r < grid->rowCount(); ++r) {
      for (int c = 0; c < columns; ++c) {
        if (asNumber[static_cast<size_t>(c)]) out.number(r + 3, c, grid::toDouble(grid->value(r, c)));
        else out.label(r + 3, c, grid->cell(r, c));
      }
    }
  }
  if (!out.finish()) return QStringLiteral("^Excel 파일로 저장할 수 없습니다.");
  return QFileInfo(fileName).absoluteFilePath();
}

void ExportGridAndOfferOpen(zelu::grid::Grid* grid, const QString& title, const QString& fileName) {
  QString result;
  {
    // The guard restores the cursor when this block ends, also on an exception, so the message
    // boxes below appear without the hourglass.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    result = ExportGridToExcel(grid, title, true, fileName);
  }
  // The marker is only for the caller and is cut off before the text is shown.
  if (result.startsWith(QLatin1Char('^'))) {
    ShowErrorMessage(result.mid(1));
    return;
  }
  if (ShowQuestionMessage(QStringLiteral("저장한 Excel 파일을 불러올까요?"))) zelu::office::openDocument(result);
}
