/*
 * Lays out the printed list once, in the constructor, from the column table kKap050Columns. One
 * pass over that table makes the heading label, the detail field and, for a number column, the
 * label of its total, so the three line up. The labels of the totals stay reachable through member
 * pointers and start out empty; their texts have to be set before printing.
 */
#include "accounting/cards/kas050_print.h"

using zelu::report::BandKind;

TfrmKAP050::TfrmKAP050() {
  setObjectName(QStringLiteral("frmKAP050"));
  qrlTitle->text = QStringLiteral("카드사별 입금및미수금 현황");
  auto& r = qrpReport;
  // Two condition lines under the title box.
  qrbHeader->height = 90;
  qrlCondition->rect = QRectF(0, 50, 400, 18);
  qrlCondition1 = &qrbHeader->addLabel(QStringLiteral("qrlCondition1"), {0, 70, 400, 18}, QStringLiteral(" "))
                       .setFont(QStringLiteral("굴림"), 10)
                       .setAlignment(Qt::AlignLeft | Qt::AlignBottom);

  // Print widths are shares of the page, not units: they add up to 570, so on a page 1140 wide the
  // scale is 2 and the 70 of SALE_DATE takes 140.
  double total = 0;
  for (const Kap050Column& c : kKap050Columns) total += c.printWidth;
  const double scale = r.pageWidth() / total;
  auto& head = r.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 20);
  head.addShape(QStringLiteral("qrsColumn"), {0, 0, r.pageWidth(), 20}, QColor(230, 230, 230));
  auto& detail = r.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 16);
  auto& summary = r.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 22);
  summary.addShape(QStringLiteral("qrsSummary"), {0, 2, r.pageWidth(), 20}, Qt::white);
  qrlRecordCnt = &summary.addLabel(QStringLiteral("qrlRecordCnt"), {2, 4, 200, 16}, QStringLiteral("합 계"));
  const char* const sumNames[] = {"qrlUseCnt", "qrlUseAmtSum", "qrlIpgumAmtSum", "qrlCommissionSum", "qrlMisuAmtSum"};
  int sum = 0;
  double x = 0;
  for (const Kap050Column& c : kKap050Columns) {
    const QString field = QString::fromLatin1(c.field);
    const double w = c.printWidth * scale;
    head.addLabel("qrlHead" + field, {x, 0, w, 20}, QString::fromUtf8(c.printTitle)).setAlignment(Qt::AlignCenter);
    auto& cell = detail.addField("qrd" + field, {x + 2, 0, w - 4, 16}, field);
    if (c.date) cell.setFormat(QStringLiteral("yyyy-mm-dd")).setAlignment(Qt::AlignCenter);
    // Each number column takes the next name and the next pointer, so sumNames, sums and the
    // number columns of the table must keep the same order and the same count of five.
    if (c.number) {
      cell.setFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      *sums[sum] = &summary.addLabel(QString::fromLatin1(sumNames[sum]), {x + 2, 4, w - 4, 16}, QString())
                        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      ++sum;
    }
    x += w;
  }
}
