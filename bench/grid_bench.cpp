// List screen benchmark: a SQLite table of 100,000 rows. The list query filling a grid
// (SqlQuery → Dataset → Grid, painted once) against iterating the same query with a bare
// QSqlQuery that reads every value (forward only, as the dataset reads), in the same run; and writing the grid export file.
// Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>

#include "platform/db/connection.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/grid.h"
#include "shell/exportgrid.h"

namespace {

constexpr int kRows = 100000;
const QString kListSql = QStringLiteral(
    "SELECT HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, SORT_SEQ, USE_YN, REMARKS "
    "FROM ZX010MS WHERE HEAD = :HEAD ORDER BY DETAIL");

struct Fixture {
  QTemporaryDir dir;
  zelu::db::DbConnection db{QStringLiteral("bench")};

  Fixture() {
    db.setDataSource(dir.filePath(QStringLiteral("bench.db")));
    db.setPersonalDataKey(QByteArray(32, 'k'));
    QString error;
    if (!db.open(&error) || !zelu::db::SchemaRunner().apply(db, false, &error)) qFatal("%s", qPrintable(error));
    zelu::db::DbTransaction tx(db);
    zelu::db::SqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, SORT_SEQ, USE_YN, REMARKS) "
                               "VALUES ('B0001', :D, :N, :I1, :I2, :S, 'Y', :R)"));
    for (int i = 0; i < kRows; ++i) {
      ins.bind(QStringLiteral("D"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
      ins.bind(QStringLiteral("N"), QStringLiteral("시즌권 항목 %1").arg(i));
      ins.bind(QStringLiteral("I1"), QStringLiteral("K%1").arg(i % 97));
      ins.bind(QStringLiteral("I2"), QString::number(i * 1000));
      ins.bind(QStringLiteral("S"), i);
      ins.bind(QStringLiteral("R"), i % 3 ? QString() : QStringLiteral("비고"));
      ins.execOrThrow();
    }
    tx.commit();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BareQuery(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    QSqlQuery q(f.db.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, SORT_SEQ, USE_YN, REMARKS "
                             "FROM ZX010MS WHERE HEAD = ? ORDER BY DETAIL"));
    q.addBindValue(QStringLiteral("B0001"));
    q.exec();
    qint64 rows = 0;
    while (q.next()) {
      for (int c = 0; c < 8; ++c) {
        QVariant v = q.value(c);
        benchmark::DoNotOptimize(v);
      }
      ++rows;
    }
    if (rows != kRows) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Declares the columns as a list screen does.
void declareColumns(zelu::grid::Grid& grid) {
  using zelu::grid::DataType;
  grid.addColumn(QStringLiteral("HEAD"), QStringLiteral("구분"), 60);
  grid.addColumn(QStringLiteral("DETAIL"), QStringLiteral("코드"), 70);
  grid.addColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("코드명"), 160);
  grid.addColumn(QStringLiteral("ITEM1"), QStringLiteral("항목1"), 60);
  grid.addColumn(QStringLiteral("ITEM2"), QStringLiteral("항목2"), 90);
  grid.addColumn(QStringLiteral("SORT_SEQ"), QStringLiteral("순서"), 60)
      .setDisplayFormat(QStringLiteral("#,##0"))
      .setFooter(zelu::grid::FooterKind::Sum);
  grid.addColumn(QStringLiteral("USE_YN"), QStringLiteral("사용"), 40).setCheckBox();
  grid.addColumn(QStringLiteral("REMARKS"), QStringLiteral("비고"), 100);
}

void ListFill(benchmark::State& state) {
  Fixture& f = fixture();
  zelu::grid::Dataset cdsQuery;
  zelu::grid::Grid grid;
  grid.resize(900, 600);
  grid.setDataset(&cdsQuery);
  declareColumns(grid);
  grid.setFooterVisible(true);
  grid.show();
  for (auto _ : state) {
    zelu::db::SqlQuery qryQuery(f.db);
    qryQuery.prepare(kListSql);
    qryQuery.bind(QStringLiteral("HEAD"), QStringLiteral("B0001"));
    cdsQuery.open(qryQuery);
    grid.recalcFooters();
    grid.repaint();
    if (grid.rowCount() != kRows) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void ExportFile(benchmark::State& state) {
  Fixture& f = fixture();
  zelu::grid::Dataset rows;
  zelu::db::SqlQuery q(f.db);
  q.prepare(kListSql + QStringLiteral(" LIMIT :N"));
  q.bind(QStringLiteral("HEAD"), QStringLiteral("B0001"));
  q.bind(QStringLiteral("N"), kMaxExportRows);  // as many rows as the file can hold
  rows.open(q);
  zelu::grid::Grid grid;
  grid.setDataset(&rows);
  declareColumns(grid);
  grid.column(5).setType(zelu::grid::DataType::Long);
  const QString path = f.dir.filePath(QStringLiteral("export.xls"));
  for (auto _ : state) {
    const QString written = ExportGridToExcel(&grid, QStringLiteral("공통코드"), false, path);
    if (written.startsWith(QLatin1Char('^'))) state.SkipWithError("export failed");
  }
  state.SetItemsProcessed(state.iterations() * rows.rowCount());
  state.counters["rows"] = rows.rowCount();
}

BENCHMARK(BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ListFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ExportFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double bare = times_["BareQuery"];
    if (bare <= 0) return;
    std::printf("\nlist query + grid fill / bare QSqlQuery iteration: %.2f\n", times_["ListFill"] / bare);
    std::printf("export of %d rows / bare QSqlQuery iteration of %d rows: %.2f\n", kMaxExportRows, kRows,
                times_["ExportFile"] / bare);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  fixture();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
