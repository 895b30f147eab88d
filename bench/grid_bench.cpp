// List screen benchmark on a SQLite table of 100,000 rows: a list screen's search (its query
// into cdsQuery, the grid, footers, one paint) against iterating the same query with a bare
// QSqlQuery that reads every value (forward only, as the dataset reads), in the same run;
// the same search with the columns stacked in groups (rows four lines high); and the
// screen's export of as many rows as the grid export file holds (65,533); and a wide list of
// 60 columns × 60,000 rows loaded into a dataset against the bare read of the same rows.
// Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>

#include "bench/runonce.h"
#include "bench/ratioreporter.h"
#include "platform/core/messageservice.h"
#include "platform/db/connection.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/dataset.h"
#include "platform/office/desktop.h"
#include "shell/createform.h"
#include "shell/exportgrid.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "shell/zzs020.h"

namespace {

const int kRows = bench::size(100000, 3000);
const int kWideRows = bench::size(60000, 2000);
constexpr int kWideColumns = 60;  // 40 texts, 16 numbers, 4 mostly empty

QString wideSelect() {
  QStringList columns;
  for (int c = 0; c < kWideColumns; ++c) columns << QStringLiteral("C%1").arg(c);
  return QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM WIDE_LIST ORDER BY C0");
}
const QString kListSql = QStringLiteral(
    "SELECT HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, SORT_SEQ, USE_YN, REMARKS "
    "FROM ZX010MS WHERE HEAD = :HEAD ORDER BY DETAIL");

// A SQLite file with 100,000 common-code rows, and the data module logged in on it.
struct Fixture {
  QTemporaryDir dir;
  std::unique_ptr<TfrmZZD000> dataModule;

