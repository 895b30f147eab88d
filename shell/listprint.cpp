/*
 * Lays out a list print from column descriptions: one pass over the columns places heading, detail
 * field and optional sum label at the same x, so the three bands line up. The sum and count labels
 * start empty and are returned for the caller to fill.
 */
#include "shell/listprint.h"

using namespace zelu::report;

TListPrintSummary AddListPrintBands(Report& report, std::span<const TListPrintColumn> columns, double fontPoints) {
  const double w = report.pageWidth();
  double total = 0;
  for (const TListPrintColumn& c : columns) total += c.width;
  // Widths are relative shares and must not total zero: shares 100 and 300 on a page 800 wide give
  // scale 2, so columns of 200 and 600.
  const double scale = w / total;
  Band& head = report.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 20);
  head.addShape(QStringLiteral("qrsColumn"), {0, 0, w, 20}, QColor(230, 230, 230));
  Band& detail = report.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 16);
  Band& summary = report.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 22);
  summary.addShape(QStringLiteral("qrsSummary"), {0, 2, w, 18}, QColor(240, 240, 240));
  TListPrintSummary out{};
  double x = 0, firstSum = -1;
  for (const TListPrintColumn& c : columns) {
    const QRectF cell(x + 1, 0, c.width * scale - 2, 16);
    const QString field = QString::fromLatin1(c.field);
    head.addLabel(QStringLiteral("qrlHead") + field, cell.translated(0, 2), QString::fromUtf8(c.title))
        .setAlignment(Qt::AlignCenter)
        .setFont(QString(), fontPoints);
    detail.addField(QStringLiteral("qrd") + field, cell, field)
        .setFont(QString(), fontPoints)
        .setAlignment(c.alignment | Qt::AlignVCenter)
        .setFormat(QString::fromLatin1(c.format));
    if (c.sumLabel) {
      // Stays -1 until a summed column is met; the record count then ends just before that column,
      // or takes 300 if there is none.
      if (firstSum < 0) firstSum = x;
      out.sums << &summary.addLabel(QString::fromLatin1(c.sumLabel), cell.translated(0, 4), QString())
                      .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
                      .setFont(QString(), fontPoints);
    }
    x += c.width * scale;
  }
  out.recordCount = &summary.addLabel(QStringLiteral("qrlRecordCnt"), {1, 4, firstSum < 0 ? 300 : firstSum - 2, 16}, QString())
                         .setFont(QString(), fontPoints);
  return out;
}
