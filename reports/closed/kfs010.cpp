#include "reports/closed/kfs010.h"

#include "platform/db/connection.h"
#include "platform/db/rollup.h"
#include "reports/closed/closedlines.h"

using zelu::db::Backend;
using zelu::db::Rollup;
using zelu::db::RollupAggregate;
using zelu::db::RollupMeasure;

namespace {

// One row per reporting line with a figure in any window: its net sales of the day, the
// previous year's day, the month and business year to date with their targets (thousands of
// won; the three reporting lines 010199, 010299 and 020199 have none) and the previous year's
// month and business year to the same day. A year earlier is twelve months back. A line
// without a row on the date still shows its other figures, so each total is the sum of every
// line's figure of its window; a date without closed rows has no lines.
//
// The previous year's day comes from its own rows. Each year's month and year sums come
// from one pass over its rows up to the day (C this year, with the targets; P the year
// before), from the earlier of the month's first day and the year sums' first day. On SQLite
// the rows are summed per day and line first (G, in the order of the line-sums index, so
// without a sort), and each day's sums add to the sums the day falls in; on PostgreSQL each
// row adds once to its line's sum for the sums it falls in (hashed, at most four per line), as
// summing per day first costs more, and the sales meet their targets in a bytewise merge.
// The windows are joined per line (ClosedLinesSql). A sum of no amounts shows 0.
// A year's window W: this year's sums start at the business year's start, or 1 January when
// that is later; the previous year's at its business year's start; a date outside every
// business year has no year sums.
// The targets of a line: thousands of won, none on the three lines.
const char* const kHope = "CASE WHEN %2 IN ('010199', '010299', '020199') THEN 0 ELSE %1 * 1000 END";

// A year's window: the month's first day, the year sums' first day (NULL outside every
// business year) and the first day read.
const char* const kWindow = R"(
SELECT MONTH_FROM, YEAR_FROM, CASE WHEN YEAR_FROM < MONTH_FROM THEN YEAR_FROM ELSE MONTH_FROM END AS FROM_DATE
  FROM (SELECT YMD_FIRST_DAY({DAY}) AS MONTH_FROM,
               (SELECT MAX({YEAR_FROM}) FROM ZX010MS
                 WHERE HEAD = 'K0002' AND {DAY} BETWEEN ITEM1 AND ITEM2) AS YEAR_FROM) W0)";

QString Kfs010Window(const QString& day, const QString& yearFrom) {
  return QString::fromUtf8(kWindow).replace(QStringLiteral("{DAY}"), day).replace(QStringLiteral("{YEAR_FROM}"), yearFrom);
}

// A year's month and year sums per line (with the targets' for this year). The window's first
// day is a one-row subquery, so the rows are read in the index's order; the targets carry the
// same range, which bounds their read where they are joined by hash or merge.
const char* const kSums = R"(
SELECT G.GUBUN3,
       SUM(CASE WHEN G.SALE_DATE >= W.MONTH_FROM THEN G.AMT END) AS MONTH_AMT,
       SUM(CASE WHEN G.SALE_DATE >= W.MONTH_FROM THEN G.HOPE END) AS MONTH_HOPE,
       SUM(CASE WHEN G.SALE_DATE >= W.YEAR_FROM THEN G.AMT END) AS YEAR_AMT,
       SUM(CASE WHEN G.SALE_DATE >= W.YEAR_FROM THEN G.HOPE END) AS YEAR_HOPE
  FROM ({WINDOW}) W
 CROSS JOIN (SELECT S.SALE_DATE, S.GUBUN3, SUM(COALESCE(S.NET_AMT, 0) + COALESCE(S.TIP_AMT, 0)) AS AMT, {HOPE} AS HOPE
               FROM KF060MS S{TARGETS}
              WHERE S.SALE_DATE BETWEEN (SELECT FROM_DATE FROM ({WINDOW}) W1) AND {DAY}
              GROUP BY S.SALE_DATE, S.GUBUN3) G
 GROUP BY G.GUBUN3)";