  Fixture() {
    AppPath = dir.path() + QLatin1Char('/');
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    {
      zelu::db::DbConnection db(QStringLiteral("benchSetup"));
      db.setDataSource(path);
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
      QStringList defs, names, marks;
      for (int c = 0; c < kWideColumns; ++c) {
        defs << QStringLiteral("C%1 %2").arg(c).arg(c >= 40 && c < 56 ? QStringLiteral("INTEGER") : QStringLiteral("VARCHAR(60)"));
        names << QStringLiteral("C%1").arg(c);
        marks << QStringLiteral("?");
      }
      QSqlQuery wide(db.database());
      if (!wide.exec(QStringLiteral("CREATE TABLE WIDE_LIST (") + defs.join(QLatin1Char(',')) + QLatin1Char(')')))
        qFatal("wide table");
      wide.prepare(QStringLiteral("INSERT INTO WIDE_LIST (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                   marks.join(QLatin1Char(',')) + QLatin1Char(')'));
      for (int i = 0; i < kWideRows; ++i) {
        for (int c = 0; c < kWideColumns; ++c) {
          if (c == 0)
            wide.bindValue(c, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
          else if (c < 40)
            wide.bindValue(c, c % 4 == 0 ? QStringLiteral("서울시 강남구 테헤란로 %1길 %2").arg(c).arg(i % 500)
                                         : QStringLiteral("V%1-%2").arg(c).arg(i % 1000));
          else if (c < 56)
            wide.bindValue(c, qint64(i) * c);
          else
            wide.bindValue(c, i % 10 ? QVariant() : QVariant(QStringLiteral("비고")));
        }
        if (!wide.exec()) qFatal("wide row");
      }
      tx.commit();
    }
    dataModule = std::make_unique<TfrmZZD000>(QStringList{path, QStringLiteral("zelu"), QStringLiteral("BENCH"), QStringLiteral("벤치")});
    if (!dataModule->dbsDB.isConnected()) qFatal("the data module did not connect");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The bare read: every value of every row taken from the driver; returns the rows read.
qint64 ReadEveryValue(QSqlQuery& q, int columns) {
  qint64 rows = 0;
  while (q.next()) {
    for (int c = 0; c < columns; ++c) {
      QVariant v = q.value(c);
      benchmark::DoNotOptimize(v);
    }
    ++rows;
  }
  return rows;
}

void BareQuery(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    QSqlQuery q(f.dataModule->dbsDB.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, SORT_SEQ, USE_YN, REMARKS "
                             "FROM ZX010MS WHERE HEAD = ? ORDER BY DETAIL"));
    q.addBindValue(QStringLiteral("B0001"));
    q.exec();
    if (ReadEveryValue(q, 8) != kRows) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The wide list read with a bare forward-only QSqlQuery, every value taken.
void WideBare(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    QSqlQuery q(f.dataModule->dbsDB.database());
    q.setForwardOnly(true);
    q.exec(wideSelect());
    if (ReadEveryValue(q, kWideColumns) != kWideRows) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kWideRows);
}

// The same rows loaded into a dataset, as a list screen's search does (the rows of the last
// load are replaced by the next one's).
void WideLoad(benchmark::State& state) {
  Fixture& f = fixture();
  zelu::grid::Dataset ds;
  for (auto _ : state) {
    zelu::db::SqlQuery q(f.dataModule->dbsDB);
    q.prepare(wideSelect());
    ds.open(q);
    if (ds.rowCount() != kWideRows) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kWideRows);
}

// A list screen as the later ones are written: its columns, its query, the base does the rest.
class BenchListScreen : public TfrmZZS020 {
 public:
  explicit BenchListScreen(int limit = 0, bool stacked = false) : limit_(limit) {
    using zelu::grid::FooterKind;
    using zelu::grid::GroupLayout;
    setObjectName(QStringLiteral("frmKXS900"));
    setWindowTitle(QStringLiteral("공통코드 목록"));
    rgrGrid->addColumn(QStringLiteral("HEAD"), QStringLiteral("구분"), 60);
    rgrGrid->addColumn(QStringLiteral("DETAIL"), QStringLiteral("코드"), 70);
    rgrGrid->addColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("코드명"), 160);
    rgrGrid->addColumn(QStringLiteral("ITEM1"), QStringLiteral("항목1"), 60);
    rgrGrid->addColumn(QStringLiteral("ITEM2"), QStringLiteral("항목2"), 90);
    rgrGrid->addColumn(QStringLiteral("SORT_SEQ"), QStringLiteral("순서"), 60)
        .setDisplayFormat(QStringLiteral("#,##0"))
        .setFooter(FooterKind::Sum);
    rgrGrid->addColumn(QStringLiteral("USE_YN"), QStringLiteral("사용"), 40).setCheckBox();
    rgrGrid->addColumn(QStringLiteral("REMARKS"), QStringLiteral("비고"), 100);
    rgrGrid->setFooterVisible(true);
    if (!stacked) return;
    // Code above name; the two items and the order one above the other.
    for (int c : {0, 1}) rgrGrid->column(c).setGroup(QStringLiteral("코드"), GroupLayout::Stacked);
    for (int c : {3, 4, 5}) rgrGrid->column(c).setGroup(QStringLiteral("항목"), GroupLayout::Stacked);
    for (int c : {6, 7}) rgrGrid->column(c).setGroup(QStringLiteral("기타"), GroupLayout::Stacked);
  }
  void bbtSearchClick() override {
    TfrmZZS020::bbtSearchClick();
    qryQuery.prepare(limit_ > 0 ? kListSql + QStringLiteral(" LIMIT :N") : kListSql);
    qryQuery.bind(QStringLiteral("HEAD"), QStringLiteral("B0001"));
    if (limit_ > 0) qryQuery.bind(QStringLiteral("N"), limit_);
    cdsQuery.open(qryQuery);
  }

 private:
  int limit_;
};

void ListFill(benchmark::State& state, bool stacked) {
  fixture();
  std::unique_ptr<BenchListScreen> screen(CreateForm<BenchListScreen>(0, stacked));
  screen->resize(1000, 650);
  screen->show();
  for (auto _ : state) {
    screen->bbtSearchClick();  // the screen's query, the dataset, the grid
    screen->rgrGrid->recalcFooters();
    screen->repaint();
    if (screen->rgrGrid->rowCount() != kRows) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void ExportFile(benchmark::State& state) {
  Fixture& f = fixture();
  std::unique_ptr<BenchListScreen> screen(CreateForm<BenchListScreen>(kMaxExportRows));  // all the file holds
  screen->bbtSearchClick();
  const QString path = f.dir.filePath(QStringLiteral("export.xls"));
  zelu::office::setSaveDialogHandler([&](const QString&, const QString&) { return std::optional<QString>(path); });
  zelu::MessageService::setHandler([](zelu::MessageService::Kind, const QString&, const QString&) { return true; });
  for (auto _ : state) {
    if (screen->SaveToExcel().isEmpty()) state.SkipWithError("export failed");
  }
  state.SetItemsProcessed(state.iterations() * screen->cdsQuery.rowCount());
  state.counters["rows"] = screen->cdsQuery.rowCount();
}

BENCHMARK(BareQuery)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));
BENCHMARK_CAPTURE(ListFill, plain, false)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));
BENCHMARK_CAPTURE(ListFill, stacked, true)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));
BENCHMARK(ExportFile)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));
BENCHMARK(WideBare)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));
BENCHMARK(WideLoad)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));

// Prints each list's time over the bare iteration's at the end, run for run.
class RatioReporter : public bench::RatioReporter {
 public:
  RatioReporter() : bench::RatioReporter({}) {}
  void Finalize() override {
    ConsoleReporter::Finalize();
    const std::string wide = std::to_string(kWideColumns) + " columns x " + std::to_string(kWideRows) + " rows";
    const struct {
      const char *ours, *args, *bare, *label;
      std::string what;
    } pairs[] = {{"ListFill/plain", "", "BareQuery", "list query + grid fill / bare QSqlQuery iteration", {}},
                 {"ListFill/stacked", "", "BareQuery", "the same with stacked groups / bare QSqlQuery iteration", {}},
                 {"ExportFile", "", "BareQuery", "export / bare QSqlQuery iteration",
                  std::to_string(kMaxExportRows) + " rows / " + std::to_string(kRows)},
                 {"WideLoad", "", "WideBare", "wide list into a dataset / bare QSqlQuery iteration", wide}};
    for (const auto& p : pairs)
      printMatched(p.label, {p.what}, bench::PairedRuns::matched(runs().runs(p.ours, p.args), runs().runs(p.bare)), false);
    std::printf("\n");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  fixture();
  LoginUserName = QStringLiteral("벤치");
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
