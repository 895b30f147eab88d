// Season-ticket gate passes benchmark: the KGS301 list (passes per day and card) and one
// card's passes with lift names over one week of 1,000,000 link passes of 30,000 cards: the
// list against a bare grouping of the week's passes per day and card (unsorted, every group
// read), one card's passes against a bare count of the week's passes, in the same run, on
// SQLite and, when
// ZELU_TEST_PG names a server, on PostgreSQL. The rows come from the gate demo generator.
// Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/runonce.h"
#include "bench/backenddatabase.h"
#include "cardissue/kgs303.h"
#include "platform/db/gate.h"
#include "tools/gatedemo/gatedemo.h"

namespace {

using namespace zelu::db;

constexpr int kDays = 7;
const int kPassesPerDay = bench::size(1000000 / kDays + 1, 3000);
const int kCards = bench::size(30000, 2000);
const QDate kLastDay(2026, 12, 14);
const QDateTime kFrom(kLastDay.addDays(1 - kDays), QTime(0, 0));
const QDateTime kTo(kLastDay.addDays(1), QTime(0, 0));

bench::Kept<> databases;

bench::BackendDatabase& database(Backend backend) {
  return databases.get(backend, [](SqlQuery& q) {
    zelu::gatedemo::GateDemoSize size;
    size.lastDay = kLastDay;
    size.days = kDays;
    size.seasonCards = kCards;
    size.seasonDayPercent = 0;
    size.dayTicketsPerDay = 0;
    size.linkPassesPerDay = kPassesPerDay;
    size.gatelogPassesPerDay = 0;
    zelu::gatedemo::fillGateDemo(q.connection(), QString(), size);
  });
}

void bindPeriod(SqlQuery& q, const QString& rf) {
  q.bind(QStringLiteral("FROM_TIME"), kFrom);
  q.bind(QStringLiteral("TO_TIME"), kTo);
  if (q.parameterNames().contains(QStringLiteral("RF_NUMBER"))) q.bind(QStringLiteral("RF_NUMBER"), rf);
}

void run(benchmark::State& state, Backend backend, const std::function<QString(const DbConnection&)>& sql, const QString& rf) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  d.vacuumOnce();  // index-only reads whatever the server's autovacuum has done by now
  for (auto _ : state) {
    SqlQuery q(*d.db);
    q.prepare(gate::gateSql(*d.db, sql(*d.db)));
    bindPeriod(q, rf);
    benchmark::DoNotOptimize(bench::readAllValues(q));
  }
}

void PassesPerDayAndCard(benchmark::State& state, Backend backend) { run(state, backend, TfrmKGS303::ListSql, QString()); }

void OneCardsPasses(benchmark::State& state, Backend backend) {
  run(state, backend, TfrmKGS303::DetailSql, QStringLiteral("RG00012345"));
}

void BareCount(benchmark::State& state, Backend backend) {
  run(state, backend,
      [](const DbConnection&) {
        return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PASSTIME >= :FROM_TIME AND PASSTIME < :TO_TIME").arg(gate::kLinkTable);
      },
      QString());
}

// The list's work without its columns, filter and order: the passes grouped per day and card.
void BareGrouping(benchmark::State& state, Backend backend) {
  run(state, backend,
      [](const DbConnection& db) {
        const QString day = db.dialect().dayTextOf(QStringLiteral("PASSTIME"));
        return QStringLiteral("SELECT %1, SERIALNO, COUNT(*) FROM %2 WHERE PASSTIME >= :FROM_TIME AND PASSTIME < :TO_TIME "
                              "GROUP BY %1, SERIALNO")
            .arg(day, gate::kLinkTable);
      },
      QString());
}

// Each backend's runs side by side, every one after an untimed run (the same warmth for the
// list and its baseline) and over several timed runs.
#define GATE_BENCHMARK(fn, backend, kind) \
  BENCHMARK_CAPTURE(fn, backend, kind)->Unit(benchmark::kMillisecond)->MinWarmUpTime(bench::warmUpTime(0.5))->MinTime(bench::minTime(4.0))->UseRealTime()
GATE_BENCHMARK(BareGrouping, sqlite, Backend::Sqlite);
GATE_BENCHMARK(PassesPerDayAndCard, sqlite, Backend::Sqlite);
GATE_BENCHMARK(BareCount, sqlite, Backend::Sqlite);
GATE_BENCHMARK(OneCardsPasses, sqlite, Backend::Sqlite);
GATE_BENCHMARK(BareGrouping, postgres, Backend::Postgres);
GATE_BENCHMARK(PassesPerDayAndCard, postgres, Backend::Postgres);
GATE_BENCHMARK(BareCount, postgres, Backend::Postgres);
GATE_BENCHMARK(OneCardsPasses, postgres, Backend::Postgres);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter({{"PassesPerDayAndCard", "BareGrouping", "passes per day and card / bare grouping per day and card"},
                                        {"OneCardsPasses", "BareCount", "one card's passes / bare count"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
