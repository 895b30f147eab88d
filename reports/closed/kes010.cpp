#include "reports/closed/kes010.h"

#include "platform/db/rollup.h"
#include "reports/closed/closedlines.h"

using zelu::db::Rollup;
using zelu::db::RollupAggregate;
using zelu::db::RollupMeasure;

namespace {

// One row per reporting line with a row in any window: the day's guests, VAT and net sales,
// the previous year's day, the month and business year ("K0001") to date with their targets
// (won), and the previous year's month and business year to the same day. Both years' sums
// start at the later of the business year's start and 1 January of their own day, so the year
// ratio compares the same span of days. A line without a row on the date keeps its other
// figures, so each total is the sum of its lines; a date without closed rows has no lines.
const char* const kNet = "SUM(COALESCE(S.NET_AMT, 0) + COALESCE(S.TIP_AMT, 0))";

// A window's guests, VAT, net sales and targets per line (this year's month and year).
const char* const kSalesAndTargets = R"(
SELECT S.GUBUN3, SUM(S.GUESTS) AS GUESTS, SUM(S.VAT_AMT) AS VAT_AMT, {NET} AS NET_AMT, SUM(H.SALE_AMT) AS HOPE_AMT
  FROM {FROM}
  LEFT JOIN JH010MS H ON H.SALE_DATE = S.SALE_DATE AND H.UPJANG_CODE = S.UPJANG_CODE
 WHERE {WHERE}
 GROUP BY S.GUBUN3)";

// A window's net sales per line (last year's).
const char* const kNetOnly = "SELECT S.GUBUN3, {NET} AS NET_AMT FROM {FROM} WHERE {WHERE} GROUP BY S.GUBUN3";

// The rows of the "K0001" business year holding a day, from 1 January of the day to the day.
QString YearWhere(const QString& day) {
  return QStringLiteral("K.HEAD = 'K0001' AND %1 BETWEEN K.ITEM1 AND K.ITEM2 AND S.SALE_DATE BETWEEN SUBSTR(%1, 1, 4) || "
                        "'0101' AND %1").arg(day);
}
const char* const kRows = "KF061MS S";
const char* const kYearRows = "ZX010MS K JOIN KF061MS S ON S.SALE_DATE BETWEEN K.ITEM1 AND K.ITEM2";

QString Window(const char* statement, const char* from, const QString& where) {
  return QString::fromUtf8(statement)
      .replace(QStringLiteral("{FROM}"), QLatin1String(from))
      .replace(QStringLiteral("{WHERE}"), where)
      .replace(QStringLiteral("{NET}"), QLatin1String(kNet));
}

QString Kes010Lines() {
  const QString day = QStringLiteral(":SALE_DATE"), before = QStringLiteral("YMD_ADD_MONTHS(:SALE_DATE, -12)");
  const QString month = QStringLiteral("S.SALE_DATE BETWEEN YMD_FIRST_DAY(%1) AND %1");
  return ClosedLinesSql(ClosedLines{
      .table = QStringLiteral("KF061MS"),
      .gate = QStringLiteral("SALE_DATE = %1").arg(day),
      .lastDay = day,
      .windows = {
          {QStringLiteral("SELECT S.GUBUN1, S.GUBUN2, S.GUBUN3, SUM(COALESCE(S.GUESTS, 0)) AS GUESTS, "
                          "SUM(COALESCE(S.VAT_AMT, 0)) AS VAT_AMT, %1 AS NET_AMT FROM KF061MS S "
                          "WHERE S.SALE_DATE = %2 GROUP BY S.GUBUN1, S.GUBUN2, S.GUBUN3")
               .arg(QLatin1String(kNet), day),
           {{"GUESTS"}, {"VAT_AMT"}, {"NET_AMT"}}},
          {Window(kNetOnly, kRows, QStringLiteral("S.SALE_DATE = %1").arg(before)), {{"NET_AMT", "BEFOR_NET_AMT"}}},
          {Window(kSalesAndTargets, kRows, month.arg(day)),
           {{"GUESTS", "GUESTS_MONTH"}, {"VAT_AMT", "VAT_AMT_MONTH"}, {"NET_AMT", "NET_AMT_MONTH"},
            {"HOPE_AMT", "SALE_AMT_HOPE_MONTH"}}},
          {Window(kNetOnly, kRows, month.arg(before)), {{"NET_AMT", "BEFOR_NET_AMT_MONTH"}}},
          {Window(kSalesAndTargets, kYearRows, YearWhere(day)),
           {{"GUESTS", "GUESTS_YEAR"}, {"VAT_AMT", "VAT_AMT_YEAR"}, {"NET_AMT", "NET_AMT_YEAR"},
            {"HOPE_AMT", "SALE_AMT_HOPE_YEAR"}}},
          {Window(kNetOnly, kYearRows, YearWhere(before)), {{"NET_AMT", "BEFOR_NET_AMT_YEAR"}}},
      }});
}

