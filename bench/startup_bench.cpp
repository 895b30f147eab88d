// Start-up of ZELU_K (single-instance guard, splash, data module and connection, menu
// build, main window shown) against a bare Qt main window, each started as a process and
// timed until it reports its window shown; ZELU_K goes on to make its start-up screens after
// that, so the ratio stays the same with many more of them (the "copies" runs).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/runonce.h"
#include "bench/ratioreporter.h"

namespace {
QTemporaryDir* dataDir = nullptr;

QProcessEnvironment Environment(int copies) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ZELU_QUIT_WHEN_SHOWN", "1");
  env.insert("ZELU_REPORT_SHOWN", "1");
  env.insert("ZELU_DEMO", "1");
  env.insert("ZELU_STARTUP_COPIES", QString::number(copies));
  env.insert("ZELU_MESSAGE_LOG", dataDir->filePath("messages.log"));
  env.insert("ZELU_INSTANCE_NAME", QStringLiteral("ZeluBench_%1").arg(QCoreApplication::applicationPid()));
  return env;
}

// Seconds from the start of the process to its "shown" line; negative when it failed.
double TimeToShown(const QString& program, const QStringList& args, int copies = 0) {
  QProcess p;
  p.setProcessEnvironment(Environment(copies));
  QElapsedTimer timer;
  timer.start();
  p.start(program, args);
  double shown = -1;
  while (p.waitForReadyRead(60000)) {
    if (p.readAllStandardOutput().contains("shown")) {
      shown = timer.nsecsElapsed() / 1e9;
      break;
    }
  }
  const bool ended = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  return ended ? shown : -1;
}

QStringList LauncherArgs() {
  return {dataDir->filePath("demo.db"), QStringLiteral("ZELU"), QStringLiteral("DEMO01"), QStringLiteral("홍길동")};
}

void Run(benchmark::State& state, const QString& program, const QStringList& args, int copies) {
  for (auto _ : state) {
    const double seconds = TimeToShown(program, args, copies);
    if (seconds < 0) {
      state.SkipWithError("the program did not report its window shown");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_BareQtMainWindow(benchmark::State& state) { Run(state, QStringLiteral(ZELU_BIN_DIR "/bare_main_window"), {}, 0); }
BENCHMARK(BM_BareQtMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(bench::minTime(3.0));

void BM_ZeluStartup(benchmark::State& state) {
  Run(state, QStringLiteral(ZELU_BIN_DIR "/ZELU_K"), LauncherArgs(), 0);
}
BENCHMARK(BM_ZeluStartup)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(bench::minTime(3.0));

// The built start-up screens and state.range(0) more copies of a built screen.
void BM_ZeluStartupWithCopies(benchmark::State& state) {
  Run(state, QStringLiteral(ZELU_BIN_DIR "/startup_copies"), LauncherArgs(), static_cast<int>(state.range(0)));
}
// Each run makes every start-up screen after its window is shown (about 40 ms each), so a
// fixed number of runs keeps the benchmark short; 54 copies only, once, when run as a check.
void CopiesSizes(benchmark::internal::Benchmark* b) {
  b->Arg(54);
  if (!bench::runOnce()) b->Arg(162);
  b->Iterations(bench::runOnce() ? 1 : 8);
}
BENCHMARK(BM_ZeluStartupWithCopies)->Apply(CopiesSizes)->Unit(benchmark::kMillisecond)->UseManualTime();

// Prints the runs as usual, then each start-up's time over the bare window's, run for run.
class RatioReporter : public bench::RatioReporter {
 public:
  RatioReporter() : bench::RatioReporter({}) {}
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto* bare = runs().runs("BM_BareQtMainWindow");
    for (const char* ours : {"BM_ZeluStartup", "BM_ZeluStartupWithCopies"})
      if (const auto* byArgs = runs().byArgs(ours))
        for (const auto& [args, oursRuns] : *byArgs)
          printMatched(std::string(ours) + (args.empty() ? "" : "/") + args + " to main window shown / bare Qt", {},
                       bench::PairedRuns::matched(&oursRuns, bare), false);
    std::printf("\n");
  }
};
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  dataDir = &dir;
  // The demo database is made once, outside the timing.
  if (TimeToShown(QStringLiteral(ZELU_BIN_DIR "/ZELU_K"), LauncherArgs()) < 0) {
    std::fprintf(stderr, "ZELU_K did not start on the demo database\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
