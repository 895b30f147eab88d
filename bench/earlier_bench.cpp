// Earlier registration screen benchmark on a SQLite season of 50,000 receptions with two sale
// lines each: the screen's search (its query returning the five personal fields as stored, the
// grid filled, the shown rows read in clear, the first reception shown) against iterating with a
// bare QSqlQuery the SELECT that decoded those fields in every row, reading every value, in the
// same run. Prints the ratio after the figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>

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

constexpr int kReceptions = 50000;
constexpr int kRows = 2 * kReceptions;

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

// The search of KGI170 as it was, decoding in the statement, for the bare iteration.
const char* const kSearchSql = R"(
  SELECT A1.ACCEPT_NO, A1.USE_YN, A1.GROUP_NO, A1.ACCEPT_DATE, A1.MEMBER_NO, A1.APPLICANT_NAME,
         FN_ZA010MS_04(A1.ID_NO) AS ID_NO, FN_ZA010MS_04(A1.TEL_NO) AS TEL_NO, FN_ZA010MS_04(A1.EMAIL) AS EMAIL,
         A1.ZIP_CODE, FN_ZA010MS_04(A1.ADDRESS1) AS ADDRESS1, FN_ZA010MS_04(A1.ADDRESS2) AS ADDRESS2,
         A1.DAESO_GUBUN, A1.CHASU, A1.MEM_GUBUN, A1.RATE_GUBUN, A1.ISSUE_GUBUN, A1.APP_GUBUN, A1.ACCEPT_GUBUN,
         A1.SEASON_UNIT_AMT, A1.SALE_QTY, A1.SEASON_SALE_AMT, A1.SEASON_TICKET_NO, A1.CONFIRM_DATE, A1.YEAR_CHASU,
         A1.D_NAME, A1.REMARKS, A1.ORG_ACCEPT_NO,
         (SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = A1.MEMBER_NO) AS MEM_NAME,
         CASE WHEN A1.PICTURE IS NULL THEN 'N' ELSE 'Y' END AS PICTURE, A1.SEX, A1.INTERNET_YN, A1.AFRESERVENO,
         B1.PAY_CODE, B1.PAY_SEQ, B1.SALE_YN, A1.NOTICE2, A1.PRINT_YN, A1.RF_NUMBER, A1.EQUIPMENT
    FROM KG220MS A1
    JOIN KG210MS B1 ON A1.SEASON_YEAR = B1.SEASON_YEAR AND A1.ACCEPT_NO = B1.ACCEPT_NO AND A1.USE_YN = B1.SALE_YN
   WHERE A1.SEASON_YEAR = ? AND A1.APPLICANT_NAME LIKE ?
   ORDER BY A1.ACCEPT_NO ASC, A1.USE_YN ASC, B1.PAY_SEQ ASC)";

void BareQuery(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    QSqlQuery q(f.dataModule->dbsDB.database());
    q.setForwardOnly(true);
    q.prepare(QString::fromUtf8(kSearchSql));
    q.addBindValue(QStringLiteral("2026"));
    q.addBindValue(QStringLiteral("%김시즌%"));
    q.exec();
    qint64 rows = 0;
    while (q.next()) {
      for (int c = 0; c < 40; ++c) {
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
  std::unique_ptr<RegistrationFamilyForm> screen(
      static_cast<RegistrationFamilyForm*>(ScreenFactory::createProgram(QStringLiteral("KGI170"))));
  screen->resize(1024, 700);
  screen->show();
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

BENCHMARK(BareQuery)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(ScreenSearch)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
    std::printf("\nreception search into the grid / bare QSqlQuery iteration (%d rows): %.2f\n", kRows,
                times_["ScreenSearch"] / bare);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  fixture();
  RegisterEarlierScreens();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