// One row per reporting line with a row in the period or the period twelve months back:
// guests, VAT, net sales and the targets of its days and places, and the line's net sales of
// the period twelve months back.
QString Kes011Lines() {
  return ClosedLinesSql(ClosedLines{
      .table = QStringLiteral("KF061MS"),
      .gate = QStringLiteral("SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO"),
      .lastDay = QStringLiteral(":SALE_DATE_TO"),
      .windows = {{QStringLiteral(R"(
SELECT S.GUBUN1, S.GUBUN2, S.GUBUN3, SUM(COALESCE(S.GUESTS, 0)) AS GUESTS, SUM(COALESCE(S.VAT_AMT, 0)) AS VAT_AMT,
       %1 AS NET_AMT, SUM(COALESCE(H.SALE_AMT, 0)) AS SALE_HOPE_AMT
  FROM KF061MS S
  LEFT JOIN JH010MS H ON H.SALE_DATE = S.SALE_DATE AND H.UPJANG_CODE = S.UPJANG_CODE
 WHERE S.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
 GROUP BY S.GUBUN1, S.GUBUN2, S.GUBUN3)").arg(QLatin1String(kNet)),
                   {{"GUESTS"}, {"VAT_AMT"}, {"NET_AMT"}, {"SALE_HOPE_AMT"}}},
                  {Window(kNetOnly, kRows,
                          QStringLiteral("S.SALE_DATE BETWEEN YMD_ADD_MONTHS(:SALE_DATE_FROM, -12) "
                                         "AND YMD_ADD_MONTHS(:SALE_DATE_TO, -12)")),
                   {{"NET_AMT", "BEFOR_NET_AMT"}}}}});
}

