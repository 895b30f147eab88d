#include "reports/refunds/khs010.h"

#include "platform/grid/twformat.h"
#include "shell/createform.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::report::BandKind;

namespace {

// Valid ("N") folio payments of a pay code in the period, each with its stay and the employee
// who last updated it; a payment without its stay is listed with empty stay columns, one whose
// employee is missing from the users with an empty name: money given back all the same, so
// the footer is the stored payments' total. Lines alike in every column but
// the amount are summed into one; the distinct form keeps lines of other amounts apart and sums
// only equal ones, so every refund counts in the line that shows it.
const char* const kRefundSql = R"(
SELECT SUBSTR(P.TASK_DATE, 1, 4) || '-' || SUBSTR(P.TASK_DATE, 5, 2) || '-' || SUBSTR(P.TASK_DATE, 7, 2) AS TASK_DATE,
       S.ROOM_NO, SUBSTR(P.RSV_NO, 3, 8) AS RSV_NO, S.GUEST_NAME, S.MEMBER_NO, S.MEMBER_NAME,
       {AMOUNT} AS PAY_AMT, P.REMARKS, E.EMP_NAME
  FROM DC030MS P
  LEFT JOIN DA010MS S ON S.UPJANG_CODE = P.UPJANG_CODE AND S.RSV_NO = P.RSV_NO AND S.MANAGE_NO = P.MANAGE_NO
  LEFT JOIN ZA010MS E ON E.EMP_NO = P.U_EMP_NO
 WHERE P.ITEM_STAT = 'N' AND P.PAY_CODE = '{PAY_CODE}'
   AND P.TASK_DATE BETWEEN :TASK_DATE_FROM AND :TASK_DATE_TO
   AND P.UPJANG_CODE = COALESCE(:UPJANG_CODE, P.UPJANG_CODE)
 {GROUP}
 ORDER BY TASK_DATE, COALESCE(S.ROOM_NO, ''), PAY_AMT)";

QString Refund(const char* payCode, bool summed) {
  return QString::fromUtf8(kRefundSql)
      .replace(QStringLiteral("{AMOUNT}"), QStringLiteral("CAST(SUM(P.PAY_AMT) AS BIGINT)"))
      .replace(QStringLiteral("{PAY_CODE}"), QLatin1String(payCode))
      .replace(QStringLiteral("{GROUP}"), QStringLiteral("GROUP BY P.TASK_DATE, S.ROOM_NO, SUBSTR(P.RSV_NO, 3, 8), S.GUEST_NAME, "
                                                         "S.MEMBER_NO, S.MEMBER_NAME, P.REMARKS, E.EMP_NAME") +
                                              (summed ? QString() : QStringLiteral(", P.PAY_AMT")));
}

const std::vector<RangeColumn> kFolioColumns = {
    {"TASK_DATE", "발생일자", 80}, {"ROOM_NO", "객실번호", 60},    {"RSV_NO", "예약번호", 80},
    {"GUEST_NAME", "투숙객명", 90}, {"MEMBER_NO", "회원번호", 80}, {"MEMBER_NAME", "회원명", 90},
    {"PAY_AMT", "금액", 90, true},  {"REMARKS", "참고사항", 200},  {"EMP_NAME", "담당자", 70}};
const std::vector<RangeFooter> kFooters = {{"TASK_DATE"}, {"PAY_AMT", "PAY_AMT"}};

const QString kSummedSql = Refund("320", true);
const QString kRefund340Sql = Refund("340", false);
const QByteArray kSummedUtf8 = kSummedSql.toUtf8();
const QByteArray kRefund340Utf8 = kRefund340Sql.toUtf8();

const RangeReport kKhs010 = {.programId = "KHS010",
                             .caption = "Refund2 현황 조회,출력",
                             .sql = kSummedUtf8.constData(),
                             .columns = kFolioColumns,
                             .footers = kFooters,
                             .print = true};
const RangeReport kKhs040 = {.programId = "KHS040",
                             .caption = "Refund3(ST 휴) 조회,출력",
                             .sql = kRefund340Utf8.constData(),
                             .columns = kFolioColumns,
                             .footers = kFooters,
                             .showPlace = false,
                             .excel = false};

}  // namespace

