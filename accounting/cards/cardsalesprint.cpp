#include <iterator>

#include "accounting/cards/cardsalesprint.h"
#include "platform/grid/fieldtypes.h"
#include "shell/zzi000.h"

using zelu::grid::DataType;
using namespace zelu::report;

namespace {
const QString kFont = QStringLiteral("굴림");

struct PrintColumn {
  const char* field;
  const char* title;
  int width;
  const char* format;
};
// The common columns after the two pairs of place and card company.
const PrintColumn kCommon[] = {
    {"SALE_DATE", "발생일자", 62, "yyyy-mm-dd"}, {"AGREE_DATE", "승인일자", 62, "yyyy-mm-dd"},
    {"POS_NO", "POS번호", 40, nullptr},         {"VALID_THRU", "유효기간", 42, nullptr},
    {"BILL_NO", "순번1", 44, nullptr},          {"HALBU_MONTH", "할부기간", 42, nullptr},
    {"PAY_SEQ", "순번2", 36, nullptr},          {"SALE_AMT", "발생금액", 70, "#,##0"},
    {"AGREE_NO", "승인번호", 56, nullptr},      {"CARD_NO", "카드번호", 100, nullptr},
    {"CARD_JOIN_NO", "가맹번호", 70, nullptr},  {"AGREE_KIND", "승인여부", 50, nullptr},
};
const PrintColumn kPlace[] = {{"UPJANG_CODE", "영업장", 40, nullptr}, {"UPJANG_NAME", "영업장명", 80, nullptr}};
const PrintColumn kCompany[] = {{"CARD_COMPANY_CODE", "카드사", 40, nullptr}, {"CARD_COMPANY_NAME", "카드사명", 70, nullptr}};

// The payments of the period the list counts; %1 the filter, %2 the order of the two pairs. A
// card company outside the "Z0021" codes and a place without a name row print under their codes
// as stored with a caption of their own, after the others of their group, so the summary, the
// sum of the printed rows, is the list's total.
// The card number comes as stored; the printed one is masked from its clear text, read for all
// rows in one batch when printing.
const char* const kPrintSql = R"(
SELECT T1.UPJANG_CODE, COALESCE(T2.UPJANG_NAME, '(미등록 영업장)') AS UPJANG_NAME, T1.CARD_COMPANY_CODE,
       COALESCE(T3.DETAIL_NAME, '(미등록) ' || COALESCE(T1.CARD_COMPANY_NAME, '')) AS CARD_COMPANY_NAME,
       T1.SALE_DATE, T1.AGREE_DATE, T1.POS_NO, T1.VALID_THRU, T1.BILL_NO, T1.HALBU_MONTH, T1.PAY_SEQ, T1.SALE_AMT,
       T1.AGREE_NO, T1.CARD_NO AS STORED_CARD_NO, T1.CARD_JOIN_NO,
       CASE WHEN T1.SALE_AMT < 0 THEN '승인취소' ELSE '승인' END AS AGREE_KIND
  FROM IA030MS T1
  LEFT JOIN JA010MS T2 ON T1.UPJANG_CODE = T2.UPJANG_CODE
  LEFT JOIN ZX010MS T3 ON T3.HEAD = 'Z0021' AND T1.CARD_COMPANY_CODE = T3.DETAIL
 WHERE T1.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
   AND %1
 ORDER BY %2, T1.SALE_DATE, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ)";
}  // namespace

QString MaskCardNoForPrint(const QString& cardNo) {
  return cardNo.left(6) + QStringLiteral("******") + cardNo.mid(12, 4);
}