// Names (division and department on their first row only), "소계" and "총계" in the line
// column, the amounts and the ratio texts, in the roll-up's order.
const char* const kOuter = R"(
SELECT CASE WHEN R.GROUPING_GUBUN1 = 0 AND ROW_NUMBER() OVER (PARTITION BY R.GROUPING_GUBUN1, R.GUBUN1 ORDER BY R.ROLLUP_SEQ) = 1
            THEN (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0011' AND DETAIL = R.GUBUN1) END AS GUBUN_NAME1,
       CASE WHEN R.GROUPING_GUBUN2 = 0
             AND ROW_NUMBER() OVER (PARTITION BY R.GROUPING_GUBUN2, R.GUBUN1, R.GUBUN2 ORDER BY R.ROLLUP_SEQ) = 1
            THEN (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0012' AND DETAIL = R.GUBUN2) END AS GUBUN_NAME2,
       CASE WHEN R.GROUPING_GUBUN1 = 1 THEN '총계' WHEN R.GROUPING_GUBUN3 = 1 THEN '소계'
            ELSE (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0014' AND DETAIL = R.GUBUN3) END AS GUBUN_NAME3,
       {COLUMNS}
  FROM (SELECT GUBUN1, GUBUN2, GUBUN3, GROUPING_GUBUN1, GROUPING_GUBUN2, GROUPING_GUBUN3, ROLLUP_SEQ, {CASTS},
               COUNT(*) OVER () AS ROLLUP_ROWS
          FROM ({ROLLUP}) X) R
 WHERE R.ROLLUP_ROWS > 1
 ORDER BY R.ROLLUP_SEQ)";

struct Measure {
  const char* name;
  RollupAggregate aggregate = RollupAggregate::Sum;
};
struct Ratio {
  const char* name;
  const char* amount;
  const char* comparison;
  const char* after;  // the measure the ratio follows in the select list
};

QString Statement(const QString& lines, std::initializer_list<Measure> measures, std::initializer_list<Ratio> ratios) {
  Rollup rollup{lines, {QStringLiteral("GUBUN1"), QStringLiteral("GUBUN2"), QStringLiteral("GUBUN3")}, {}};
  QStringList casts, columns;
  for (const Measure& m : measures) {
    const QString name = QString::fromLatin1(m.name);
    rollup.measures.push_back(RollupMeasure{m.aggregate, name, {}});
    casts << QStringLiteral("CAST(COALESCE(%1, 0) AS BIGINT) AS %1").arg(name);
    columns << QStringLiteral("R.") + name;
    for (const Ratio& r : ratios)
      if (qstrcmp(r.after, m.name) == 0)
        columns << RatioTextSql(QStringLiteral("R.") + QString::fromLatin1(r.amount), QStringLiteral("R.") + QString::fromLatin1(r.comparison)) +
                       QStringLiteral(" AS ") + QString::fromLatin1(r.name);
  }
  return QString::fromUtf8(kOuter)
      .replace(QStringLiteral("{COLUMNS}"), columns.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{CASTS}"), casts.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{ROLLUP}"), zelu::db::rollupSql(rollup));
}

using K = ClosedColumnKind;
const char* const kSection = "구  분";

const ClosedReport kKes010 = {
    .programId = "KES010",
    .caption = "심사일보",
    .sql = &Kes010Sql,
    .columns = {{"GUBUN_NAME1", "대분류", 90, K::Text, kSection},
                {"GUBUN_NAME2", "중분류", 90, K::Text, kSection},
                {"GUBUN_NAME3", "소분류", 90, K::Text, kSection},
                {"GUESTS", "인원수", 60, K::Amount, "일"},
                {"VAT_AMT", "부가세", 80, K::Amount, "일"},
                {"NET_AMT", "당일", 90, K::Amount, "일"},
                {"BEFOR_NET_AMT", "전년당일", 90, K::Amount, "일"},
                {"NET_RATE", "전년대비", 60, K::Ratio, "일"},
                {"GUESTS_MONTH", "인원수", 60, K::Amount, "월"},
                {"VAT_AMT_MONTH", "부가세", 80, K::Amount, "월"},
                {"NET_AMT_MONTH", "당월", 100, K::Amount, "월"},
                {"BEFOR_NET_AMT_MONTH", "전년당월", 100, K::Amount, "월"},
                {"NET_MONTH_RATE", "전년대비", 60, K::Ratio, "월"},
                {"SALE_AMT_HOPE_MONTH", "목표액", 100, K::Amount, "월"},
                {"SALE_AMT_HOPE_MONTH_RATE", "목표대비", 60, K::Ratio, "월"},
                {"GUESTS_YEAR", "인원수", 70, K::Amount, "년"},
                {"VAT_AMT_YEAR", "부가세", 90, K::Amount, "년"},
                {"NET_AMT_YEAR", "년", 110, K::Amount, "년"},
                {"BEFOR_NET_AMT_YEAR", "전년", 110, K::Amount, "년"},
                {"NET_YEAR_RATE", "전년대비", 60, K::Ratio, "년"},
                {"SALE_AMT_HOPE_YEAR", "목표액", 110, K::Amount, "년"},
                {"SALE_AMT_HOPE_YEAR_RATE", "목표대비", 60, K::Ratio, "년"}},
    .shade = {2},
    .strip = {},
    .print = {"frmKEP010", "심사일보", "영업일자   : ", 13, true},
};

const char* const kSales = "매    출";
const ClosedReport kKes011 = {
    .programId = "KES011",
    .caption = "심사일보(From~To)",
    .sql = &Kes011Sql,
    .columns = {{"GUBUN_NAME1", "대분류", 110, K::Text, "구 분"},
                {"GUBUN_NAME2", "중분류", 110, K::Text, "구 분"},
                {"GUBUN_NAME3", "소분류", 110, K::Text, "구 분"},
                {"GUESTS", "인원수", 80, K::Amount, kSales},
                {"VAT_AMT", "부가세", 100, K::Amount, kSales},
                {"NET_AMT", "NET", 110, K::Amount, kSales},
                {"BEFOR_NET_AMT", "전년매출액", 110, K::Amount, kSales},
                {"NET_RATE", "전년대비", 70, K::Ratio, kSales},
                {"SALE_HOPE_AMT", "목표액", 110, K::Amount, kSales},
                {"SALE_HOPE_RATE", "목표대비", 70, K::Ratio, kSales}},
    .dates = ClosedDateInput::Period,
    .fromDefault = ClosedDateDefault::Today,
    .toDefault = ClosedDateDefault::Empty,
    .checkToDate = true,
    .shade = {2},
    .strip = {},
    .print = {"frmKEP011", "심사일보", "영업일자   : ", 0, false},
};

}  // namespace