// The same sums with each row added once: per line and the two sums it falls in, then per
// line. Dates and places compare bytewise (they are digits), which costs less than the
// collation and follows the bytewise covering indexes.
const char* const kLineSums = R"(
SELECT G.GUBUN3,
       SUM(G.AMT) FILTER (WHERE G.IN_MONTH) AS MONTH_AMT,
       SUM(G.HOPE) FILTER (WHERE G.IN_MONTH) AS MONTH_HOPE,
       SUM(G.AMT) FILTER (WHERE G.IN_YEAR) AS YEAR_AMT,
       SUM(G.HOPE) FILTER (WHERE G.IN_YEAR) AS YEAR_HOPE
  FROM (SELECT S.GUBUN3, S.SALE_DATE >= W.MONTH_FROM COLLATE "C" AS IN_MONTH, S.SALE_DATE >= W.YEAR_FROM COLLATE "C" AS IN_YEAR,
               SUM(COALESCE(S.NET_AMT, 0) + COALESCE(S.TIP_AMT, 0)) AS AMT, {HOPE} AS HOPE
          FROM ({WINDOW}) W
         CROSS JOIN KF060MS S{TARGETS}
         WHERE S.SALE_DATE COLLATE "C" BETWEEN (SELECT FROM_DATE FROM ({WINDOW}) W1) AND {DAY}
         GROUP BY 1, 2, 3) G
 GROUP BY G.GUBUN3)";

const char* const kTargets = R"(
               LEFT JOIN JH040MS H ON H.SALE_DATE{BYTEWISE} = S.SALE_DATE AND H.UPJANG_CODE{BYTEWISE} = S.UPJANG_CODE
                                  AND H.SALE_DATE{BYTEWISE} BETWEEN (SELECT FROM_DATE FROM ({WINDOW}) W1) AND {DAY})";

// Both years' sums start at the later of the business year's start and 1 January of their own
// day: last year's window is cut as this year's, so the two cover the same span of days.
QString Sums(Backend backend, const QString& day, bool targets) {
  const QString newYear = QStringLiteral("SUBSTR(%1, 1, 4) || '0101'").arg(day);
  const QString yearFrom = QStringLiteral("CASE WHEN ITEM1 > %1 THEN ITEM1 ELSE %1 END").arg(newYear);
  return QString::fromUtf8(backend == Backend::Postgres ? kLineSums : kSums)
      .replace(QStringLiteral("{TARGETS}"), targets ? QString::fromUtf8(kTargets) : QString())
      .replace(QStringLiteral("{BYTEWISE}"), backend == Backend::Postgres ? QStringLiteral(" COLLATE \"C\"") : QString())
      .replace(QStringLiteral("{HOPE}"), targets ? QStringLiteral("SUM(H.SALE_AMT)") : QStringLiteral("CAST(NULL AS BIGINT)"))
      .replace(QStringLiteral("{WINDOW}"), Kfs010Window(day, yearFrom))
      .replace(QStringLiteral("{DAY}"), day);
}

QString Lines(Backend backend) {
  const QString day = QStringLiteral(":SALE_DATE");
  const QString before = QStringLiteral("YMD_ADD_MONTHS(:SALE_DATE, -12)");
  const QString net = QStringLiteral("SUM(COALESCE(NET_AMT, 0) + COALESCE(TIP_AMT, 0))");
  return ClosedLinesSql(ClosedLines{
      .table = QStringLiteral("KF060MS"),
      .gate = QStringLiteral("SALE_DATE = %1").arg(day),
      .lastDay = day,
      .windows = {
          {QStringLiteral("SELECT GUBUN1, GUBUN2, GUBUN3, %1 AS NET_AMT FROM KF060MS WHERE SALE_DATE = %2 "
                          "GROUP BY GUBUN1, GUBUN2, GUBUN3").arg(net, day),
           {{"NET_AMT"}}},
          {QStringLiteral("SELECT GUBUN3, %1 AS NET_AMT FROM KF060MS WHERE SALE_DATE = %2 GROUP BY GUBUN3").arg(net, before),
           {{"NET_AMT", "BEFOR_NET_AMT"}}},
          {Sums(backend, QStringLiteral("CAST(:SALE_DATE AS VARCHAR(8))"), true),
           {{"MONTH_AMT", "NET_AMT_MONTH"},
            {"MONTH_HOPE", "SALE_AMT_HOPE_MONTH", kHope},
            {"YEAR_AMT", "NET_AMT_YEAR"},
            {"YEAR_HOPE", "SALE_AMT_HOPE_YEAR", kHope}}},
          {Sums(backend, before, false), {{"MONTH_AMT", "BEFOR_NET_AMT_MONTH"}, {"YEAR_AMT", "BEFOR_NET_AMT_YEAR"}}},
      }});
}

