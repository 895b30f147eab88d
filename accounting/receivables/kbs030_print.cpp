#include "accounting/receivables/kbs030_print.h"

#include "accounting/receivables/kbs030.h"

using zelu::grid::DataType;
using namespace zelu::report;

namespace {
struct PrintColumn {
  const char* field;
  const char* title;
  double width;  // share of the line
};
const PrintColumn kColumns[] = {
    {"MEMBER_NO", "회원번호", 80}, {"MEMBER_NAME", "회원명", 110}, {"IPGUM_DATE", "입금일자", 70},
    {"DETAIL_NAME", "입금구분", 75}, {"IPGUM_AMT", "입금금액", 85}, {"REMARKS", "비  고", 120},
};
}  // namespace

TfrmKBP030::TfrmKBP030() {
  setObjectName(QStringLiteral("frmKBP030"));
  qrlTitle->text = QStringLiteral("고객미수금 입금현황 ");
  qrlCondition->text = QStringLiteral("발생일자 :");
  qrbHeader->height = 90;
  qrlCondition1 = &qrbHeader->addLabel(QStringLiteral("qrlCondition1"), {0, 68, 680, 18}, QStringLiteral("회 원 명  :"))
                       .setFont(QStringLiteral("굴림"), 10);

  const double w = qrpReport.pageWidth();
  double total = 0;
  for (const PrintColumn& c : kColumns) total += c.width;
  const double scale = w / total;
  Band& head = qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 20);
  head.addShape(QStringLiteral("qrsColumn"), {0, 0, w, 20}, QColor(230, 230, 230));
  Band& detail = qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 16);
  Band& summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 22);
  summary.addShape(QStringLiteral("qrsSummary"), {0, 2, w, 18}, QColor(240, 240, 240));
  double x = 0;
  for (const PrintColumn& c : kColumns) {
    const QRectF cell(x + 2, 2, c.width * scale - 4, 16);
    const QString field = QString::fromLatin1(c.field);
    head.addLabel(QStringLiteral("qrlHead") + field, cell, QString::fromUtf8(c.title)).setAlignment(Qt::AlignCenter);
    Element& e = detail.addField(QStringLiteral("qrd") + field, cell.translated(0, -2), field);
    if (field == QLatin1String("IPGUM_AMT")) {
      e.setFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      qrlIpgumAmtSum = &summary.addLabel(QStringLiteral("qrlIpgumAmtSum"), cell.translated(0, 2), QString())
                            .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (field == QLatin1String("MEMBER_NO") || field == QLatin1String("IPGUM_DATE")) {
      e.setAlignment(Qt::AlignCenter);
    }
    x += c.width * scale;
  }
  qrlRecordCnt = &summary.addLabel(QStringLiteral("qrlRecordCnt"), {2, 4, 280, 16}, QString());
}

void TfrmKBP030::Open(const QString& ipgumDateFrom, const QString& ipgumDateTo, const QString& memberNo) {
  qryQuery.prepare(QString::fromLatin1(TfrmKBS030::SettlementSql));
  qryQuery.bind(QStringLiteral("IPGUM_DATE_FROM"), ipgumDateFrom);
  qryQuery.bind(QStringLiteral("IPGUM_DATE_TO"), ipgumDateTo);
  qryQuery.bind(QStringLiteral("MEMBER_NO"), memberNo);
  cdsQuery.open(qryQuery);
  cdsQuery.setFieldType(QStringLiteral("IPGUM_AMT"), DataType::Long);
}
