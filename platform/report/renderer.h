#pragma once
#include <QImage>
#include <QString>
#include <vector>

#include "platform/report/report.h"

class QPainter;
class QPrinter;

namespace zelu::report {

// A band placed on a page: where, and for which rows (detail: row; group footer and
// summary: the rows first..last it sums).
struct PlacedBand {
  const Band* band = nullptr;
  double y = 0;
  int row = -1;
  int firstRow = 0;
  int lastRow = -1;
};

struct PageLayout {
  std::vector<PlacedBand> bands;
};

// Lays a report out on pages: page header on every page, the title once at the top of the
// first, the column header on every page, the detail rows with their group headers and
// footers, the summary after the last row, and the page footer at the foot of every page.
// A report without rows still gets one page unless printIfEmpty is off.
std::vector<PageLayout> paginate(const Report& report);
inline int pageCount(const Report& report) { return static_cast<int>(paginate(report).size()); }

// The text an element shows on a page (labels, fields, totals, page numbers, date).
QString elementText(const Report& report, const Element& element, const PlacedBand& placed, int pageIndex,
                    int pageTotal);

// Draws a page laid out by paginate. `scale` is device pixels per report pixel; `origin`
// the device position of the printable area's top-left corner.
void drawPage(QPainter& painter, const Report& report, const std::vector<PageLayout>& pages, int pageIndex,
              double scale, const QPointF& origin);

// Sets the printer to the report's paper and orientation (full page) and draws every page.
// False with *error when the printer cannot be painted on, there is nothing to print, or a
// detail hook, the data or the drawing fails (a printer job is then cancelled).
bool render(const Report& report, QPrinter* printer, QString* error = nullptr);
// The same on a preview window's printer, whose job cannot be cancelled: a failure only
// ends the painting.
bool renderPreview(const Report& report, QPrinter* printer, QString* error = nullptr);
// Prints straight to a PDF file; a failed print leaves no file behind.
bool renderToPdf(const Report& report, const QString& path, QString* error = nullptr);
// One page as a picture (whole paper) at the given resolution.
QImage renderPageImage(const Report& report, int pageIndex, int dpi = 96);

}  // namespace zelu::report
