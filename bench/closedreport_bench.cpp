// Sales summary benchmark: the KFS010 statement for the last day of December over KF060MS of
// two business years (400 rows a day) with JH040MS of the same size, in the same run, on
// SQLite and, when ZELU_TEST_PG names a server, on PostgreSQL, against its floor: one statement
// reading the range of every window the report shows (this business year to the day with its
// targets, the previous one to the same day) into the eight figures per reporting line,
// checked before the timing to give the report's figures per department (the run ends when it
// does not). For reference, the earlier baselines: a bare sum per reporting line over the
// business year's rows up to that day, and the rows the report reads summed per line and year.
// Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <array>
#include <map>
#include <set>

#include "bench/backenddatabase.h"
#include "reports/closed/kfs010.h"

namespace {

using namespace zelu::db;

constexpr int kDays = 730;  // 1 May 2025 to 30 April 2027
const int kPerDay = bench::size(400, 40);  // still every reporting line when run as a check
const QString kDate = QStringLiteral("20261231");

// Row I: day I / 400 from 1 May 2025, place 1000 + I % 400; the place's division triple
// from its number (5 divisions, 20 departments, 40 reporting lines).
const QString kRows = QStringLiteral(
    "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
    "SELECT YMD_ADD_DAYS('20250501', I / %2) AS SALE_DATE, CAST(1000 + I % %2 AS VARCHAR(4)) AS UPJANG_CODE, "
    "CAST(10 + I % 5 AS VARCHAR(2)) AS GUBUN1, CAST(10 + I % 5 AS VARCHAR(2)) || CAST(10 + I % 20 AS VARCHAR(2)) AS GUBUN2, "
    "CAST(10 + I % 5 AS VARCHAR(2)) || CAST(10 + I % 20 AS VARCHAR(2)) || CAST(10 + I % 40 AS VARCHAR(2)) AS GUBUN3, "
    "10000 + I % 977 AS NET_AMT, I % 3 * 100 AS TIP_AMT FROM N")
                            .arg(kDays * kPerDay - 1)
                            .arg(kPerDay);

// The windows of 31 December 2026: the business year from 1 May (later than 1 January), the
// month, the day, and the same a year earlier.
const QVariantMap kWindows{{QStringLiteral("DAY"), kDate},
                           {QStringLiteral("MONTH_FROM"), QStringLiteral("20261201")},
                           {QStringLiteral("YEAR_FROM"), QStringLiteral("20260501")},
                           {QStringLiteral("BEFORE_DAY"), QStringLiteral("20251231")},
                           {QStringLiteral("BEFORE_MONTH_FROM"), QStringLiteral("20251201")},
                           {QStringLiteral("BEFORE_YEAR_FROM"), QStringLiteral("20250501")}};

// Each window's sum per reporting line from the two years' ranges, the targets beside this
// year's sale rows: each row added once to its line's sum for the day and month it falls in
// or not (Y: 2 this year, 1 the year before), then the eight figures from those sums.
const char* const kFloorSql = R"(
SELECT R.GUBUN3,
       SUM(CASE WHEN R.D = 2 THEN R.AMT END), SUM(CASE WHEN R.D = 1 THEN R.AMT END),
       SUM(CASE WHEN R.M = 2 THEN R.AMT END), SUM(CASE WHEN R.M = 1 THEN R.AMT END),
       SUM(CASE WHEN R.M = 2 THEN R.HOPE END) * 1000,
       SUM(CASE WHEN R.Y = 2 THEN R.AMT END), SUM(CASE WHEN R.Y = 1 THEN R.AMT END), SUM(R.HOPE) * 1000
  FROM (SELECT S.GUBUN3, 2 AS Y, CASE WHEN S.SALE_DATE >= :MONTH_FROM THEN 2 END AS M,
               CASE WHEN S.SALE_DATE = :DAY THEN 2 END AS D, SUM(S.NET_AMT + S.TIP_AMT) AS AMT, SUM(H.SALE_AMT) AS HOPE
          FROM KF060MS S
          LEFT JOIN JH040MS H ON H.SALE_DATE = S.SALE_DATE AND H.UPJANG_CODE = S.UPJANG_CODE
                             AND H.SALE_DATE BETWEEN :YEAR_FROM AND :DAY
         WHERE S.SALE_DATE BETWEEN :YEAR_FROM AND :DAY
         GROUP BY 1, 2, 3, 4
        UNION ALL
        SELECT GUBUN3, 1, CASE WHEN SALE_DATE >= :BEFORE_MONTH_FROM THEN 1 END, CASE WHEN SALE_DATE = :BEFORE_DAY THEN 1 END,
               SUM(NET_AMT + TIP_AMT), NULL
          FROM KF060MS
         WHERE SALE_DATE BETWEEN :BEFORE_YEAR_FROM AND :BEFORE_DAY
         GROUP BY 1, 2, 3, 4) R
 GROUP BY R.GUBUN3)";