// Division and department names (the division's on its first row only), "소계" and "총계",
// the amounts and the four ratio texts, in the roll-up's order. An empty day has no rows
// (the roll-up alone would give its grand total).
const char* const kKfs010Outer = R"(
SELECT CASE WHEN R.GROUPING_GUBUN1 = 0 AND ROW_NUMBER() OVER (PARTITION BY R.GROUPING_GUBUN1, R.GUBUN1 ORDER BY R.ROLLUP_SEQ) = 1
            THEN (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '{HEAD1}' AND DETAIL = R.GUBUN1) END AS GUBUN_NAME1,
       CASE WHEN R.GROUPING_GUBUN1 = 1 THEN '총계' WHEN R.GROUPING_GUBUN2 = 1 THEN '소계'
            ELSE (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '{HEAD2}' AND DETAIL = R.GUBUN2) END AS GUBUN_NAME2,
       R.NET_AMT, R.BEFOR_NET_AMT, {NET_RATE} AS NET_RATE,
       R.NET_AMT_MONTH, R.BEFOR_NET_AMT_MONTH, {NET_MONTH_RATE} AS NET_MONTH_RATE,
       R.SALE_AMT_HOPE_MONTH, {HOPE_MONTH_RATE} AS SALE_AMT_HOPE_MONTH_RATE,
       R.NET_AMT_YEAR, R.BEFOR_NET_AMT_YEAR, {NET_YEAR_RATE} AS NET_YEAR_RATE,
       R.SALE_AMT_HOPE_YEAR, {HOPE_YEAR_RATE} AS SALE_AMT_HOPE_YEAR_RATE
  FROM (SELECT GUBUN1, GUBUN2, GROUPING_GUBUN1, GROUPING_GUBUN2, ROLLUP_SEQ, {CASTS}, COUNT(*) OVER () AS ROLLUP_ROWS FROM ({ROLLUP}) X) R
 WHERE R.ROLLUP_ROWS > 1
 ORDER BY R.ROLLUP_SEQ)";

const char* const kMeasures[] = {"NET_AMT",       "BEFOR_NET_AMT",       "NET_AMT_MONTH",      "BEFOR_NET_AMT_MONTH",
                                 "SALE_AMT_HOPE_MONTH", "NET_AMT_YEAR", "BEFOR_NET_AMT_YEAR", "SALE_AMT_HOPE_YEAR"};

