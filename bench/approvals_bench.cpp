// Approval-sheet save benchmark: 20,000 sheet rows saved as the import screen saves them
// (SaveApprovalSheetRows: the duplicate check on the approval index, then the insert) against a
// bare batched insert of the same rows, in the same run, over a table already holding 200,000 approvals, on SQLite and, when
// ZELU_TEST_PG names a server, on PostgreSQL. Every iteration runs in a transaction that is
// rolled back, so each starts from the same table. Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>

#include "bench/runonce.h"
#include "accounting/cards/approvalsheet.h"
#include "bench/backenddatabase.h"
#include "platform/db/storedproc.h"

namespace {

using namespace zelu::db;

const int kSheetRows = bench::size(20000, 1000);
const int kHeldRows = bench::size(200000, 10000);

const QString kHeld = QStringLiteral(
    "INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, CANCEL_YN, CARD_COMPANY_NAME, SALE_DATE) "
    "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
    "SELECT YMD_ADD_DAYS('20261101', I % 30), CAST(10000000 + I AS VARCHAR(20)), '4518-42**-****-0000', "
    "1000 + I % 5000, 'Y', '비씨카드', CASE WHEN I % 2 = 0 THEN YMD_ADD_DAYS('20261101', I % 30) END FROM N");

bench::Kept<> databases;

bench::BackendDatabase& database(Backend backend) {
  return databases.get(backend, [](SqlQuery& q) {
    q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')"));
    q.run(kHeld.arg(kHeldRows - 1));
  });
}

// The sheet's rows as the screen passes them: December approvals, every tenth a cancellation.
const std::vector<std::vector<std::pair<QString, QString>>>& sheetRows() {
  static const auto rows = [] {
    std::vector<std::vector<std::pair<QString, QString>>> out;
    for (int i = 0; i < kSheetRows; ++i) {
      const QString date = QStringLiteral("202612%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
      out.push_back({{"ACARD_NO", QStringLiteral("9410-61**-****-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))},
                     {"AAGREE_DATE", date},
                     {"AAGREE_NO", QString::number(30000000 + i)},
                     {"ACANCEL_YN", i % 10 == 0 ? QStringLiteral("N") : QStringLiteral("Y")},
                     {"AAGREE_AMT", QString::number(1000 + i)},
                     {"ACANCEL_DATE", i % 10 == 0 ? date : QString()},
                     {"ACARD_COMPANY_NAME", QStringLiteral("비씨카드")},
                     {"AT_ID", QStringLiteral("T100")},
                     {"AIPGUM_PLANDATE", date},
                     {"AIPGUM_DATE", QString()},
                     {"ACOMPARE_DATE", QString()},
                     {"ATID_GUBUN", QStringLiteral("Y")},
                     {"AU_EMP_NO", QStringLiteral("BENCH")},
                     {"AU_IP", QStringLiteral("127.0.0.1")},
                     {"ASTATUS", QStringLiteral("I")}});
    }
    return out;
  }();
  return rows;
}

void SaveSheet(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  for (auto _ : state) {
    DbTransaction tx(*d.db);  // rolled back
    std::vector<ProcParams> rows(sheetRows().size());
    for (size_t i = 0; i < rows.size(); ++i)
      for (const auto& [name, value] : sheetRows()[i]) rows[i].setValue(name, value);
    SaveApprovalSheetRows(*d.db, rows);
    const auto written = std::count_if(rows.begin(), rows.end(), [](const ProcParams& p) {
      return p.value(QStringLiteral("AINSERTED")) == QLatin1String("1");
    });
    if (written != kSheetRows) state.SkipWithError("rows skipped");
  }
}

// The same rows inserted straight into KA040MS in the batched form the save itself uses
// (25 rows a statement, prepared once): no duplicate check, no temporary table.
void BareInsert(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  constexpr int kRowsPerStatement = 25;
  static const QStringList kColumns{"AGREE_DATE",     "AGREE_NO",   "CARD_NO",    "AGREE_AMT",    "CANCEL_YN",
                                    "CANCEL_DATE",    "CARD_COMPANY_NAME", "T_ID", "IPGUM_PLANDATE", "IPGUM_DATE",
                                    "TID_GUBUN",      "COMPARE_DATE", "U_EMP_NO", "U_IP"};
  QStringList groups;
  for (int k = 0; k < kRowsPerStatement; ++k) {
    QStringList names;
    for (const QString& c : kColumns) names << QStringLiteral(":%1_%2").arg(c).arg(k);
    groups << QLatin1Char('(') + names.join(QLatin1String(", ")) + QLatin1Char(')');
  }
  for (auto _ : state) {
    DbTransaction tx(*d.db);  // rolled back
    SqlQuery q(*d.db);
    q.prepare(QStringLiteral("INSERT INTO KA040MS (%1) VALUES %2")
                  .arg(kColumns.join(QLatin1String(", ")), groups.join(QLatin1String(", "))));
    const auto& rows = sheetRows();
    for (size_t i = 0; i + kRowsPerStatement <= rows.size(); i += kRowsPerStatement) {
      for (int k = 0; k < kRowsPerStatement; ++k) {
        for (const auto& [name, value] : rows[i + k]) {
          const QString column = name.mid(1);
          if (!kColumns.contains(column)) continue;
          const QString param = QStringLiteral("%1_%2").arg(column).arg(k);
          if (column == QLatin1String("AGREE_AMT"))
            q.bind(param, value.toLongLong());
          else
            q.bind(param, value.isEmpty() ? QVariant() : QVariant(value));
        }
      }
      q.execOrThrow();
    }
  }
}

BENCHMARK_CAPTURE(BareInsert, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(SaveSheet, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(BareInsert, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
BENCHMARK_CAPTURE(SaveSheet, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter("SaveSheet", "BareInsert", "approval sheet save with duplicate check / bare insert");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
