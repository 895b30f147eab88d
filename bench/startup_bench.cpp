// Start-up of ZELU_K (single-instance guard, splash, data module and connection, menu
// build, start-up screens, main window shown) against a bare Qt main window, each started as
// a process and timed until it ends right after its window is shown.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {
QTemporaryDir* dataDir = nullptr;

QProcessEnvironment Environment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ZELU_QUIT_WHEN_SHOWN", "1");
  env.insert("ZELU_DEMO", "1");
  env.insert("ZELU_MESSAGE_LOG", dataDir->filePath("messages.log"));
  env.insert("ZELU_INSTANCE_NAME", QStringLiteral("ZeluBench_%1").arg(QCoreApplication::applicationPid()));
  return env;
}

bool RunOnce(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(Environment());
  p.start(program, args);
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList LauncherArgs() {
  return {dataDir->filePath("demo.db"), QStringLiteral("ZELU"), QStringLiteral("DEMO01"), QStringLiteral("홍길동")};
}

void BM_BareQtMainWindow(benchmark::State& state) {
  for (auto _ : state)
    if (!RunOnce(QStringLiteral(ZELU_BIN_DIR "/bare_main_window"), {})) state.SkipWithError("bare program failed");
}
BENCHMARK(BM_BareQtMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_ZeluStartup(benchmark::State& state) {
  for (auto _ : state)
    if (!RunOnce(QStringLiteral(ZELU_BIN_DIR "/ZELU_K"), LauncherArgs())) state.SkipWithError("ZELU_K failed");
}
BENCHMARK(BM_ZeluStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Prints the runs as usual and keeps each one's mean real time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        seconds[QString::fromStdString(r.benchmark_name())] = r.real_accumulated_time / static_cast<double>(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  QMap<QString, double> seconds;
};
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  dataDir = &dir;
  // The demo database is made once, outside the timing.
  if (!RunOnce(QStringLiteral(ZELU_BIN_DIR "/ZELU_K"), LauncherArgs())) {
    std::fprintf(stderr, "ZELU_K did not start on the demo database\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double bare = reporter.seconds.value("BM_BareQtMainWindow/min_time:3.000/real_time");
  const double zelu = reporter.seconds.value("BM_ZeluStartup/min_time:3.000/real_time");
  if (bare > 0 && zelu > 0)
    std::printf("start-up to main window shown: ZELU_K %.1f ms, bare Qt %.1f ms, ratio %.2f\n", zelu * 1e3, bare * 1e3,
                zelu / bare);
  benchmark::Shutdown();
  return 0;
}
