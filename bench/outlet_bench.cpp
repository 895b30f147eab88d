// Deposit-refund outlet benchmark: the outlet screen's day list (KEI130) over 150 days with
// 300,000 sale lines of business place "9005", 20,000 refunds, machine closings and payments,
// against the bare per-day GROUP BY of the same tables (one statement per table, all read),
// in the same run, on SQLite and, when ZELU_TEST_PG names a server, on PostgreSQL. Prints the
// ratios after the figures.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/runonce.h"
#include "accounting/closing/kei130.h"
#include "bench/backenddatabase.h"

namespace {

using namespace zelu::db;

const int kSaleLines = bench::size(300000, 3000);
const int kRefunds = bench::size(20000, 700);
// Tied to the literal 150 in kFill and to the dates bound in readAll; changed alone, it makes the
// row check in OutletList fail.
constexpr qint64 kDays = 150;

// Day I (0..149) of the period is YMD_ADD_DAYS('20260101', I).
const QStringList kFill = {
    QStringLiteral("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL "
                   "SELECT I + 1 FROM N WHERE I < 729) SELECT YMD_ADD_DAYS('20250701', I), "
                   "CAST((I + 2) % 7 + 1 AS VARCHAR(1)) FROM N"),
    QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_QTY, SALE_AMT) "
                   "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                   "SELECT YMD_ADD_DAYS('20260101', I % 150), '9005', CASE WHEN I % 20 = 0 THEN '82' ELSE '01' END, "
                   "CAST(I AS VARCHAR(10)), 1, 'Y', 1 + I % 3, 1000 * (1 + I % 3) FROM N")
        .arg(kSaleLines - 1),
    QStringLiteral("INSERT INTO IA050MS (RETURN_DATE, RETURN_NO, SALE_YN, RETURN_AMT) "
                   "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                   "SELECT YMD_ADD_DAYS('20260101', I % 140), CAST(I AS VARCHAR(10)), "
                   "CASE WHEN I % 50 = 0 THEN 'N' ELSE 'Y' END, CASE WHEN I % 50 = 0 THEN -1000 ELSE 1000 END FROM N")
        .arg(kRefunds - 1),
    QStringLiteral("INSERT INTO IA050DT (SALE_DATE, DEVICE_ID, IPGO_DATE, CONFIRM_CNT, CONFIRM_AMT, DEPOSIT_AMOUNT) "
                   "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 1349) "
                   "SELECT YMD_ADD_DAYS('20250901', I / 9), CAST(1 + I % 9 AS VARCHAR(10)), "
                   "YMD_ADD_DAYS('20250902', I / 9), 10, 10000, 12000 FROM N"),
    QStringLiteral("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, "
                   "REMARKS) WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 299) "
                   "SELECT YMD_ADD_DAYS('20260101', I % 150), '9005', '82', CAST(I AS VARCHAR(10)), 'Y', "
                   "CASE WHEN I % 3 = 0 THEN '112' ELSE '110' END, 1, -50000, 'pay' FROM N"),
};

// The same tables summed per day, each on its own: what the list needs at the least.
const QStringList kBare = {
    QStringLiteral("SELECT SALE_DATE, SUM(SALE_QTY) FROM IA010MS WHERE SALE_DATE BETWEEN :F AND :T "
                   "AND UPJANG_CODE = '9005' GROUP BY SALE_DATE"),
    QStringLiteral("SELECT RETURN_DATE, COUNT(*), SUM(RETURN_AMT) FROM IA050MS WHERE RETURN_DATE BETWEEN :F AND :T "
                   "GROUP BY RETURN_DATE"),
    QStringLiteral("SELECT SALE_DATE, SUM(CONFIRM_CNT), SUM(CONFIRM_AMT) FROM IA050DT WHERE SALE_DATE BETWEEN :F AND :T "
                   "AND DEVICE_ID = '9' GROUP BY SALE_DATE"),
    QStringLiteral("SELECT IPGO_DATE, SUM(CONFIRM_CNT), SUM(DEPOSIT_AMOUNT) FROM IA050DT WHERE IPGO_DATE BETWEEN :F AND :T "
                   "GROUP BY IPGO_DATE"),
    QStringLiteral("SELECT SALE_DATE, SUM(SALE_AMT) FROM IA020MS WHERE SALE_DATE BETWEEN :F AND :T "
                   "AND UPJANG_CODE = '9005' AND PAY_CODE IN ('110', '112') GROUP BY SALE_DATE"),
};

// Shared by both benchmarks, so the list and the bare statements read the same rows of a backend.
bench::Kept<> databases;

bench::BackendDatabase& database(Backend backend) {
  return databases.get(backend, [](SqlQuery& q) {
    for (const QString& sql : kFill) q.run(sql);
  });
}

// Runs a statement over the 150 days and reads every value; the number of rows.
qint64 readAll(DbConnection& db, const QString& sql) {
  SqlQuery q(db);
  q.prepare(sql);
  // Both ends count: 31 + 28 + 31 + 30 + 30 days from January to 30 May make the 150 of kDays.
  q.bind(QStringLiteral("F"), QStringLiteral("20260101"));
  q.bind(QStringLiteral("T"), QStringLiteral("20260530"));
  // 20250903 is 120 days before the from date. The statements of kBare name only F and T, so this
  // is bound only where the statement has it.
  if (q.parameterNames().contains(QStringLiteral("F120"))) q.bind(QStringLiteral("F120"), QStringLiteral("20250903"));
  return bench::readAllValues(q);
}

void OutletList(benchmark::State& state, Backend backend) {
  // Fetched ahead of the loop, so filling the tables stays out of the measured time.
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  // Prepare, bind and read are all timed in each pass. A list that loses or doubles a day ends as
  // an error instead of a figure.
  for (auto _ : state)
    if (readAll(*d.db, TfrmKEI130::ListSql()) != kDays) state.SkipWithError("wrong row count");
}

// One pass runs all five statements, so its time is their sum. Their row counts differ (refunds
// give 140 days, the closings of device 9 only the 28 up to 20260128), so none is compared with
// kDays.
void BareGroupBy(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  for (auto _ : state)
    for (const QString& sql : kBare) benchmark::DoNotOptimize(readAll(*d.db, sql));
}

// Registered as "BareGroupBy/sqlite"; the part before the slash is the name main hands to the
// reporter.
BENCHMARK_CAPTURE(BareGroupBy, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(OutletList, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
// Registered even without a server; the run then skips itself. Real time matters here, because
// PostgreSQL works in its own process, whose CPU time this one does not count.
BENCHMARK_CAPTURE(BareGroupBy, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(OutletList, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Comes before benchmark::Initialize, so Qt removes the arguments it knows from argv first.
  QApplication app(argc, argv);
  // Declared after app and therefore destroyed before it, while the QApplication still exists.
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  // The first two strings repeat the benchmark function names; renaming a function means changing
  // its string here too.
  bench::BackendRatioReporter reporter("OutletList", "BareGroupBy", "outlet day list / bare per-day GROUP BY");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