QString Kfs010Statement(Backend backend, const char* head1, const char* head2) {
  Rollup rollup{Lines(backend), {QStringLiteral("GUBUN1"), QStringLiteral("GUBUN2")}, {}};
  QStringList casts;
  for (const char* m : kMeasures) {
    rollup.measures.push_back(RollupMeasure{RollupAggregate::Sum, QString::fromLatin1(m), {}});
    casts << QStringLiteral("CAST(COALESCE(%1, 0) AS BIGINT) AS %1").arg(QString::fromLatin1(m));
  }
  return QString::fromUtf8(kKfs010Outer)
      .replace(QStringLiteral("{HEAD1}"), QString::fromLatin1(head1))
      .replace(QStringLiteral("{HEAD2}"), QString::fromLatin1(head2))
      .replace(QStringLiteral("{NET_RATE}"), RatioTextSql("R.NET_AMT", "R.BEFOR_NET_AMT"))
      .replace(QStringLiteral("{NET_MONTH_RATE}"), RatioTextSql("R.NET_AMT_MONTH", "R.BEFOR_NET_AMT_MONTH"))
      .replace(QStringLiteral("{HOPE_MONTH_RATE}"), RatioTextSql("R.NET_AMT_MONTH", "R.SALE_AMT_HOPE_MONTH"))
      .replace(QStringLiteral("{NET_YEAR_RATE}"), RatioTextSql("R.NET_AMT_YEAR", "R.BEFOR_NET_AMT_YEAR"))
      .replace(QStringLiteral("{HOPE_YEAR_RATE}"), RatioTextSql("R.NET_AMT_YEAR", "R.SALE_AMT_HOPE_YEAR"))
      .replace(QStringLiteral("{CASTS}"), casts.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{ROLLUP}"), zelu::db::rollupSql(rollup));
}

using K = ClosedColumnKind;
const char* const kKfs010Section = "구  분";

// The screens' statements, for the backend of the form's connection.
QString ScreenKfs010Sql() { return Kfs010Sql(TfrmZZI000::FormConnection().backend()); }
QString ScreenKfs110Sql() { return Kfs110Sql(TfrmZZI000::FormConnection().backend()); }

const ClosedReport kKfs010 = {
    .programId = "KFS010",
    .caption = "매출총괄",
    .sql = &ScreenKfs010Sql,
    .columns = {{"GUBUN_NAME1", "사업부", 110, K::Text, kKfs010Section},
                {"GUBUN_NAME2", "사업부(상세)", 110, K::Text, kKfs010Section},
                {"NET_AMT", "당일매출액", 90},
                {"BEFOR_NET_AMT", "전년당일매출액", 90},
                {"NET_RATE", "전년대비당일", 70, K::Ratio},
                {"NET_AMT_MONTH", "당월매출액", 100},
                {"BEFOR_NET_AMT_MONTH", "전년당월매출액", 100},
                {"NET_MONTH_RATE", "전년대비당월", 70, K::Ratio},
                {"SALE_AMT_HOPE_MONTH", "당월목표액", 100},
                {"SALE_AMT_HOPE_MONTH_RATE", "당월목표대비", 70, K::Ratio},
                {"NET_AMT_YEAR", "년누계매출액", 110},
                {"BEFOR_NET_AMT_YEAR", "전년누계매출액", 110},
                {"NET_YEAR_RATE", "전년대비당년", 70, K::Ratio},
                {"SALE_AMT_HOPE_YEAR", "년목표액", 110},
                {"SALE_AMT_HOPE_YEAR_RATE", "년목표대비", 70, K::Ratio}},
    .shade = {1},
    .strip = {"SaleTOT", zelu::report::UrlForm::SecondServer},
    .print = {},
};

ClosedReport WithSecondNames(ClosedReport r) {
  r.programId = "KFS110";
  r.sql = &ScreenKfs110Sql;
  r.strip = {"SaleTOT1", zelu::report::UrlForm::Standard};
  return r;
}
const ClosedReport kKfs110 = WithSecondNames(kKfs010);

}  // namespace

QString Kfs010Sql(Backend backend) {
  static const QString sql[] = {Kfs010Statement(Backend::Sqlite, "J0011", "J0012"), Kfs010Statement(Backend::Postgres, "J0011", "J0012")};
  return sql[backend == Backend::Postgres ? 1 : 0];
}

QString Kfs110Sql(Backend backend) {
  static const QString sql[] = {Kfs010Statement(Backend::Sqlite, "J1011", "J1012"), Kfs010Statement(Backend::Postgres, "J1011", "J1012")};
  return sql[backend == Backend::Postgres ? 1 : 0];
}

TfrmKFS010::TfrmKFS010(QWidget* parent) : TfrmClosedReport(kKfs010, parent) {}
TfrmKFS110::TfrmKFS110(QWidget* parent) : TfrmClosedReport(kKfs110, parent) {}
