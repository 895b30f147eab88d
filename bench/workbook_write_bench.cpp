// Workbook writer benchmark: 100,000 rows × 20 columns (10 text with Hangul, 10 numbers)
// through WorkbookWriter against the same values written with bare libxlsxwriter calls in
// constant-memory mode, in the same run. The resident memory grown while writing is shown
// for 10,000 and 100,000 rows: flat means constant memory. Prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <xlsxwriter.h>

#include "bench/runonce.h"
#include "bench/ratioreporter.h"
#include "platform/office/workbookwriter.h"

namespace {

constexpr int kColumns = 20;

struct Values {
  std::vector<QString> texts;        // per row and text column
  std::vector<QByteArray> utf8;      // the same, as the bare calls take them
  std::vector<double> numbers;       // per row and number column
  explicit Values(int rows) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < kColumns / 2; ++c) {
        texts.push_back(QStringLiteral("카드승인 %1-%2").arg(r).arg(c));
        utf8.push_back(texts.back().toUtf8());
        numbers.push_back(c % 2 ? r * 1000.0 + c : r + c / 4.0);
      }
    }
  }
};

const Values& values(int rows) {
  static std::map<int, Values> cache;
  return cache.try_emplace(rows, rows).first->second;
}

double residentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void BareLibxlsxwriter(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const Values& v = values(rows);
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("bare.xlsx"));
  double grown = 0;
  for (auto _ : state) {
    const double before = residentMb();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "S");
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < kColumns / 2; ++c) {
        const size_t i = static_cast<size_t>(r) * (kColumns / 2) + c;
        worksheet_write_string(sheet, r, static_cast<lxw_col_t>(2 * c), v.utf8[i].constData(), nullptr);
        worksheet_write_number(sheet, r, static_cast<lxw_col_t>(2 * c + 1), v.numbers[i], nullptr);
      }
    }
    grown = residentMb() - before;
    if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("write failed");
  }
  state.counters["rss_grown_MB"] = grown;
  state.SetItemsProcessed(state.iterations() * rows * kColumns);
}

void OurWriter(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const Values& v = values(rows);
  QTemporaryDir dir;
  double grown = 0;
  for (auto _ : state) {
    const double before = residentMb();
    zelu::office::WorkbookWriter w(dir.filePath("ours.xlsx"));
    w.addSheet(QStringLiteral("S"));
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < kColumns / 2; ++c) {
        const size_t i = static_cast<size_t>(r) * (kColumns / 2) + c;
        w.text(r, 2 * c, v.texts[i]);
        w.number(r, 2 * c + 1, v.numbers[i]);
      }
    }
    grown = residentMb() - before;
    if (!w.finish()) state.SkipWithError(qPrintable(w.errorString()));
  }
  state.counters["rss_grown_MB"] = grown;
  state.SetItemsProcessed(state.iterations() * rows * kColumns);
}

// 10,000 and 100,000 rows (10,000 only when run as a check).
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000);
  if (!bench::runOnce()) b->Arg(100000);
}
BENCHMARK(BareLibxlsxwriter)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));
BENCHMARK(OurWriter)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("OurWriter", "BareLibxlsxwriter", "writer / bare libxlsxwriter, 20 columns, rows");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
