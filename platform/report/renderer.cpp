/*
 * Lays a banded report out on pages and paints them on a printer, a PDF file or an image.
 * Paginator walks the dataset rows and records the bands' positions as PlacedBand entries, which
 * hold no text; drawPage later gets the texts through elementText. Rows are thus looked up again
 * while painting, so the report, its bands and its dataset must stay unchanged between paginate
 * and drawPage. The printing functions go through paintReport, which turns exceptions into an
 * error text.
 */
#include "platform/report/renderer.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <exception>

#include "platform/core/appclock.h"
#include "platform/grid/dataset.h"

namespace zelu::report {

namespace {

// The pointers lead into report.bands and the layout keeps them, so the report must outlive its
// pages. A disabled band is left out here and takes no height.
std::vector<const Band*> bandsOf(const Report& report, BandKind kind) {
  std::vector<const Band*> out;
  for (const Band& b : report.bands)
    if (b.kind == kind && b.enabled) out.push_back(&b);
  return out;
}

class Paginator {
 public:
  explicit Paginator(const Report& r) : report_(r), height_(r.pageHeight()) {
    for (const Band* f : bandsOf(r, BandKind::PageFooter)) footerHeight_ += f->height;
  }

  std::vector<PageLayout> run() {
    // Every row is printed: a protected field's clear texts are read for all rows in one batch
    // before the layout, rather than a screenful at a time as the rows are reached.
    if (report_.dataset) report_.dataset->decodeAll();
    const grid::Dataset* ds = report_.dataset;
    // A missing dataset counts as no rows: the row loop is skipped and the page holds headers,
    // title, summary and footer.
    const int rows = ds ? ds->rowCount() : 0;
    if (rows == 0 && !report_.printIfEmpty) return {};
    const auto headers = bandsOf(report_, BandKind::GroupHeader);
    const auto footers = bandsOf(report_, BandKind::GroupFooter);
    // Group levels from outer to inner: the group header bands in order, each with the
    // footer band of the same field when there is one.
    std::vector<QString> levels;
    for (const Band* h : headers) levels.push_back(h->groupField);
    // A footer whose field has no header becomes a level of its own, inside those of the headers.
    for (const Band* f : footers)
      if (std::find(levels.begin(), levels.end(), f->groupField) == levels.end()) levels.push_back(f->groupField);
    std::vector<int> groupStart(levels.size(), 0);

    newPage(true);
    // A change in an outer field also ends the inner groups. With levels region and city, going
    // from (North, Springfield) to (South, Springfield) starts a new city group although the city
    // reads the same.
    auto changes = [&](int a, int b, size_t level) {  // does any level up to `level` differ?
      for (size_t l = 0; l <= level; ++l)
        if (ds->text(a, levels[l]) != ds->text(b, levels[l])) return true;
      return false;
    };
    for (int r = 0; r < rows; ++r) {
      for (size_t l = 0; l < levels.size(); ++l) {
        // Row 0 opens a group at each level. For rows A, A, B the start is 0, stays 0, then
        // becomes 2, so the footers cover rows 0..1 and 2..2.
        if (r > 0 && !changes(r, r - 1, l)) continue;
        groupStart[l] = r;
        for (const Band* h : headers)
          if (h->groupField == levels[l]) place(h, r, r, r);
      }
      for (const Band* d : bandsOf(report_, BandKind::Detail)) place(d, r, r, r);
      // Footers run from the inner level outwards, so a city total stands above its region's
      // total. The last row has no next row and closes the groups at all levels.
      for (size_t l = levels.size(); l-- > 0;) {
        if (r < rows - 1 && !changes(r, r + 1, l)) continue;
        for (const Band* f : footers)
          if (f->groupField == levels[l]) place(f, r, groupStart[l], r);
      }
    }
    for (const Band* s : bandsOf(report_, BandKind::Summary)) place(s, -1, 0, rows - 1);
    finishPage();
    return pages_;
  }

 private:
  // Closes the page before, so run has to finish just the last one itself. Header bands go in
  // through put, not place: a header too tall for the page must not ask for another page.
  void newPage(bool first) {
    if (!pages_.empty()) finishPage();
    pages_.emplace_back();
    y_ = 0;
    for (const Band* b : bandsOf(report_, BandKind::PageHeader)) put(b, -1, 0, -1);
    if (first)
      for (const Band* b : bandsOf(report_, BandKind::Title)) put(b, -1, 0, -1);
    for (const Band* b : bandsOf(report_, BandKind::ColumnHeader)) put(b, -1, 0, -1);
    headerEnd_ = y_;
  }

  void finishPage() {
    double y = height_ - footerHeight_;
    for (const Band* b : bandsOf(report_, BandKind::PageFooter)) {
      pages_.back().bands.push_back({b, y, -1, 0, -1});
      y += b->height;
    }
  }

  void place(const Band* b, int row, int first, int last) {
    // A band that does not fit starts a new page, unless the page holds nothing but its
    // headers (a band taller than a page is then cut off rather than looping).
    if (y_ + b->height > height_ - footerHeight_ && y_ > headerEnd_) newPage(false);
    put(b, row, first, last);
  }

