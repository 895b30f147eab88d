// Sales and deposit status benchmark: the KFS020 statement for a peak day (50,000 sales lines,
// 25,000 payment lines of 300 places, 0-5 additional amounts a place) inside sales and payment
// tables of 2,000,000 and 1,000,000 rows, against a bare per-place sum of the day's sales and
// payment lines, in the same run, on SQLite and, when ZELU_TEST_PG names a server, on PostgreSQL.
// Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/runonce.h"
#include "bench/backenddatabase.h"
#include "reports/pos/kfs020.h"

namespace {

using namespace zelu::db;

constexpr int kDays = 40;  // from 1 November 2026
const int kLinesPerDay = bench::size(50000, 500);
const int kPaymentsPerDay = bench::size(25000, 250);
constexpr int kPlaces = 300;
const QString kDate = QStringLiteral("20261121");  // day 20

QString numbers(int count) {
  return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(count - 1);
}

bench::Kept<> databases;

// Both benchmarks ask here for a backend's tables, so they measure over the same fixture. The
// place expression is a piece of SQL, not a value: pasted into the master, sales and payment
// inserts, it gives each the same codes, 1000 to 1299.
bench::BackendDatabase& database(Backend backend) {
  return databases.get(backend, [](SqlQuery& q) {
    const QString place = QStringLiteral("CAST(1000 + I % %1 AS VARCHAR(4))").arg(kPlaces);
    q.run(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, DIRECT_MANAGE_YN, SAUP_CODE3) ") + numbers(kPlaces) +
          QStringLiteral("SELECT %1, 'P' || %1, 'Y', '03' || %1 FROM N").arg(place));
    // Five menus a place of five kinds, valid for the whole fixture.
    q.run(QStringLiteral("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, MENU_GUBUN_CODE, DATE_FROM, DATE_TO) ") +
          numbers(kPlaces * 5) +
          QStringLiteral("SELECT CAST(1000 + I / 5 AS VARCHAR(4)), 'M' || CAST(I % 5 AS VARCHAR(1)), '01', "
                         "CAST(11 + I % 5 AS VARCHAR(2)), '20000101', '20991231' FROM N"));
    // Line I: day I / 50,000, place 1000 + I % 300, terminals 01-09.
    q.run(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, "
                         "MENU_ITEM1, SALE_QTY, KOREAN_QTY, FOREIGN_QTY, SALE_AMT, NET_AMT, TIP_AMT, VAT_AMT) ") +
          numbers(kDays * kLinesPerDay) +
          QStringLiteral("SELECT YMD_ADD_DAYS('20261101', I / %1), %2, '0' || CAST(1 + I % 9 AS VARCHAR(1)), "
                         "CAST(I AS VARCHAR(10)), 1, 'Y', 'M' || CAST(I % 7 % 5 AS VARCHAR(1)), '01', 1, 1, 0, "
                         "1100 + I % 977, 1000 + I % 977, 0, 100 FROM N")
              .arg(kLinesPerDay)
              .arg(place));
    // The payment code follows I % 6 and the place I % 300. As 300 is a multiple of 6, a place
    // keeps one code throughout: rows of place 1007 have I % 6 = 1, so 120. Another kPlaces could
    // mix the codes within a place.
    q.run(QStringLiteral("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) ") +
          numbers(kDays * kPaymentsPerDay) +
          QStringLiteral("SELECT YMD_ADD_DAYS('20261101', I / %1), %2, '0' || CAST(1 + I % 9 AS VARCHAR(1)), "
                         "CAST(I AS VARCHAR(10)), 'Y', CASE I % 6 WHEN 0 THEN '110' WHEN 1 THEN '120' WHEN 2 THEN '130' "
                         "WHEN 3 THEN '150' WHEN 4 THEN '160' ELSE '401' END, 1, 2200 + I % 977 FROM N")
              .arg(kPaymentsPerDay)
              .arg(place));
    // Place 1000 + P has P % 6 additional amounts on the day, every third place an adjustment.
    q.run(QStringLiteral("INSERT INTO KE030MS (SALE_DATE, UPJANG_CODE, PAY_CODE, SEQ_NO, SALE_AMT, NET_AMT) ") +
          numbers(kPlaces * 6) +
          QStringLiteral("SELECT '%1', CAST(1000 + I / 6 AS VARCHAR(4)), CASE I % 2 WHEN 0 THEN '110' ELSE '120' END, "
                         "I % 6, 5000, 5000 FROM N WHERE I % 6 < I / 6 % 6")
              .arg(kDate));
    // The filter keeps places 1000, 1003 and so on to 1297, 100 in all, each with one negative
    // amount on kDate alone.
    q.run(QStringLiteral("INSERT INTO KE040MS (SALE_DATE, UPJANG_CODE, SEQ_NO, SALE_AMT, NET_AMT) ") + numbers(kPlaces) +
          QStringLiteral("SELECT '%1', %2, 1, -300, -300 FROM N WHERE I % 3 = 0").arg(kDate, place));
  });
}

// The query is made anew in each iteration, so the time covers building the statement text,
// preparing, binding and reading. The database is fetched before the loop, which keeps the fill
// out of the figures.
void SalesAndDeposits(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  for (auto _ : state) {
    SqlQuery q(*d.db);
    q.prepare(Kfs020Sql(Kfs020Variant::Reference));
    q.bind(QStringLiteral("SALE_DATE"), kDate);
    benchmark::DoNotOptimize(bench::readAllValues(q));
  }
}

void BarePlaceSums(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  for (auto _ : state) {
    SqlQuery q(*d.db);
    // UNION ALL passes on every line without the duplicate check a UNION would add to the
    // baseline. Each branch has its own date parameter, and both must get the same day for the sum
    // to cover what the report reads.
    q.prepare(QStringLiteral("SELECT UPJANG_CODE, SUM(SALE_AMT) FROM (SELECT UPJANG_CODE, SALE_AMT FROM IA010MS WHERE "
                             "SALE_DATE = :D1 UNION ALL SELECT UPJANG_CODE, SALE_AMT FROM IA020MS WHERE SALE_DATE = :D2) X "
                             "GROUP BY UPJANG_CODE"));
    q.bind(QStringLiteral("D1"), kDate);
    q.bind(QStringLiteral("D2"), kDate);
    benchmark::DoNotOptimize(bench::readAllValues(q));
  }
}

// Real time decides how long a run lasts, because PostgreSQL works in its own process, whose CPU
// time this one does not see.
BENCHMARK_CAPTURE(BarePlaceSums, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(SalesAndDeposits, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(BarePlaceSums, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(SalesAndDeposits, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Declared after app, so it is destroyed first, while the Qt application still exists.
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  // These are the benchmark functions' names as text; renaming a function needs the same change
  // here.
  bench::BackendRatioReporter reporter("SalesAndDeposits", "BarePlaceSums", "sales and deposit status / bare sum per place");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
