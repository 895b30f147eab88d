// Earlier registration screen benchmark on a SQLite season of 50,000 receptions with two sale
// lines each: the screen's search (its query returning the five personal fields as stored, the
// grid filled, the shown rows read in clear, the first reception shown) against running the
// same statement with the same values through a bare QSqlQuery, reading every value of every
// row, in the same run. Each runs once untimed first, so neither is timed on fresh memory.
// Prints the ratio after the figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <map>

#include "bench/runonce.h"
#include "bench/ratioreporter.h"
#include "bench/screendatamodule.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/earlier/earlier.h"
#include "seasonticket/earlier/registrationfamily.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

namespace {

const int kReceptions = bench::size(50000, 2000);
const int kRows = 2 * kReceptions;

struct Fixture : bench::ScreenDataModule {
  Fixture() {
    zelu::db::DbConnection& db = dataModule->dbsDB;
    zelu::db::DbTransaction tx(db);
    zelu::db::SqlQuery reception(db), sale(db);
    reception.prepare(QStringLiteral(
        "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, EMAIL, "
        "ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, ISSUE_GUBUN, APP_GUBUN, "
        "ACCEPT_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, YEAR_CHASU, SEX, INTERNET_YN) "
        "VALUES ('2026', :A, 'Y', '20261105', :N, FN_ZA010MS_03(:I), FN_ZA010MS_03('010-8888-5678'), "
        "FN_ZA010MS_03('holder@example.com'), '25440', FN_ZA010MS_10('강원도 평창군 대관령면'), "
        "FN_ZA010MS_10('올림픽로 715'), '1', '20', '60', '10', '10', '10', '11', 600000, 1, 480000, :T, '1', '1', 'N')"));
    sale.prepare(QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ) "
                                "VALUES ('2026', :A, 'Y', '100', :Q)"));
    for (int i = 1; i <= kReceptions; ++i) {
      const QString acceptNo = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
      reception.bind(QStringLiteral("A"), acceptNo);
      reception.bind(QStringLiteral("N"), QStringLiteral("김시즌%1").arg(i));
      reception.bind(QStringLiteral("I"), QStringLiteral("85050521%1").arg(i % 100000, 5, 10, QLatin1Char('0')));
      reception.bind(QStringLiteral("T"), QStringLiteral("61260%1").arg(i, 5, 10, QLatin1Char('0')));
      reception.execOrThrow();
      for (int seq : {1, 2}) {
        sale.bind(QStringLiteral("A"), acceptNo);
        sale.bind(QStringLiteral("Q"), seq);
        sale.execOrThrow();
      }
    }
    tx.commit();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

std::unique_ptr<RegistrationFamilyForm> openScreen() {
  std::unique_ptr<RegistrationFamilyForm> screen(
      static_cast<RegistrationFamilyForm*>(ScreenFactory::createProgram(QStringLiteral("KGI170"))));
  screen->resize(1024, 700);
  screen->show();
  return screen;
}

// The statement the screen's search runs, as prepared, and the values bound to it.
struct Statement {
  QString sql;
  QVariantList values;
};

Statement screenStatement() {
  std::unique_ptr<RegistrationFamilyForm> screen = openScreen();
  screen->edt_AppName->setText(QStringLiteral("김시즌"));
  screen->bbtSearchClick();
  const QSqlQuery& q = screen->qryQuery.raw();
  return {q.lastQuery(), q.boundValues()};
}

// The screen's own statement (the personal fields as stored) run with a bare QSqlQuery, every
// value of every row read.
void BareQuery(benchmark::State& state) {
  Fixture& f = fixture();
  const Statement statement = screenStatement();
  for (auto _ : state) {
    QSqlQuery q(f.dataModule->dbsDB.database());
    q.setForwardOnly(true);
    q.prepare(statement.sql);
    for (const QVariant& v : statement.values) q.addBindValue(v);
    q.exec();
    const int columns = q.record().count();
    qint64 rows = 0;
    while (q.next()) {
      for (int c = 0; c < columns; ++c) {
        QVariant v = q.value(c);
        benchmark::DoNotOptimize(v);
      }
      ++rows;
    }
    if (rows != kRows) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void ScreenSearch(benchmark::State& state) {
  fixture();
  std::unique_ptr<RegistrationFamilyForm> screen = openScreen();
  for (auto _ : state) {
    screen->edt_AppName->setText(QStringLiteral("김시즌"));
    screen->bbtSearchClick();  // the query, the grid, the first reception shown
    if (screen->rgrGrid->rowCount() != kRows) state.SkipWithError("wrong row count");
    state.PauseTiming();
    screen->bbtCancelClick();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// One untimed run each first, then at least two timed runs: a single first run pays for fresh
// memory and says little.
BENCHMARK(BareQuery)->Unit(benchmark::kMillisecond)->MinWarmUpTime(bench::warmUpTime(0.5))->MinTime(bench::minTime(5.0));
BENCHMARK(ScreenSearch)->Unit(benchmark::kMillisecond)->MinWarmUpTime(bench::warmUpTime(0.5))->MinTime(bench::minTime(5.0));

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  fixture();
  RegisterEarlierScreens();
  // All of the work is in this process: on a shared machine the CPU-time ratio is the steadier.
  bench::RatioReporter reporter("ScreenSearch", "BareQuery",
                                "reception search into the grid / bare read of its statement (" + std::to_string(kRows) + " rows)");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
