// Subtotal rows benchmark: 500,000 card-approval lines of one sale date grouped by business
// place, card company and terminal with the roll-up function (subtotals per place and
// company, per place, and the grand total), against the bare GROUP BY of the finest level
// over the same rows, in the same run, on SQLite and, when ZELU_TEST_PG names a server
// (ZELU_TEST_PG_USER, PGPASSWORD), on PostgreSQL. Both read every value of every row.
// Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <map>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/rollup.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"

namespace {

using namespace zelu::db;

constexpr int kRows = 500000;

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

// One database with the schema and the lines; PostgreSQL in a schema of its own, dropped at the end.
struct Database {
  QTemporaryDir dir;
  std::unique_ptr<DbConnection> db;
  QString pgSchema;
  bool available = false;

  explicit Database(Backend backend) {
    db = std::make_unique<DbConnection>(backend == Backend::Postgres ? QStringLiteral("benchPg")
                                                                      : QStringLiteral("benchSqlite"));
    if (backend == Backend::Postgres) {
      if (qEnvironmentVariableIsEmpty("ZELU_TEST_PG")) return;
      db->setDataSource(qEnvironmentVariable("ZELU_TEST_PG"));
      db->setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")));
      db->setPassword(qEnvironmentVariable("PGPASSWORD"));
    } else {
      db->setDataSource(dir.filePath(QStringLiteral("bench.db")));
    }
    QString error;
    if (!db->open(&error)) qFatal("%s", qPrintable(error));
    SqlQuery q(*db);
    if (backend == Backend::Postgres) {
      pgSchema = QStringLiteral("b_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
      q.run(QStringLiteral("SET client_min_messages TO warning"));
      q.run(QStringLiteral("CREATE SCHEMA %1").arg(pgSchema));
      q.run(QStringLiteral("SET search_path TO %1, public").arg(pgSchema));
    }
    if (!SchemaRunner().apply(*db, false, &error)) qFatal("%s", qPrintable(error));
    DbTransaction tx(*db);
    q.run(kFill.arg(kRows));
    tx.commit();
    q.run(backend == Backend::Postgres ? QStringLiteral("ANALYZE IA030MS") : QStringLiteral("ANALYZE"));
    available = true;
  }
  ~Database() {
    if (pgSchema.isEmpty()) return;
    SqlQuery q(*db);
    q.prepare(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(pgSchema));
    q.exec();
  }
};

Database& database(Backend backend) {
  static std::map<Backend, std::unique_ptr<Database>> open;
  auto& d = open[backend];
  if (!d) d = std::make_unique<Database>(backend);
  return *d;
}

// Runs the statement and reads every value; the number of rows.
qint64 readAll(DbConnection& db, const QString& sql) {
  SqlQuery q(db);
  q.prepare(sql);
  q.raw().setForwardOnly(true);
  q.bind(QStringLiteral("SALE_DATE"), QStringLiteral("20250115"));
  q.execOrThrow();
  qint64 rows = 0;
  const int columns = q.fieldCount();
  while (q.next()) {
    for (int c = 0; c < columns; ++c) {
      QVariant v = q.value(c);
      benchmark::DoNotOptimize(v);
    }
    ++rows;
  }
  return rows;
}

void Measure(benchmark::State& state, Backend backend, const QString& sql, qint64 wantRows) {
  Database& d = database(backend);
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

BENCHMARK_CAPTURE(BareGroupBy, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_CAPTURE(RollupRows, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_CAPTURE(BareGroupBy, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK_CAPTURE(RollupRows, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Keeps each benchmark's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred) times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* backend : {"sqlite", "postgres"}) {
      const double bare = times_[std::string("BareGroupBy/") + backend];
      const double rollup = times_[std::string("RollupRows/") + backend];
      if (bare > 0 && rollup > 0) std::printf("\nroll-up / bare GROUP BY of the finest level (%s): %.2f", backend, rollup / bare);
    }
    std::printf("\n");
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
