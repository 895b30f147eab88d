#include "reports/pos/kfs030.h"

#include "platform/db/readrules.h"
#include "platform/db/rollup.h"

using zelu::db::Rollup;
using zelu::db::RollupMeasure;

namespace {

// The day's lines of the directly run places of the departments, each with its menu row valid
// on the day; the menu kinds 31, 33 and 99 in their own columns. A line without a menu row
// valid on the day is money taken all the same: it counts in the figures but in no kind
// column, as a line of another kind does.
const char* const kLines = R"(
SELECT P.SAUP_CODE2, P.SAUP_CODE3,
       COALESCE(L.KOREAN_QTY, 0) + COALESCE(L.FOREIGN_QTY, 0) AS GUEST_QTY,
       L.NET_AMT, L.TIP_AMT, L.VAT_AMT,
       CASE WHEN M.MENU_GUBUN_CODE = '31' THEN L.SALE_AMT ELSE 0 END AS GUB_31,
       CASE WHEN M.MENU_GUBUN_CODE = '33' THEN L.SALE_AMT ELSE 0 END AS GUB_33,
       CASE WHEN M.MENU_GUBUN_CODE = '99' THEN L.SALE_AMT ELSE 0 END AS GUB_99,
       L.SALE_AMT
  FROM IA010MS L
  JOIN JA010MS P ON P.UPJANG_CODE = L.UPJANG_CODE
  LEFT JOIN JB010MS M ON {MENU_ROW}
 WHERE L.SALE_DATE = :SALE_DATE AND P.DIRECT_MANAGE_YN = 'Y' AND P.SAUP_CODE2 IN ({DEPARTMENTS}))";

// The department name on its first row only; "소계" and "총계" in the place column.
const char* const kOuter = R"(
SELECT CASE WHEN R.GROUPING_SAUP_CODE2 = 0
             AND ROW_NUMBER() OVER (PARTITION BY R.GROUPING_SAUP_CODE2, R.SAUP_CODE2 ORDER BY R.ROLLUP_SEQ) = 1
            THEN (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0012' AND DETAIL = R.SAUP_CODE2) END AS SAUP_NAME2,
       CASE WHEN R.GROUPING_SAUP_CODE2 = 1 THEN '총계' WHEN R.GROUPING_SAUP_CODE3 = 1 THEN '소계'
            ELSE (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0013' AND DETAIL = R.SAUP_CODE3) END AS SAUP_NAME3,
       {COLUMNS}
  FROM (SELECT X.*, COUNT(*) OVER () AS ROLLUP_ROWS FROM ({ROLLUP}) X) R
 WHERE R.ROLLUP_ROWS > 1
 ORDER BY R.ROLLUP_SEQ)";

const char* const kMeasures[] = {"GUEST_QTY", "NET_AMT", "TIP_AMT", "VAT_AMT", "GUB_31", "GUB_33", "GUB_99", "SALE_AMT"};

QString Statement(const char* departments) {
  Rollup rollup{QString::fromUtf8(kLines)
                    .replace(QStringLiteral("{DEPARTMENTS}"), QString::fromLatin1(departments))
                    .replace(QStringLiteral("{MENU_ROW}"), zelu::db::MenuRowOn(QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("L.SALE_DATE"))),
                {QStringLiteral("SAUP_CODE2"), QStringLiteral("SAUP_CODE3")},
                {}};
  QStringList columns;
  for (const char* m : kMeasures) {
    rollup.measures.push_back(RollupMeasure{zelu::db::RollupAggregate::Sum, QString::fromLatin1(m), {}});
    columns << QStringLiteral("CAST(COALESCE(R.%1, 0) AS BIGINT) AS %1").arg(QLatin1String(m));
  }
  return QString::fromUtf8(kOuter)
      .replace(QStringLiteral("{COLUMNS}"), columns.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{ROLLUP}"), zelu::db::rollupSql(rollup));
}

using K = ClosedColumnKind;

std::vector<ClosedReportColumn> Kfs030Columns(const char* kind31, const char* kind33, const char* kind99) {
  return {{"SAUP_NAME2", "사업부", 120, K::Text, "구분"}, {"SAUP_NAME3", "업장명", 150, K::Text, "구분"},
          {"GUEST_QTY", "이용객수", 70, K::Amount, "매출"}, {"NET_AMT", "NET", 95, K::Amount, "매출"},
          {"TIP_AMT", "SVC", 85, K::Amount, "매출"},       {"VAT_AMT", "VAT", 85, K::Amount, "매출"},
          {"GUB_31", kind31, 90, K::Amount, "매출"},       {"GUB_33", kind33, 90, K::Amount, "매출"},
          {"GUB_99", kind99, 90, K::Amount, "매출"},       {"SALE_AMT", "계", 100, K::Amount, "매출"}};
}

// Both print forms head the menu-kind columns the same way.
const std::vector<ClosedReportColumn> kKfs030PrintColumns = Kfs030Columns("기타1", "기타2", "기타3");

const ClosedReport kKfs030 = {
    .programId = "KFS030",
    .caption = "린델 식음&직영 매출(식/음료)",
    .sql = &Kfs030Sql,
    .columns = Kfs030Columns("식료", "음료", "기타"),
    .fromDefault = ClosedDateDefault::Today,
    .dateCaption = "마감일자",
    .emptyNotice = nullptr,
    .shade = {1},
    .strip = {},
    .print = {"frmKFP030", "린델 식음&직영 매출(식/음료)", "마감일자   : ", 13, false, &kKfs030PrintColumns},
};

const ClosedReport kKfs040 = {
    .programId = "KFS040",
    .caption = "레져 부문 매출 조회",
    .sql = &Kfs040Sql,
    .columns = Kfs030Columns("기타1", "기타2", "기타3"),
    .fromDefault = ClosedDateDefault::Today,
    .dateCaption = "마감일자",
    .emptyNotice = nullptr,
    .shade = {1},
    .strip = {},
    .print = {"frmKFP040", "레져부문 매출 조회", "마감일자   : ", 13, false, &kKfs030PrintColumns},
};

}  // namespace

QString Kfs030Sql() {
  static const QString sql = Statement("'0301', '0304', '0308'");
  return sql;
}

QString Kfs040Sql() {
  static const QString sql = Statement("'0103', '0502', '0504'");
  return sql;
}

TfrmKFS030::TfrmKFS030(QWidget* parent) : TfrmClosedReport(kKfs030, parent) {}
TfrmKFS030::TfrmKFS030(const ClosedReport& report, QWidget* parent) : TfrmClosedReport(report, parent) {}
TfrmKFS040::TfrmKFS040(QWidget* parent) : TfrmKFS030(kKfs040, parent) {}
