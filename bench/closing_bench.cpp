// Daily closing benchmark: the eight closing steps of a peak day (150,000 bill lines, 35,000
// payment lines, 20,000 card rows over 300 places, in tables that also hold the 29 days
// before with the same volume) in one transaction, rolled back after each run, against one
// bare GROUP BY per source table over the same day, in the same run, on SQLite and, when
// ZELU_TEST_PG names a server, on PostgreSQL. The steps run as the closing screen runs them:
// in their order, on the morning after the day, every place of the day closed at its point of
// sale. Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/runonce.h"
#include "accounting/closing/kei010_procs.h"
#include "bench/backenddatabase.h"
#include "platform/core/appclock.h"
#include "platform/db/storedproc.h"

namespace {

using namespace zelu::db;

constexpr int kDays = 30;
// A day's rows (a hundredth when run as a check).
const int kBillLines = bench::size(150000, 1500);
const int kPayLines = bench::size(35000, 350);
const int kCardRows = bench::size(20000, 200);
const QString kPeakDay = QStringLiteral("20261230");  // day 29 of the 30 from 1 December
// The office closes the day on the morning after it: a day still ahead is not closed.
const QDateTime kClosingTime(QDate(2026, 12, 31), QTime(9, 0));

// Row I belongs to day I % 30 (from 1 December), place 1000 + I % 300.
QString rows(const QString& insert, int perDay, const QString& select) {
  return QStringLiteral("%1 WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %2) %3")
      .arg(insert)
      .arg(perDay * kDays - 1)
      .arg(select);
}

const QStringList kFill = {
    QStringLiteral("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL "
                   "SELECT I + 1 FROM N WHERE I < 60) SELECT YMD_ADD_DAYS('20261120', I), '1' FROM N"),
    // The days before the peak day are closed: days close in their order.
    QStringLiteral("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) SELECT CALN_DATE, 'Y' FROM ZX020MS WHERE CALN_DATE < '20261230'"),
    QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, SAUP_CODE2, SAUP_CODE3) WITH RECURSIVE N(I) AS "
                   "(SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 299) SELECT CAST(1000 + I AS VARCHAR(4)), 'P', "
                   "CAST(10 + I % 9 AS VARCHAR(2)) || '10', CAST(10 + I % 9 AS VARCHAR(2)) || CAST(1000 + I % 30 AS VARCHAR(4)) FROM N"),
    QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM5) VALUES ('Z0016', '110', 'C', 'CASH'), "
                   "('Z0016', '120', 'K', 'CARD'), ('Z0016', '140', 'D', 'DEFERED'), ('Z0016', '20', 'A', 'DEPOSIT')"),
    rows(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, KOREAN_QTY, "
                        "FOREIGN_QTY, SALE_AMT, NET_AMT, TIP_AMT, VAT_AMT)"),
         kBillLines,
         QStringLiteral("SELECT YMD_ADD_DAYS('20261201', I % 30), CAST(1000 + I % 300 AS VARCHAR(4)), '01', "
                        "CAST(I AS VARCHAR(10)), 1, 'Y', 1, I % 2, 11000, 10000, 0, 1000 FROM N")),
    rows(QStringLiteral("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT)"),
         kPayLines,
         QStringLiteral("SELECT YMD_ADD_DAYS('20261201', I % 30), CAST(1000 + I % 300 AS VARCHAR(4)), '01', "
                        "CAST(I AS VARCHAR(10)), 'Y', CASE I % 4 WHEN 0 THEN '110' WHEN 1 THEN '120' WHEN 2 THEN '140' "
                        "ELSE '150' END, 1, 47000 FROM N")),
    rows(QStringLiteral("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, "
                        "CARD_COMPANY_CODE)"),
         kCardRows,
         QStringLiteral("SELECT YMD_ADD_DAYS('20261201', I % 30), CAST(1000 + I % 300 AS VARCHAR(4)), '01', "
                        "CAST(I AS VARCHAR(10)), CASE WHEN I % 20 = 0 THEN 'N' ELSE 'Y' END, 1, "
                        "CASE WHEN I % 20 = 0 THEN -30000 ELSE 30000 END, 'C' || CAST(I % 12 AS VARCHAR(2)) FROM N")),
    rows(QStringLiteral("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT)"), 2000,
         QStringLiteral("SELECT 'M' || CAST(I % 5000 AS VARCHAR(6)), YMD_ADD_DAYS('20261201', I % 30), "
                        "CAST(1000 + I % 300 AS VARCHAR(4)), 20000 FROM N")),
    rows(QStringLiteral("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, REAL_UPJANG, PAY_CODE, INCOMING)"),
         1000,
         QStringLiteral("SELECT 'M' || CAST(I % 5000 AS VARCHAR(6)), YMD_ADD_DAYS('20261201', I % 30), '9991', "
                        "YMD_ADD_DAYS('20261201', I % 30), CAST(1000 + I % 300 AS VARCHAR(4)), '110', 15000 FROM N")),
    // Each member's collection of the day records its settlements on its payment line: a day whose
    // collection stopped after its settlements does not close.
    QStringLiteral("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, "
                   "MEMBER_NO) SELECT REAL_DATE, '9991', '91', MEMBER_NO, 'Y', '171', 1, SUM(INCOMING), MEMBER_NO "
                   "FROM KB020DS GROUP BY REAL_DATE, MEMBER_NO"),
    rows(QStringLiteral("INSERT INTO KE030MS (SALE_DATE, UPJANG_CODE, PAY_CODE, SEQ_NO, SALE_AMT, NET_AMT, VAT_AMT)"), 300,
         QStringLiteral("SELECT YMD_ADD_DAYS('20261201', I % 30), CAST(1000 + I % 300 AS VARCHAR(4)), '110', I, 3300, "
                        "3000, 300 FROM N")),
    rows(QStringLiteral("INSERT INTO CB010MS (RSV_NO, APP_DATE, RSV_AMT, IPGUM_YN)"), 500,
         QStringLiteral("SELECT 'R' || CAST(I AS VARCHAR(10)), YMD_ADD_DAYS('20261201', I % 30), 50000, 'Y' FROM N")),
    rows(QStringLiteral("INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, PAY_AMT, ITEM_STAT, RAISE_GUBUN)"), 500,
         QStringLiteral("SELECT '1000', 'R' || CAST(I AS VARCHAR(10)), '1', YMD_ADD_DAYS('20261201', I % 30), "
                        "CASE WHEN I % 2 = 0 THEN 50000 ELSE 20000 END, 'N', '20' FROM N")),
    // Every place with sales on a day closed at its point of sale (마감여부 "Y"), as the closing
    // requires of each place it lists.
    QStringLiteral("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) SELECT SALE_DATE, UPJANG_CODE, 'Y' FROM "
                   "IA010MS UNION SELECT SALE_DATE, UPJANG_CODE, 'Y' FROM KE030MS"),
};