TCardSalesPrint::TCardSalesPrint(bool place) : byPlace(place) {
  setObjectName(place ? QStringLiteral("frmKAP020") : QStringLiteral("frmKAP030"));
  SetOrientation(QPageLayout::Landscape);
  qrlTitle->text = place ? QStringLiteral("영업장별 카드매출현황") : QStringLiteral("카드사별 카드매출현황");
  qrlCompany->text = place ? QStringLiteral("(주)젤루펼마산리조트") : QStringLiteral("젤루펼마산리조트");
  qrlCompanyEng->text = QStringLiteral("ZELU PYEOLMASAN RESORT");
  qrbHeader->height = 90;
  qrlCondition1 = &qrbHeader->addLabel(QStringLiteral("qrlCondition1"), {0, 68, 680, 18}, QStringLiteral(" "));

  QList<PrintColumn> columns;
  for (const PrintColumn& c : place ? kPlace : kCompany) columns << c;
  for (const PrintColumn& c : place ? kCompany : kPlace) columns << c;
  for (const PrintColumn& c : kCommon) columns << c;
  // The printed card number is masked from the stored number's clear text.
  cdsQuery.addField(QStringLiteral("CARD_NO"));
  const auto masked = [](const QStringList& clear) { return MaskCardNoForPrint(clear[0]); };
  TfrmZZI000::ShowPersonalInClear(cdsQuery, {QStringLiteral("STORED_CARD_NO")}, {{QStringLiteral("CARD_NO"), masked}});
  double total = 0;
  for (const PrintColumn& c : columns) total += c.width;
  const double w = qrpReport.pageWidth(), scale = w / total;
  Band& head = qrpReport.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 20);
  head.addShape(QStringLiteral("qrsColumn"), {0, 0, w, 20}, QColor(230, 230, 230));
  Band& detail = qrpReport.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 15);
  Band& summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 22);
  summary.addShape(QStringLiteral("qrsSummary"), {0, 2, w, 18}, QColor(240, 240, 240));
  double x = 0;
  for (const PrintColumn& c : columns) {
    const QString field = QString::fromLatin1(c.field);
    const QRectF cell(x + 1, 2, c.width * scale - 2, 15);
    head.addLabel(QStringLiteral("qrlHead") + field, cell, QString::fromUtf8(c.title)).setAlignment(Qt::AlignCenter).setFont(kFont, 7);
    Element& e = detail.addField(QStringLiteral("qrd") + field, cell.translated(0, -2), field).setFont(kFont, 7);
    if (c.format) e.setFormat(QString::fromLatin1(c.format));
    if (field == QLatin1String("SALE_AMT")) {
      e.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      summary.addLabel(QStringLiteral("qrlSumTitle"), {0, 4, x - 4, 16}, QStringLiteral("합 계"))
          .setAlignment(Qt::AlignCenter).setFont(kFont, 8);
      // The sum of the printed rows, so it cannot differ from what is printed above it.
      qrlSummary = &summary.addAggregate(QStringLiteral("qrlSummary"), cell.translated(0, 2), field)
                        .setFormat(QString::fromLatin1(c.format))
                        .setAlignment(Qt::AlignRight | Qt::AlignVCenter).setFont(kFont, 7);
    }
    x += c.width * scale;
  }
}

void TCardSalesPrint::Open(const QString& from, const QString& to, const QString& filter) {
  // The rules of the list that prints the form: every place and every card company, also those
  // without their name rows.
  const QString where = byPlace ? QStringLiteral("(T1.CARD_COMPANY_CODE = :FILTER OR COALESCE(:FILTER, '') = '')")
                                : QStringLiteral("(T1.UPJANG_CODE = :FILTER OR COALESCE(:FILTER, '') = '')");
  const QString company = QStringLiteral("CASE WHEN T3.DETAIL IS NULL THEN 1 ELSE 0 END, COALESCE(T1.CARD_COMPANY_CODE, ''), "
                                         "CARD_COMPANY_NAME");
  const QString place = QStringLiteral("CASE WHEN T2.UPJANG_CODE IS NULL THEN 1 ELSE 0 END, T1.UPJANG_CODE, UPJANG_NAME");
  const QString order = byPlace ? place + QStringLiteral(", ") + company : company + QStringLiteral(", ") + place;
  qryQuery.prepare(QString::fromUtf8(kPrintSql).arg(where, order));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), from);
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), to);
  qryQuery.bind(QStringLiteral("FILTER"), filter);
  cdsQuery.open(qryQuery);
  qryQuery.close();
  cdsQuery.setFieldType(QStringLiteral("SALE_AMT"), DataType::Long);
  cdsQuery.setFieldType(QStringLiteral("SALE_DATE"), DataType::Date);
  cdsQuery.setFieldType(QStringLiteral("AGREE_DATE"), DataType::Date);
}
