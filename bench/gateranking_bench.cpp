// Use-ranking benchmark: the season-ticket ranking of KXI130 (days, then passes, the first 50,
// with the ticket holders and the blacklist) over 2,000,000 daily gate-use rows from the gate
// demo generator (30,000 season cards on 50 days and 500,000 day-ticket rows) and 40,000
// receptions, against the bare
// grouping of the same period's season rows (every group read), in the same run, on SQLite
// and, when ZELU_TEST_PG names a server, on PostgreSQL. Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/runonce.h"
#include "bench/backenddatabase.h"
#include "cardissue/kxi130.h"
#include "platform/db/gate.h"
#include "tools/gatedemo/gatedemo.h"

namespace {

using namespace zelu::db;

const int kCards = bench::size(30000, 600);
constexpr int kDays = 50;
const int kDayTicketRows = bench::size(500000, 5000);
const int kReceptions = bench::size(40000, 800);

// Receptions 0..29999 hold the cards the gate demo generator takes (the database's cards
// first), the rest none; some cards are on the blacklist not to be searched.
const QStringList kFill = {
    QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, MEMBER_NO, RF_NUMBER, SEASON_TICKET_NO) "
                   "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                   "SELECT '2026', CAST(10000 + I AS VARCHAR(5)), 'Y', '회원', CAST(6026000000 + I AS VARCHAR(10)), "
                   "CASE WHEN I < %2 THEN 'RF' || CAST(100000 + I AS VARCHAR(10)) END, "
                   "CAST(6026000000 + I AS VARCHAR(10)) FROM N")
        .arg(kReceptions - 1).arg(kCards),
    QStringLiteral("INSERT INTO RFGATE.BLACKLIST (GUBUN, RF_NUMBER, BLACK_YN, SEARCH_YN, GATE_USE_YN) "
                   "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 99) "
                   "SELECT '시즌권', 'RF' || CAST(100000 + I * 97 AS VARCHAR(10)), 'Y', 'N', 'N' FROM N"),
};

// Every card on every one of the 50 days, 10,000 day tickets a day; no pass logs.
zelu::gatedemo::GateDemoSize GateUseSize() {
  zelu::gatedemo::GateDemoSize size;
  size.lastDay = QDate(2027, 1, 19);
  size.days = kDays;
  size.seasonCards = kCards;
  size.seasonDayPercent = 100;
  size.dayTicketsPerDay = kDayTicketRows / kDays;
  size.linkPassesPerDay = 0;
  size.gatelogPassesPerDay = 0;
  return size;
}

// The season rows of the period grouped per card: what the ranking reads at the least.
const QString kBare = QStringLiteral(
    "SELECT RF_NUMBER, GUBUN, TICKET_KIND, COUNT(*), SUM(USE_TOTAL) FROM RFGATE.GATEUSE "
    "WHERE USE_DATE BETWEEN :FROM_DATE AND :TO_DATE AND GUBUN = '시즌권' GROUP BY RF_NUMBER, GUBUN, TICKET_KIND");

bench::Kept<> databases;

bench::BackendDatabase& database(Backend backend) {
  return databases.get(backend, [](SqlQuery& q) {
    for (const QString& sql : kFill) q.run(gate::gateSql(q.connection(), sql));
    zelu::gatedemo::fillGateDemo(q.connection(), QString(), GateUseSize());
  });
}

// Runs a statement over the season's 50 days and reads every value; the number of rows.
qint64 readAll(DbConnection& db, const QString& sql, bool exclude) {
  SqlQuery q(db);
  q.prepare(gate::gateSql(db, sql));
  q.bind(QStringLiteral("FROM_DATE"), QStringLiteral("20261201"));
  q.bind(QStringLiteral("TO_DATE"), QStringLiteral("20270119"));
  if (q.parameterNames().contains(QStringLiteral("EXCLUDE"))) {
    q.bind(QStringLiteral("EXCLUDE"), exclude ? QStringLiteral("Y") : QString());
    q.bind(QStringLiteral("TICKET_NO"), QString());
    q.bind(QStringLiteral("SEASON_YEAR"), QStringLiteral("2026"));  // the receptions' season, as the screen's
  }
  return bench::readAllValues(q);
}

void Ranking(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  const QString sql = TfrmKXI130::RankingSql(false, false);
  for (auto _ : state)
    if (readAll(*d.db, sql, true) != 50) state.SkipWithError("wrong row count");
}

void BareGrouping(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  for (auto _ : state)
    if (readAll(*d.db, kBare, false) != kCards) state.SkipWithError("wrong group count");
}

BENCHMARK_CAPTURE(BareGrouping, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0))->UseRealTime();
BENCHMARK_CAPTURE(Ranking, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0))->UseRealTime();
BENCHMARK_CAPTURE(BareGrouping, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0))->UseRealTime();
BENCHMARK_CAPTURE(Ranking, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter("Ranking", "BareGrouping", "use ranking / bare grouping of the period");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