// What the steps read at the least: each source table grouped once over the day.
const QStringList kBare = {
    QStringLiteral("SELECT UPJANG_CODE, SUM(SALE_AMT), SUM(NET_AMT), SUM(VAT_AMT), SUM(KOREAN_QTY) FROM IA010MS "
                   "WHERE SALE_DATE = :D GROUP BY UPJANG_CODE"),
    QStringLiteral("SELECT UPJANG_CODE, PAY_CODE, SUM(SALE_AMT) FROM IA020MS WHERE SALE_DATE = :D GROUP BY UPJANG_CODE, PAY_CODE"),
    QStringLiteral("SELECT CARD_COMPANY_CODE, COUNT(*), SUM(SALE_AMT) FROM IA030MS WHERE SALE_DATE = :D GROUP BY CARD_COMPANY_CODE"),
    QStringLiteral("SELECT UPJANG_CODE, SUM(SALE_AMT) FROM KB020MS WHERE SALE_DATE = :D GROUP BY UPJANG_CODE"),
    QStringLiteral("SELECT REAL_UPJANG, SUM(INCOMING) FROM KB020DS WHERE REAL_DATE = :D GROUP BY REAL_UPJANG"),
    QStringLiteral("SELECT UPJANG_CODE, PAY_CODE, SUM(SALE_AMT) FROM KE030MS WHERE SALE_DATE = :D GROUP BY UPJANG_CODE, PAY_CODE"),
    QStringLiteral("SELECT APP_DATE, SUM(RSV_AMT) FROM CB010MS WHERE APP_DATE = :D GROUP BY APP_DATE"),
    QStringLiteral("SELECT TASK_DATE, SUM(PAY_AMT) FROM DC030MS WHERE TASK_DATE = :D GROUP BY TASK_DATE"),
};

bench::Kept<> databases;

bench::BackendDatabase& database(Backend backend) {
  return databases.get(backend, [](SqlQuery& q) {
    for (const QString& sql : kFill) q.run(sql);
  });
}

const char* const kSteps[] = {"PR_KEI010_11", "PR_KEI010_12", "PR_KEI010_13", "PR_KEI010_14",
                              "PR_KEI010_15", "PR_KEI010_16", "PR_KEI010_17", "PR_KEI010_02"};

// The steps in their order in one snapshot, each with the parameters the closing screen gives
// it; a refusal ends the run, naming the step and its message.
void ClosingSteps(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  for (auto _ : state) {
    DbTransaction tx(*d.db, TransactionKind::Snapshot);
    for (const char* name : kSteps) {
      StoredProc step(*d.db, QString::fromLatin1(name));
      step.setParam(QStringLiteral("ASALE_DATE"), kPeakDay);
      if (step.procName() == QLatin1String("PR_KEI010_02"))
        step.setParam(QStringLiteral("ACLOSE_YN"), QStringLiteral("Y"));
      else
        step.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("%"));
      step.setParam(QStringLiteral("AU_EMP_NO"), QStringLiteral("BENCH"));
      step.setParam(QStringLiteral("AU_IP"), QStringLiteral("127.0.0.1"));
      step.setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
      step.declareOutput(QStringLiteral("AERROR_MSG"));
      step.exec();
      if (const QString refused = step.param(QStringLiteral("AERROR_MSG")); !refused.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 refused: %2").arg(QLatin1String(name), refused)));
        return;
      }
    }
  }  // rolled back: every run closes the same open day
}

void BareGroupBy(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  for (auto _ : state)
    for (const QString& sql : kBare) {
      SqlQuery q(*d.db);
      q.prepare(sql);
      q.bind(QStringLiteral("D"), kPeakDay);
      benchmark::DoNotOptimize(bench::readAllValues(q));
    }
}

BENCHMARK_CAPTURE(BareGroupBy, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(ClosingSteps, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(BareGroupBy, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(ClosingSteps, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  zelu::AppClock::set(kClosingTime);
  RegisterClosingProcedures();
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter("ClosingSteps", "BareGroupBy", "closing steps / bare GROUP BY per source table");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