QString FloorSql() { return QString::fromLatin1(kFloorSql); }

bench::Kept<> databases;

// The eight figures of each department (a reporting line's first four digits), sorted: from the
// report's department rows, or summed from the floor's lines.
QStringList Departments(SqlQuery& q, bool report) {
  q.execOrThrow();
  std::map<QString, std::array<qint64, 8>> byDepartment;
  QStringList out;
  while (q.next()) {
    std::array<qint64, 8> figures{};
    const int first = report ? 2 : 1;
    // The report's columns: the day's, the previous year's day, its ratio, the month's, ... (kMeasures order).
    const int reportColumns[] = {2, 3, 5, 6, 8, 10, 11, 13};
    for (int i = 0; i < 8; ++i) figures[i] = q.value(report ? reportColumns[i] : first + i).toLongLong();
    if (report) {
      const QString name = q.value(1).toString();
      if (name == QStringLiteral("소계") || name == QStringLiteral("총계")) continue;
      QStringList texts;
      for (const qint64 f : figures) texts << QString::number(f);
      out << texts.join(QLatin1Char('|'));
    } else {
      auto& sums = byDepartment[q.value(0).toString().left(4)];
      for (int i = 0; i < 8; ++i) sums[i] += figures[i];
    }
  }
  q.close();
  for (const auto& [department, figures] : byDepartment) {
    QStringList texts;
    for (const qint64 f : figures) texts << QString::number(f);
    out << texts.join(QLatin1Char('|'));
  }
  return out;
}

void CheckFloor(bench::BackendDatabase& d, Backend backend) {
  static std::set<Backend> checked;
  if (!checked.insert(backend).second) return;
  SqlQuery report(*d.db), floor(*d.db);
  report.prepare(Kfs010Sql(backend));
  report.bind(QStringLiteral("SALE_DATE"), kDate);
  floor.prepare(FloorSql());
  for (auto it = kWindows.begin(); it != kWindows.end(); ++it) floor.bind(it.key(), it.value());
  bench::requireSameRows(backend == Backend::Postgres ? "KFS010 (postgres)" : "KFS010 (sqlite)", Departments(report, true),
                         Departments(floor, false), false);
}

bench::BackendDatabase& database(Backend backend) {
  bench::BackendDatabase& d = databases.get(backend, [](SqlQuery& q) {
    q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, ITEM1, ITEM2) VALUES ('K0002', '2025', '20250501', "
                         "'20260430'), ('K0002', '2026', '20260501', '20270430')"));
    q.run(QStringLiteral("INSERT INTO KF060MS (SALE_DATE, UPJANG_CODE, GUBUN1, GUBUN2, GUBUN3, NET_AMT, TIP_AMT) ") + kRows);
    q.run(QStringLiteral("INSERT INTO JH040MS (SALE_DATE, UPJANG_CODE, SALE_AMT) SELECT SALE_DATE, UPJANG_CODE, 11 "
                         "FROM KF060MS"));
  });
  d.vacuumOnce();
  return d;
}

