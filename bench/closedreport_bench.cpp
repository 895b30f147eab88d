// Sales summary benchmark: the KFS010 statement for the last day of December over KF060MS of
// two business years (400 rows a day) with JH040MS of the same size, against a bare sum per
// reporting line over the business year's rows up to that day, in the same run, on SQLite and,
// when ZELU_TEST_PG names a server, on PostgreSQL. For reference, a second bare statement reads
// every row the report must: both years' sales to the day and this year's targets beside their
// sale rows, summed per line. Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/backenddatabase.h"
#include "reports/closed/kfs010.h"

namespace {

using namespace zelu::db;

constexpr int kDays = 730;  // 1 May 2025 to 30 April 2027
constexpr int kPerDay = 400;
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

bench::Kept<> databases;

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
  for (auto _ : state) {
    SqlQuery q(*d.db);
    q.prepare(Kfs010Sql(backend));
    q.bind(QStringLiteral("SALE_DATE"), kDate);
    benchmark::DoNotOptimize(bench::readAllValues(q));
  }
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

BENCHMARK_CAPTURE(BareLineSums, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BareRowsRead, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(SalesSummary, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BareLineSums, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BareRowsRead, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(SalesSummary, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter({{"SalesSummary", "BareLineSums", "sales summary / bare sum per reporting line"},
                                       {"SalesSummary", "BareRowsRead", "sales summary / bare sums of every row it reads"},
                                       {"BareRowsRead", "BareLineSums", "bare sums of every row read / bare sum per line"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
