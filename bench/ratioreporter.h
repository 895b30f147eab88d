#pragma once
// Console reporter that prints, after the figures, one benchmark's time over another's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Names as the console shows them ("OurWriter/100000/min_time:2.000").
  RatioReporter(std::string ours, std::string bare, std::string label)
      : ours_(std::move(ours)), bare_(std::move(bare)), label_(std::move(label)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // A filter may leave either side out: then there is no ratio to print.
    const auto bare = times_.find(bare_);
    const auto ours = times_.find(ours_);
    if (bare == times_.end() || ours == times_.end() || bare->second.first <= 0 || bare->second.second <= 0) return;
    // On a shared machine the CPU-time ratio is the steadier of the two.
    std::printf("\n%s: %.2f (real time), %.2f (CPU time)\n", label_.c_str(), ours->second.first / bare->second.first,
                ours->second.second / bare->second.second);
  }

 private:
  std::string ours_, bare_, label_;
  std::map<std::string, std::pair<double, double>> times_;  // real, CPU
};