QString RefundSummedSql() { return kSummedSql; }
QString RefundDistinctSql(const char* payCode) { return Refund(payCode, false); }

TfrmKHS010::TfrmKHS010(QWidget* parent) : TRangeReport(kKhs010, parent) {}
TfrmKHS040::TfrmKHS040(QWidget* parent) : TRangeReport(kKhs040, parent) {}

void TfrmKHS010::bbtPrintClick() { PrintFrom(false); }
void TfrmKHS010::bbtPreviewClick() { PrintFrom(true); }

// The print lists the distinct "320" lines of the last search's conditions (not the fields as
// they stand now, which may have been changed since); its count and total are those of the
// printed lines.
void TfrmKHS010::PrintFrom(bool preview) {
  preview ? TRangeReport::bbtPreviewClick() : TRangeReport::bbtPrintClick();
  const QString from = SearchedText(QStringLiteral("TASK_DATE_FROM")), to = SearchedText(QStringLiteral("TASK_DATE_TO"));
  std::unique_ptr<TfrmKHP010> form(CreateForm<TfrmKHP010>());
  form->qryQuery.prepare(RefundDistinctSql("320"));
  form->qryQuery.bind(QStringLiteral("TASK_DATE_FROM"), from);
  form->qryQuery.bind(QStringLiteral("TASK_DATE_TO"), to);
  form->qryQuery.bind(QStringLiteral("UPJANG_CODE"), SearchedText(QStringLiteral("UPJANG_CODE")));
  form->cdsQuery.open(form->qryQuery);
  form->cdsQuery.setFieldType(QStringLiteral("PAY_AMT"), zelu::grid::DataType::Long);
  form->qrlCondition->text = QStringLiteral("조회일자  : ") + FormatDateText(from) + QStringLiteral(" ~ ") +
                             FormatDateText(to);
  form->qrlUpjang->text = QStringLiteral("영 업 장  : ") + SearchedText(QStringLiteral("UPJANG_NAME"));
  form->qrlRecordCnt->text = QStringLiteral("합    계  : ") + form->PrintedCount();
  form->qrlPayAmtSum->text = form->PrintedSum(QStringLiteral("PAY_AMT"));
  RunPrintForm(*form, preview);
}

TfrmKHP010::TfrmKHP010() {
  setObjectName(QStringLiteral("frmKHP010"));
  qrlTitle->text = QStringLiteral("Refund2 현황");
  qrlProgramID->text = QStringLiteral("KHP010");
  auto& r = qrpReport;
  double total = 0;
  for (const RangeColumn& c : kFolioColumns) total += c.width;
  const double scale = r.pageWidth() / total;
  auto& head = r.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 40);
  qrlUpjang = &head.addLabel(QStringLiteral("qrlUpjang"), {0, 0, 400, 16}, QString());
  auto& detail = r.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 16);
  double x = 0;
  for (const RangeColumn& c : kFolioColumns) {
    const double w = c.width * scale;
    const QString field = QString::fromLatin1(c.field);
    head.addLabel("qrlHead" + field, {x, 20, w, 18}, QString::fromUtf8(c.title)).setAlignment(Qt::AlignCenter).setFrame();
    auto& cell = detail.addField("qrd" + field, {x + 2, 0, w - 4, 16}, field).setFont(QString(), 8);
    if (c.amount) cell.setFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    x += w;
  }
  auto& summary = r.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 20);
  qrlRecordCnt = &summary.addLabel(QStringLiteral("qrlRecordCnt"), {0, 2, 300, 16}, QString());
  double amountX = 0;
  for (const RangeColumn& c : kFolioColumns) {
    if (qstrcmp(c.field, "PAY_AMT") == 0) break;
    amountX += c.width * scale;
  }
  qrlPayAmtSum = &summary.addLabel(QStringLiteral("qrlPayAmtSum"), {amountX, 2, 90 * scale - 2, 16}, QString());
  qrlPayAmtSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