  void put(const Band* b, int row, int first, int last) {
    if (b->kind == BandKind::Detail && b->beforePrint) {
      // The hook cannot change a height; it runs here as it does when the band is drawn.
      DetailRow detail(report_.dataset, *b, row);
      // Changes made to this DetailRow are dropped; drawPage runs the hook again on a new one, so
      // a hook must not keep running totals. One that throws here does so before paintReport has
      // opened the printer.
      b->beforePrint(detail);
    }
    pages_.back().bands.push_back({b, y_, row, first, last});
    y_ += b->height;
  }

  const Report& report_;
  double height_;
  double footerHeight_ = 0;
  double y_ = 0;
  double headerEnd_ = 0;
  std::vector<PageLayout> pages_;
};

// Adds up rows firstRow..lastRow straight from the dataset. For bands without rows the range is
// 0..-1, so a count gives 0 and a sum never enters its loop.
QString aggregateText(const Report& report, const Element& e, const PlacedBand& placed) {
  const grid::Dataset* ds = report.dataset;
  if (!ds) return QString();
  const int first = std::max(0, placed.firstRow);
  const int last = std::min(placed.lastRow, ds->rowCount() - 1);
  if (e.aggregate == AggregateKind::Count) return grid::formatInteger(std::max(0, last - first + 1), e.format);
  const int f = ds->fieldIndex(e.field);
  if (f < 0) return QString();
  const QString format = e.format.isEmpty() ? ds->field(f).displayFormat : e.format;
  // Integers are added as qint64, since a double cannot hold all whole numbers beyond 2^53
  // exactly.
  if (grid::isIntegerType(ds->field(f).type)) {
    qint64 total = 0;
    for (int r = first; r <= last; ++r) total += grid::toInt64(ds->value(r, f));
    return grid::formatInteger(total, format);
  }
  double total = 0;
  for (int r = first; r <= last; ++r) total += grid::toDouble(ds->value(r, f));
  return grid::formatNumber(total, format);
}

}  // namespace

std::vector<PageLayout> paginate(const Report& report) { return Paginator(report).run(); }

QString elementText(const Report& report, const Element& e, const PlacedBand& placed, int pageIndex, int pageTotal) {
  switch (e.kind) {
    case ElementKind::Label: return e.text;
    case ElementKind::Shape: return QString();
    case ElementKind::Field: {
      const grid::Dataset* ds = report.dataset;
      if (!ds) return QString();
      const int f = ds->fieldIndex(e.field);
      // In a group footer or the summary a field shows the group's last row.
      const int row = placed.row >= 0 ? placed.row : placed.lastRow;
      // Page headers and footers, column headers and the title carry row -1 and lastRow -1, so a
      // field on them stays empty.
      if (f < 0 || row < 0) return QString();
      const grid::Field& field = ds->field(f);
      return grid::formatValue(ds->value(row, f), field.type, e.format.isEmpty() ? field.displayFormat : e.format);
    }
    case ElementKind::Aggregate: return aggregateText(report, e, placed);
    case ElementKind::SystemData: {
      const QDateTime now = AppClock::now();
      switch (e.system) {
        case SystemData::PageNumber: return e.text + QString::number(pageIndex + 1);
        case SystemData::PageCount: return e.text + QString::number(pageTotal);
        case SystemData::Date: return e.text + now.toString(e.format.isEmpty() ? QStringLiteral("yyyy-MM-dd") : e.format);
        case SystemData::Time: return e.text + now.toString(e.format.isEmpty() ? QStringLiteral("HH:mm:ss") : e.format);
        case SystemData::DateTime:
          return e.text + now.toString(e.format.isEmpty() ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : e.format);
      }
    }
  }
  return QString();
}

// Takes the whole layout, not one page, because a page count element needs the total. Elements are
// painted in band order, so a later one covers an earlier one where they overlap.
void drawPage(QPainter& painter, const Report& report, const std::vector<PageLayout>& pages, int pageIndex,
              double scale, const QPointF& origin) {
  if (pageIndex < 0 || pageIndex >= static_cast<int>(pages.size())) return;
  const double width = report.pageWidth();
  auto toDevice = [&](const QRectF& r, double bandY) {
    return QRectF(origin.x() + r.x() * scale, origin.y() + (bandY + r.y()) * scale, r.width() * scale,
                  r.height() * scale);
  };
  const int total = static_cast<int>(pages.size());
  for (const PlacedBand& placed : pages[static_cast<size_t>(pageIndex)].bands) {
    const Band& band = *placed.band;
    // Built for other bands too: without a hook it hands back the band's colour and the elements'
    // enabled flags.
    DetailRow detail(report.dataset, band, placed.row);
    if (band.kind == BandKind::Detail && band.beforePrint) band.beforePrint(detail);
    if (detail.color().isValid() && detail.color() != QColor(Qt::white))
      painter.fillRect(toDevice(QRectF(0, 0, width, band.height), placed.y), detail.color());
    for (size_t i = 0; i < band.elements.size(); ++i) {
      const Element& e = band.elements[i];
      if (!detail.visible(i)) continue;
      const QRectF rect = toDevice(e.rect, placed.y);
      if (e.kind == ElementKind::Shape) {
        painter.setPen(e.pen.isValid() ? QPen(e.pen, std::max(1.0, scale)) : QPen(Qt::NoPen));
        painter.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(rect);
        continue;
      }
      if (e.fill.isValid()) painter.fillRect(rect, e.fill);
      if (e.frame) {
        painter.setPen(QPen(Qt::black, std::max(1.0, scale)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
      }
      // A text set by the hook wins even when it is empty; fill and frame are then painted without
      // text.
      const QString text = detail.textOf(i).value_or(elementText(report, e, placed, pageIndex, total));
      if (text.isEmpty()) continue;
      // Sizes are in points and not multiplied by scale: the painter converts them with the
      // device's own resolution.
      painter.setFont(reportFont(e.fontFamily.isEmpty() ? report.fontFamily : e.fontFamily,
                                 e.fontSize > 0 ? e.fontSize : report.fontSize, e.bold, e.italic));
      painter.setPen(e.color);
      int flags = int(e.alignment);
      if (e.wordWrap) flags |= Qt::TextWordWrap;
      const QRectF inner = rect.adjusted(scale, 0, -scale, 0);
      painter.drawText(inner, flags, text);
    }
  }
}

namespace {

// Lays out before touching the printer, so a report with no pages starts no job. The painter is
// declared outside the try block so that the catch can tell whether painting had begun.
bool paintReport(const Report& report, QPrinter* printer, QString* error, bool cancelJobOnFailure) {
  QPainter painter;
  try {
    const std::vector<PageLayout> pages = paginate(report);
    if (pages.empty()) {
      if (error) *error = QStringLiteral("출력할 내용이 없습니다.");
      return false;
    }
    printer->setFullPage(true);
    printer->setPageLayout(report.pageLayout());
    if (!painter.begin(printer)) {
      if (error) *error = QStringLiteral("프린터를 열 수 없습니다.");
      return false;
    }
    const double scale = printer->logicalDpiX() / 96.0;
    const QPointF origin(report.margins.left() * kPixelsPerMm * scale, report.margins.top() * kPixelsPerMm * scale);
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
      if (i > 0 && !printer->newPage()) throw std::runtime_error("새 페이지를 시작할 수 없습니다.");
      drawPage(painter, report, pages, i, scale, origin);
    }
  } catch (const std::exception& e) {
    // A print job that failed half-way is cancelled rather than sent out incomplete.
    if (painter.isActive()) {
      // Must come before end, which would complete the job.
      if (cancelJobOnFailure) printer->abort();
      painter.end();
    }
    if (error) *error = QString::fromUtf8(e.what());
    return false;
  }
  if (!painter.end()) {
    if (error) *error = QStringLiteral("출력을 마치지 못했습니다.");
    return false;
  }
  return true;
}

}  // namespace

bool render(const Report& report, QPrinter* printer, QString* error) {
  return paintReport(report, printer, error, true);
}

bool renderPreview(const Report& report, QPrinter* printer, QString* error) {
  return paintReport(report, printer, error, false);
}

bool renderToPdf(const Report& report, const QString& path, QString* error) {
  // Written under a temporary name beside the target and renamed when complete, so a
  // failed print leaves no partial file (and an earlier file of that name stays as it was).
  const QFileInfo target(path);
  QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                      QStringLiteral(".XXXXXX.pdf"));
  if (!part.open()) {
    if (error) *error = QStringLiteral("PDF 파일을 만들 수 없습니다: %1").arg(path);
    return false;
  }
  part.close();
  {
    // The inner scope destroys the printer, and with it its hold on the file, before the rename.
    // When render fails, the return lets part delete the temporary file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(part.fileName());
    printer.setDocName(report.name);
    printer.setCreator(QStringLiteral("ZELU_K"));
    if (!render(report, &printer, error)) return false;
  }
  // rename does not replace an existing file, so the old one has to go first, but not before the
  // new PDF is complete.
  QFile::remove(path);
  if (!part.rename(path)) {
    if (error) *error = QStringLiteral("PDF 파일을 만들 수 없습니다: %1").arg(path);
    return false;
  }
  // part now carries the final name; with auto-remove still on, its destructor would delete the
  // finished PDF.
  part.setAutoRemove(false);
  return true;
}

QImage renderPageImage(const Report& report, int pageIndex, int dpi) {
  const std::vector<PageLayout> pages = paginate(report);
  const QSizeF mm = report.paperSizeMm();
  const double pxPerMm = dpi / 25.4;
  QImage image(qRound(mm.width() * pxPerMm), qRound(mm.height() * pxPerMm), QImage::Format_RGB32);
  // Gives the painter the resolution that point sizes are converted with, so text grows with dpi
  // as the bands do: 9.75 points are 13 pixels at 96 dpi and 26 at 192.
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double scale = dpi / 96.0;
  drawPage(painter, report, pages, pageIndex, scale,
           QPointF(report.margins.left() * pxPerMm, report.margins.top() * pxPerMm));
  return image;
}

}  // namespace zelu::report