void SalesSummary(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  CheckFloor(d, backend);
  for (auto _ : state) {
    SqlQuery q(*d.db);
    q.prepare(Kfs010Sql(backend));
    q.bind(QStringLiteral("SALE_DATE"), kDate);
    benchmark::DoNotOptimize(bench::readAllValues(q));
  }
}

void Floor(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  CheckFloor(d, backend);
  const QString sql = FloorSql();
  // Serial, as the report's plan is.
  if (backend == Backend::Postgres) SqlQuery(*d.db).run(QStringLiteral("SET max_parallel_workers_per_gather = 0"));
  for (auto _ : state) {
    SqlQuery q(*d.db);
    q.prepare(sql);
    for (auto it = kWindows.begin(); it != kWindows.end(); ++it) q.bind(it.key(), it.value());
    benchmark::DoNotOptimize(bench::readAllValues(q));
  }
  if (backend == Backend::Postgres) SqlQuery(*d.db).run(QStringLiteral("RESET max_parallel_workers_per_gather"));
}

void BareLineSums(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  for (auto _ : state) {
    SqlQuery q(*d.db);
    q.prepare(QStringLiteral("SELECT GUBUN3, SUM(NET_AMT + TIP_AMT) FROM KF060MS WHERE SALE_DATE BETWEEN '20260501' "
                             "AND :D GROUP BY GUBUN3"));
    q.bind(QStringLiteral("D"), kDate);
    benchmark::DoNotOptimize(bench::readAllValues(q));
  }
}

// Both business years' sales up to the day and the year's targets joined to their day's sale
// rows, one sum per line and year: the rows the report reads, without its day figures, month
// split, roll-up, names or ratio texts. Serial on PostgreSQL, as the report's plan is: the
// server would otherwise run the two years in parallel workers, whose start costs more on a
// busy machine than it saves.
void BareRowsRead(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  const auto serial = [&](const char* statement) {
    if (backend == Backend::Postgres) SqlQuery(*d.db).run(QString::fromLatin1(statement));
  };
  serial("SET max_parallel_workers_per_gather = 0");
  for (auto _ : state) {
    SqlQuery q(*d.db);
    q.prepare(QStringLiteral(
        "SELECT S.GUBUN3, SUM(S.NET_AMT + S.TIP_AMT), SUM(H.SALE_AMT) FROM KF060MS S "
        "LEFT JOIN JH040MS H ON H.SALE_DATE = S.SALE_DATE AND H.UPJANG_CODE = S.UPJANG_CODE "
        "AND H.SALE_DATE BETWEEN '20260501' AND :D1 WHERE S.SALE_DATE BETWEEN '20260501' AND :D2 GROUP BY S.GUBUN3 "
        "UNION ALL SELECT GUBUN3, SUM(NET_AMT + TIP_AMT), NULL FROM KF060MS WHERE SALE_DATE BETWEEN '20250501' "
        "AND :P GROUP BY GUBUN3"));
    q.bind(QStringLiteral("D1"), kDate);
    q.bind(QStringLiteral("D2"), kDate);
    q.bind(QStringLiteral("P"), QStringLiteral("20251231"));
    benchmark::DoNotOptimize(bench::readAllValues(q));
  }
  serial("RESET max_parallel_workers_per_gather");
}

const bool registered = bench::RegisterOnBothBackends(
    {{"Floor", Floor}, {"SalesSummary", SalesSummary}, {"BareLineSums", BareLineSums}, {"BareRowsRead", BareRowsRead}}, 2.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter({{"SalesSummary", "Floor", "sales summary / floor"},
                                       {"SalesSummary", "BareLineSums", "sales summary / bare sum per reporting line (reference)"},
                                       {"SalesSummary", "BareRowsRead", "sales summary / bare sums of every row it reads"},
                                       {"BareRowsRead", "BareLineSums", "bare sums of every row read / bare sum per line"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
