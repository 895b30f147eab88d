// Subtotal rows benchmark: 500,000 card-approval lines of one sale date grouped by business
// place, card company and terminal with the roll-up function (subtotals per place and
// company, per place, and the grand total), against the bare GROUP BY of the finest level
// over the same rows, in the same run, on SQLite and, when ZELU_TEST_PG names a server
// (ZELU_TEST_PG_USER, PGPASSWORD), on PostgreSQL. Both read every value of every row.
// Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/runonce.h"
#include "bench/backenddatabase.h"
#include "platform/db/dberror.h"
#include "platform/db/rollup.h"

namespace {

using namespace zelu::db;

// Run as a check, still every combination (3,400) of place, company and terminal.
const int kRows = bench::size(500000, 10000);

// 40 places × 17 card companies × 50 terminals, as many combinations as the lines give.
const QString kFill = QStringLiteral(
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
    "INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, "
    "CARD_COMPANY_CODE) "
    "SELECT '20250115', CAST(1000 + I % 40 AS VARCHAR(4)), CAST(10 + I % 50 AS VARCHAR(2)), "
    "CAST(I AS VARCHAR(10)), 'Y', 1, 1000 * (I % 97), CAST(100 + I % 17 AS VARCHAR(10)) FROM N");
const QString kSource = QStringLiteral(
    "SELECT UPJANG_CODE, CARD_COMPANY_CODE, POS_NO, SALE_AMT FROM IA030MS WHERE SALE_DATE = :SALE_DATE");
const QString kBare = QStringLiteral(
    "SELECT UPJANG_CODE, CARD_COMPANY_CODE, POS_NO, SUM(SALE_AMT) AS SALE_AMT, COUNT(*) AS CNT "
    "FROM IA030MS WHERE SALE_DATE = :SALE_DATE GROUP BY UPJANG_CODE, CARD_COMPANY_CODE, POS_NO");

bench::Kept<> databases;

bench::BackendDatabase& database(Backend backend) {
  return databases.get(backend, [](SqlQuery& q) { q.run(kFill.arg(kRows)); });
}

// Runs the statement and reads every value; the number of rows.
qint64 readAll(DbConnection& db, const QString& sql) {
  SqlQuery q(db);
  q.prepare(sql);
  q.bind(QStringLiteral("SALE_DATE"), QStringLiteral("20250115"));
  return bench::readAllValues(q);
}

void Measure(benchmark::State& state, Backend backend, const QString& sql, qint64 wantRows) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) {
    state.SkipWithError("ZELU_TEST_PG not set");
    return;
  }
  for (auto _ : state)
    if (readAll(*d.db, sql) != wantRows) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * kRows);
}

const Rollup kRollup{kSource,
                     {QStringLiteral("UPJANG_CODE"), QStringLiteral("CARD_COMPANY_CODE"), QStringLiteral("POS_NO")},
                     {{RollupAggregate::Sum, QStringLiteral("SALE_AMT"), {}}, {RollupAggregate::Count, {}, QStringLiteral("CNT")}}};
// 3,400 terminal groups, 680 place and company subtotals, 40 place subtotals, one grand total.
constexpr qint64 kFinest = 3400;
constexpr qint64 kAllLevels = 3400 + 680 + 40 + 1;

void BareGroupBy(benchmark::State& state, Backend backend) { Measure(state, backend, kBare, kFinest); }
void RollupRows(benchmark::State& state, Backend backend) { Measure(state, backend, rollupSql(kRollup), kAllLevels); }

BENCHMARK_CAPTURE(BareGroupBy, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0))->UseRealTime();
BENCHMARK_CAPTURE(RollupRows, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0))->UseRealTime();
BENCHMARK_CAPTURE(BareGroupBy, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0))->UseRealTime();
BENCHMARK_CAPTURE(RollupRows, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter("RollupRows", "BareGroupBy", "roll-up / bare GROUP BY of the finest level");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
