#pragma once
// Console reporters that print, after the figures, one benchmark's time over another's.
//
// Run with --benchmark_repetitions=N, each benchmark reports N runs under the same name and
// then its aggregates (mean, median, stddev, cv). A program's run is set against its
// baseline's run of the same repetition; with repetitions one line gives the median of both
// and their ratio with the spread: the least and the most of the repetitions' ratios and of
// each side's times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// One run's time per iteration.
struct RunTimes {
  double real = 0, cpu = 0;
  const char* unit = "";
};

// Every reported run, by benchmark (function name, then arguments) and by which run of it it was.
class PairedRuns {
 public:
  using Run = benchmark::BenchmarkReporter::Run;
  // Which run, in the order reported: (which, times).
  using Runs = std::vector<std::pair<std::string, RunTimes>>;
  struct Ratio {
    std::string which;  // "" for a single run, "repetition N", or the aggregate's name
    RunTimes ours, bare;
  };

  // "" for a benchmark run once, "repetition N" (from 1) for the N-th of its repetitions, the
  // aggregate's name for a time aggregate; none for the spread aggregates, the complexity fit
  // and failed runs.
  static std::optional<std::string> which(const Run& r) {
    if (r.error_occurred || r.report_big_o || r.report_rms) return std::nullopt;
    if (r.run_type == Run::RT_Aggregate) {
      if (r.aggregate_unit != benchmark::kTime || r.aggregate_name == "stddev") return std::nullopt;
      return r.aggregate_name;
    }
    if (r.repetitions > 1) return "repetition " + std::to_string(r.repetition_index + 1);
    return std::string();
  }

  void add(const std::vector<Run>& runs) {
    for (const Run& r : runs)
      if (const auto w = which(r)) {
        Runs& kept = byName_[r.run_name.function_name][r.run_name.args];
        const RunTimes t{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(), benchmark::GetTimeUnitString(r.time_unit)};
        bool replaced = false;
        for (auto& [k, times] : kept)
          if (k == *w) times = t, replaced = true;
        if (!replaced) kept.emplace_back(*w, t);
      }
  }

  // The benchmark's runs by argument; null when it did not run (a filter left it out).
  const std::map<std::string, Runs>* byArgs(const std::string& function) const {
    const auto it = byName_.find(function);
    return it == byName_.end() ? nullptr : &it->second;
  }
  // The runs of one argument; null when there are none.
  const Runs* runs(const std::string& function, const std::string& args = {}) const {
    const auto* all = byArgs(function);
    if (!all) return nullptr;
    const auto it = all->find(args);
    return it == all->end() ? nullptr : &it->second;
  }

  // Each run of ours with the baseline's run of the same kind, in ours' order; a run the
  // baseline lacks, or whose baseline took no time, is left out.
  static std::vector<Ratio> matched(const Runs* ours, const Runs* bare) {
    std::vector<Ratio> out;
    if (!ours || !bare) return out;
    for (const auto& [w, o] : *ours)
      for (const auto& [bw, b] : *bare)
        if (bw == w && b.real > 0) out.push_back({w, o, b});
    return out;
  }

  // The spread of repeated runs: their median, least and most.
  struct Spread {
    double median = 0, least = 0, most = 0;
  };
  static Spread spread(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
  }

 private:
  std::map<std::string, std::map<std::string, Runs>> byName_;
};

// Prints "<label>: ours / bare" in real and CPU time for each pair of benchmarks given by
// function name, each argument of ours against the same argument of the baseline; with
// repetitions, a line for each repetition and each time aggregate.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Pair {
    std::string ours, bare, label;
  };
  RatioReporter(std::string ours, std::string bare, std::string label)
      : pairs_{{std::move(ours), std::move(bare), std::move(label)}} {}
  explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    runs_.add(runs);
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Pair& p : pairs_) printRatios(p.ours, p.bare, p.label, "", true);
    std::printf("\n");
  }

 protected:
  const PairedRuns& runs() const { return runs_; }

 public:
  // One line per argument and run: "<label> (<context>, <argument>, <run>): ratio"; the CPU
  // time's ratio as well where it is the whole work (the work runs in this process).
  void printRatios(const std::string& ours, const std::string& bare, const std::string& label,
                   const std::string& context, bool cpuToo) const {
    const auto* oursByArgs = runs_.byArgs(ours);
    if (!oursByArgs) return;
    for (const auto& [args, oursRuns] : *oursByArgs)
      printMatched(label, {context, args}, PairedRuns::matched(&oursRuns, runs_.runs(bare, args)), cpuToo);
  }
  // A line per run; with repetitions, one line of their medians and spread instead:
  // "<label> (<where…>, median of N): ours / bare <unit> = ratio[ (real time), ratio (CPU time)],
  //  repetitions least–most; times least–most / least–most <unit>".
  static void printMatched(const std::string& label, std::initializer_list<std::string> where,
                           const std::vector<PairedRuns::Ratio>& ratios, bool cpuToo) {
    std::vector<double> real, cpu, ours, bare;
    const char* unit = "";
    for (const PairedRuns::Ratio& r : ratios)
      if (r.which.rfind("repetition ", 0) == 0) {
        real.push_back(r.ours.real / r.bare.real);
        if (r.bare.cpu > 0) cpu.push_back(r.ours.cpu / r.bare.cpu);
        ours.push_back(r.ours.real);
        bare.push_back(r.bare.real);
        unit = r.ours.unit;
      }
    if (real.empty()) {
      for (const PairedRuns::Ratio& r : ratios) printRatio(label, where, r, cpuToo);
      return;
    }
    std::string parts;
    for (const std::string& part : where)
      if (!part.empty()) parts += part + ", ";
    const auto ratio = PairedRuns::spread(real), o = PairedRuns::spread(ours), b = PairedRuns::spread(bare);
    std::printf("\n%s (%smedian of %zu): %.3g / %.3g %s = %.2f", label.c_str(), parts.c_str(), real.size(), o.median,
                b.median, unit, ratio.median);
    if (cpuToo && cpu.size() == real.size())
      std::printf(" (real time), %.2f (CPU time)", PairedRuns::spread(cpu).median);
    std::printf(", repetitions %.2f-%.2f; times %.3g-%.3g / %.3g-%.3g %s", ratio.least, ratio.most, o.least, o.most,
                b.least, b.most, unit);
  }
  // "\n<label> (<where…>, <run>): ratio", the empty parts of where left out.
  static void printRatio(const std::string& label, std::initializer_list<std::string> where,
                         const PairedRuns::Ratio& r, bool cpuToo) {
    std::string parts;
    for (const std::string& part : where)
      if (!part.empty()) parts += (parts.empty() ? "" : ", ") + part;
    if (!r.which.empty()) parts += (parts.empty() ? "" : ", ") + r.which;
    std::printf("\n%s%s%s%s: %.2f", label.c_str(), parts.empty() ? "" : " (", parts.c_str(), parts.empty() ? "" : ")",
                r.ours.real / r.bare.real);
    if (cpuToo && r.bare.cpu > 0) std::printf(" (real time), %.2f (CPU time)", r.ours.cpu / r.bare.cpu);
  }

 private:
  std::vector<Pair> pairs_;
  PairedRuns runs_;
};

}  // namespace bench