QString Kes010Sql() {
  // The two targets of a subtotal are the largest of its lines, every other measure a sum.
  static const QString sql = Statement(
      Kes010Lines(),
      {{"GUESTS"}, {"VAT_AMT"}, {"NET_AMT"}, {"BEFOR_NET_AMT"}, {"GUESTS_MONTH"}, {"VAT_AMT_MONTH"}, {"NET_AMT_MONTH"},
       {"BEFOR_NET_AMT_MONTH"}, {"SALE_AMT_HOPE_MONTH", RollupAggregate::Max}, {"GUESTS_YEAR"}, {"VAT_AMT_YEAR"},
       {"NET_AMT_YEAR"}, {"BEFOR_NET_AMT_YEAR"}, {"SALE_AMT_HOPE_YEAR", RollupAggregate::Max}},
      {{"NET_RATE", "NET_AMT", "BEFOR_NET_AMT", "BEFOR_NET_AMT"},
       {"NET_MONTH_RATE", "NET_AMT_MONTH", "BEFOR_NET_AMT_MONTH", "BEFOR_NET_AMT_MONTH"},
       {"SALE_AMT_HOPE_MONTH_RATE", "NET_AMT_MONTH", "SALE_AMT_HOPE_MONTH", "SALE_AMT_HOPE_MONTH"},
       {"NET_YEAR_RATE", "NET_AMT_YEAR", "BEFOR_NET_AMT_YEAR", "BEFOR_NET_AMT_YEAR"},
       {"SALE_AMT_HOPE_YEAR_RATE", "NET_AMT_YEAR", "SALE_AMT_HOPE_YEAR", "SALE_AMT_HOPE_YEAR"}});
  return sql;
}

QString Kes011Sql() {
  static const QString sql =
      Statement(Kes011Lines(), {{"GUESTS"}, {"VAT_AMT"}, {"NET_AMT"}, {"BEFOR_NET_AMT"}, {"SALE_HOPE_AMT"}},
                {{"NET_RATE", "NET_AMT", "BEFOR_NET_AMT", "BEFOR_NET_AMT"},
                 {"SALE_HOPE_RATE", "NET_AMT", "SALE_HOPE_AMT", "SALE_HOPE_AMT"}});
  return sql;
}

TfrmKES010::TfrmKES010(QWidget* parent) : TfrmClosedReport(kKes010, parent) {}
TfrmKES011::TfrmKES011(QWidget* parent) : TfrmClosedReport(kKes011, parent) {}
