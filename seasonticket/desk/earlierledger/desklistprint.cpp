/*
 * Builds the print layout of a desk list from a table of column descriptions. The constructor
 * grows the header for the condition lines, then walks the columns once to place heading, data
 * field and summary label at the same horizontal position. The texts of the condition lines and
 * the summary are left blank for the screen to fill.
 */
#include "seasonticket/desk/earlierledger/desklistprint.h"

using namespace zelu::report;

namespace {
const QString kFont = QStringLiteral("굴림");
constexpr double kConditionTop = 50, kConditionHeight = 18;
}  // namespace

TDeskListPrint::TDeskListPrint(const QString& objectName, const QString& title, const TDeskPrintColumn* columns,
                               int count, int conditionLines) {
  setObjectName(objectName);
  SetOrientation(QPageLayout::Landscape);
  qrlTitle->text = title;
  conditions << qrlCondition;
  for (int i = 1; i < conditionLines; ++i)
    conditions << &qrbHeader->addLabel(QStringLiteral("qrlCondition%1").arg(i),
                                       {0, kConditionTop + i * kConditionHeight, 680, kConditionHeight}, QStringLiteral(" "))
                        .setFont(kFont, 10);
  // The header grows with the lines: two lines give 50 + 2 * 18 + 4 = 90, the second one starting
  // at 68.
  qrbHeader->height = kConditionTop + conditionLines * kConditionHeight + 4;

  const double w = qrpReport.pageWidth();
  double total = 0;
  for (int i = 0; i < count; ++i) total += columns[i].width;
  // Widths are shares, not units: on a page 1000 wide, columns of 100 and 300 get a scale of 2.5
  // and print 250 and 750 wide. The total must be above zero.
  const double scale = w / total;
  Band& head = qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 20);
  head.addShape(QStringLiteral("qrsColumn"), {0, 0, w, 20}, QColor(230, 230, 230));
  Band& detail = qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 16);
  Band& summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 22);
  summary.addShape(QStringLiteral("qrsSummary"), {0, 2, w, 18}, QColor(240, 240, 240));
  double x = 0, firstSum = -1;
  for (int i = 0; i < count; ++i) {
    const TDeskPrintColumn& c = columns[i];
    const QRectF cell(x + 1, 0, c.width * scale - 2, 16);
    const QString field = QString::fromLatin1(c.field);
    head.addLabel(QStringLiteral("qrlHead") + field, cell.translated(0, 2), QString::fromUtf8(c.title))
        .setAlignment(Qt::AlignCenter)
        .setFont(kFont, 8);
    detail.addField(QStringLiteral("qrd") + field, cell, field)
        .setFont(kFont, 8)
        .setAlignment(c.alignment | Qt::AlignVCenter)
        .setFormat(QString::fromLatin1(c.format));
    if (c.sumLabel) {
      // Remembers where the first summed column starts; -1 means none so far.
      if (firstSum < 0) firstSum = x;
      summary.addLabel(QString::fromLatin1(c.sumLabel), cell.translated(0, 4), QString())
          .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
          .setFont(kFont, 8);
    }
    x += c.width * scale;
  }
  // The row count takes the room left of the first sum, ending 2 before it, so the two do not
  // overprint; without sums it is 300 wide.
  qrlRecordCnt = &summary.addLabel(QStringLiteral("qrlRecordCnt"), {0, 4, firstSum < 0 ? 300 : firstSum - 2, 16}, QString())
                      .setFont(kFont, 8);
}

