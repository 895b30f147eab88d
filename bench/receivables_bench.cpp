// Receivable balance benchmark: the guest-type balance list (KES071) at 15 June 2025 over a
// monthly table of 1,000,000 rows (8,000 members over 125 months) with a month of 30,000
// charges and settlements, against a bare sum per member over the monthly table, in the same
// run, on SQLite and, when ZELU_TEST_PG names a server, on PostgreSQL. Prints the ratios.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/runonce.h"
#include "bench/backenddatabase.h"
#include "reports/receivables/balances.h"

namespace {

using namespace zelu::db;

const int kMembers = bench::size(8000, 200);
// Ten full years and five months, ending just before the month of the balance date. The fill uses
// it both as divisor and as remainder, so each member gets one row for every month.
constexpr int kMonths = 125;  // January 2015 to May 2025

// The statements fill ten guest types, 10 to 19, then members spread evenly over them, with every
// four sharing the first one's number as CAP_MEMBER_NO: 100007 gets 100004. In the monthly table I
// / 125 picks the member and I % 125 the month, so row 130 is member 100001 in June 2015. Charges
// and settlements are 15,000 rows each whatever the size, dated over all 30 days of June, so half
// lie after the 15th.
const QStringList kFill = {
    QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) WITH RECURSIVE N(I) AS (SELECT 10 UNION ALL "
                   "SELECT I + 1 FROM N WHERE I < 19) SELECT 'Z0006', CAST(I AS VARCHAR(10)), 'TYPE' || CAST(I AS VARCHAR(10)) FROM N"),
    QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE, CAP_MEMBER_NO) WITH RECURSIVE N(I) AS "
                   "(SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) SELECT CAST(100000 + I AS VARCHAR(10)), 'M', "
                   "CAST(10 + I % 10 AS VARCHAR(10)), CAST(100000 + I - I % 4 AS VARCHAR(10)) FROM N")
        .arg(kMembers - 1),
    QStringLiteral("INSERT INTO KB050MS (MEMBER_NO, SALE_MONTH, CHARGE, COLLECTION) WITH RECURSIVE N(I) AS "
                   "(SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) SELECT CAST(100000 + I / %2 AS VARCHAR(10)), "
                   "SUBSTR(YMD_ADD_MONTHS('20150101', I % %2), 1, 6), 1000 + I % 7 * 100, 900 + I % 5 * 100 FROM N")
        .arg(kMembers * kMonths - 1)
        .arg(kMonths),
    QStringLiteral("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) WITH RECURSIVE N(I) AS "
                   "(SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 14999) SELECT CAST(100000 + I % %1 AS VARCHAR(10)), "
                   "YMD_ADD_DAYS('20250601', I % 30), CASE WHEN I % 10 = 0 THEN '9991' ELSE '1001' END, 5000 FROM N")
        .arg(kMembers),
    QStringLiteral("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, PAY_CODE, INCOMING) WITH RECURSIVE "
                   "N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 14999) SELECT CAST(100000 + I % %1 AS VARCHAR(10)), "
                   "'20250520', '1001', YMD_ADD_DAYS('20250601', I % 30), '10', 3000 FROM N")
        .arg(kMembers),
};

// Reads the monthly table alone, without a date limit. Every member has rows there, so the result
// has kMembers rows, and a sum may be negative, as a month's difference runs from -300 to 700.
const char* const kBare = "SELECT MEMBER_NO, SUM(CHARGE - COLLECTION) FROM KB050MS GROUP BY MEMBER_NO";

bench::Kept<> databases;

bench::BackendDatabase& database(Backend backend) {
  return databases.get(backend, [](SqlQuery& q) {
    for (const QString& sql : kFill) q.run(sql);
  });
}

void GuestTypeBalances(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  d.vacuumOnce();  // index-only reads whatever the server's autovacuum has done by now
  // Built once outside the loop, so the time starts with making and preparing the query, not with
  // composing its text.
  const QString sql = BalanceSql(BalanceKind::GuestType);
  for (auto _ : state) {
    SqlQuery q(*d.db);
    q.prepare(sql);
    q.bind(QStringLiteral("ASALE_DATE"), QStringLiteral("20250615"));
    // One row for each of the ten guest types filled, whatever the number of members. Any other
    // count marks the run as failed, so a broken statement does not pass as a fast one.
    if (bench::readAllValues(q) != 10) state.SkipWithError("wrong row count");
  }
}

void BareSumPerMember(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  // The baseline makes the same call as the balance list, before its loop, so neither side is
  // timed with the vacuum or reads tables in a different state from the other.
  d.vacuumOnce();
  for (auto _ : state) {
    SqlQuery q(*d.db);
    q.prepare(QString::fromLatin1(kBare));
    if (bench::readAllValues(q) != kMembers) state.SkipWithError("wrong row count");
  }
}

// The captured name after the function's tells the backends apart; each backend runs its baseline
// first.
BENCHMARK_CAPTURE(BareSumPerMember, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(GuestTypeBalances, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(BareSumPerMember, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(GuestTypeBalances, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // A QApplication needs a Qt platform plugin to start, so a machine without a display has to use
  // one such as offscreen.
  QApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter("GuestTypeBalances", "BareSumPerMember", "KES071 balances / bare sum per member");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
