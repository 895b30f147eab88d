/*
 * Supplies the per-member totals statement used by both screen and paper, and the printed form
 * with one line per charge. The constructor lays out the bands and keeps pointers to the summary
 * labels. Open then loads the lines for one set of conditions, and the caller fills the labels
 * from them afterwards.
 */
#include "accounting/receivables/kbs010_print.h"

#include "shell/listprint.h"

using zelu::grid::DataType;

// Charges and settlements are stacked and then summed, not joined, because a join would multiply
// them. With charges of 10,000 and 20,000 and two settlements of 5,000, this gives 30,000 and
// 10,000; joined rows would give 60,000 and 20,000. UNION ALL also keeps identical rows, such as
// those two settlements. COALESCE lifts the member filter when the bound number is NULL.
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

// The field names must match the columns of kLinesSql. An entry with a label name in last place is
// summed, and Open uses the same mark to find the money columns.
const TListPrintColumn kReceivablePrintColumns[] = {
    {"MEMBER_NO", "회원번호", 80, "", Qt::AlignLeft, nullptr},
    {"MEMBER_NAME", "회원명", 130, "", Qt::AlignLeft, nullptr},
    {"SALE_DATE", "발생일자", 75, "yyyy-mm-dd", Qt::AlignCenter, nullptr},
    {"SALE_AMT", "발생금액", 85, "#,##0", Qt::AlignRight, "qrlSaleAmtSum"},
    {"IPGUM_AMT", "입금금액", 85, "#,##0", Qt::AlignRight, "qrlIpgumAmtSum"},
    {"MI_IPGUM_AMT", "미입금잔액", 85, "#,##0", Qt::AlignRight, "qrlMiIpgumAmtSum"},
};
}  // namespace

TfrmKBP010::TfrmKBP010() {
  setObjectName(QStringLiteral("frmKBP010"));
  qrlTitle->text = QStringLiteral("고객미수금 현황");
  qrlCondition->text = QStringLiteral("발생일자 :");
  // Makes room for the second condition line, which starts at 68 and is 18 high, so it ends at 86.
  qrbHeader->height = 90;
  qrlCondition1 = &qrbHeader->addLabel(QStringLiteral("qrlCondition1"), {0, 68, 680, 18}, QStringLiteral("회 원 명  :"))
                       .setFont(QStringLiteral("굴림"), 10);

  // The sums come back in the order of the table's summed columns. Reordering those there means
  // reordering the three assignments below.
  const TListPrintSummary summary = AddListPrintBands(qrpReport, kReceivablePrintColumns, 0);
  qrlRecordCnt = summary.recordCount;
  qrlSaleAmtSum = summary.sums[0];
  qrlIpgumAmtSum = summary.sums[1];
  qrlMiIpgumAmtSum = summary.sums[2];
}

// arg replaces both places of %1, and the nested totals use the same parameter names as the outer
// query, so three binds cover everything. Charges of 10,000 and 20,000 with 5,000 settled print as
// 10,000, 5,000, 25,000 and then 20,000 with two blanks, which add up to 30,000, 5,000 and 25,000.
void TfrmKBP010::Open(const QString& saleDateFrom, const QString& saleDateTo, const QString& memberNo) {
  qryQuery.prepare(QString::fromLatin1(kLinesSql).arg(QString::fromLatin1(kReceivableTotalsSql)));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), saleDateFrom);
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), saleDateTo);
  qryQuery.bind(QStringLiteral("MEMBER_NO"), memberNo);
  cdsQuery.open(qryQuery);
  cdsQuery.setFieldType(QStringLiteral("SALE_DATE"), DataType::Date);
  // Only the columns with a sum label are amounts, so these become integers for formatting and
  // adding up.
  for (const TListPrintColumn& c : kReceivablePrintColumns)
    if (c.sumLabel) cdsQuery.setFieldType(QString::fromLatin1(c.field), DataType::Long);
}
