#include "accounting/receivables/kbs010_print.h"

using zelu::grid::DataType;
using namespace zelu::report;

const char* const kReceivableTotalsSql = R"(
SELECT MEMBER_NO, SUM(SALE_AMT) AS SALE_AMT, SUM(IPGUM_AMT) AS IPGUM_AMT
  FROM (SELECT MEMBER_NO, SALE_AMT, 0 AS IPGUM_AMT
          FROM KB020MS
         WHERE SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
           AND UPJANG_CODE <> '9991'
           AND MEMBER_NO = COALESCE(:MEMBER_NO, MEMBER_NO)
        UNION ALL
        SELECT MEMBER_NO, 0, COALESCE(INCOMING, 0)
          FROM KB020DS
         WHERE MEMBER_NO = COALESCE(:MEMBER_NO, MEMBER_NO)) X
 GROUP BY MEMBER_NO)";

namespace {
// The member's occurrences (or one empty line for a member with settlements only) numbered
// per member; the settled total and the balance go on line 1 only, so every column's sum
// over the lines is the member's total. %1: the totals statement.
const char* const kLinesSql = R"(
SELECT L.MEMBER_NO, B.MEMBER_NAME, L.SALE_DATE, L.SALE_AMT,
       CASE WHEN L.LINE_NO = 1 THEN T.IPGUM_AMT END AS IPGUM_AMT,
       CASE WHEN L.LINE_NO = 1 THEN T.SALE_AMT - T.IPGUM_AMT END AS MI_IPGUM_AMT
  FROM (SELECT MEMBER_NO, SALE_DATE, SALE_AMT,
               ROW_NUMBER() OVER (PARTITION BY MEMBER_NO ORDER BY SALE_DATE, SALE_AMT) AS LINE_NO
          FROM (SELECT MEMBER_NO, SALE_DATE, SALE_AMT
                  FROM KB020MS
                 WHERE SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
                   AND UPJANG_CODE <> '9991'
                   AND MEMBER_NO = COALESCE(:MEMBER_NO, MEMBER_NO)
                UNION ALL
                SELECT T0.MEMBER_NO, NULL, NULL
                  FROM (%1) T0
                 WHERE T0.SALE_AMT = 0
                   AND NOT EXISTS (SELECT 1 FROM KB020MS K
                                    WHERE K.MEMBER_NO = T0.MEMBER_NO
                                      AND K.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
                                      AND K.UPJANG_CODE <> '9991')) O) L
  JOIN (%1) T ON T.MEMBER_NO = L.MEMBER_NO
  LEFT JOIN BB010MS B ON B.MEMBER_NO = L.MEMBER_NO
 ORDER BY L.MEMBER_NO, L.LINE_NO)";

struct PrintColumn {
  const char* field;
  const char* title;
  double width;  // points of the 540-point line
  const char* sumLabel;  // amounts: the summary label under the column
};
const PrintColumn kColumns[] = {
    {"MEMBER_NO", "회원번호", 80, nullptr},
    {"MEMBER_NAME", "회원명", 130, nullptr},
    {"SALE_DATE", "발생일자", 75, nullptr},
    {"SALE_AMT", "발생금액", 85, "qrlSaleAmtSum"},
    {"IPGUM_AMT", "입금금액", 85, "qrlIpgumAmtSum"},
    {"MI_IPGUM_AMT", "미입금잔액", 85, "qrlMiIpgumAmtSum"},
};
}  // namespace

TfrmKBP010::TfrmKBP010() {
  setObjectName(QStringLiteral("frmKBP010"));
  qrlTitle->text = QStringLiteral("고객미수금 현황");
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
  QList<Element*> sums;
  double x = 0;
  for (const PrintColumn& c : kColumns) {
    const QRectF cell(x + 2, 2, c.width * scale - 4, 16);
    const QString field = QString::fromLatin1(c.field);
    head.addLabel(QStringLiteral("qrlHead") + field, cell, QString::fromUtf8(c.title)).setAlignment(Qt::AlignCenter);
    Element& e = detail.addField(QStringLiteral("qrd") + field, cell.translated(0, -2), field);
    if (field == QLatin1String("SALE_DATE")) e.setFormat(QStringLiteral("yyyy-mm-dd")).setAlignment(Qt::AlignCenter);
    if (c.sumLabel) {
      e.setFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      sums << &summary.addLabel(QString::fromLatin1(c.sumLabel), cell.translated(0, 2), QString())
                  .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    x += c.width * scale;
  }
  qrlSaleAmtSum = sums[0];
  qrlIpgumAmtSum = sums[1];
  qrlMiIpgumAmtSum = sums[2];
  qrlRecordCnt = &summary.addLabel(QStringLiteral("qrlRecordCnt"), {2, 4, 280, 16}, QString());
}

void TfrmKBP010::Open(const QString& saleDateFrom, const QString& saleDateTo, const QString& memberNo) {
  qryQuery.prepare(QString::fromLatin1(kLinesSql).arg(QString::fromLatin1(kReceivableTotalsSql)));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), saleDateFrom);
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), saleDateTo);
  qryQuery.bind(QStringLiteral("MEMBER_NO"), memberNo);
  cdsQuery.open(qryQuery);
  cdsQuery.setFieldType(QStringLiteral("SALE_DATE"), DataType::Date);
  for (const PrintColumn& c : kColumns)
    if (c.sumLabel) cdsQuery.setFieldType(QString::fromLatin1(c.field), DataType::Long);
}
