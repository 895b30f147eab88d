#pragma once
// A benchmark run as a check (ZELU_BENCH_ONCE set, as the test run sets it): every benchmark
// runs one iteration at its smallest size, without warm-up, so the run shows it still works
// and still gives the program's rows, not how fast it is. Without it, the times given. The
// smallest size of a check may be smaller than any timed one (`size`): every benchmark of the
// build runs as a test, and together they take minutes, not the hours their timed sizes fill.
#include <cstdlib>

namespace bench {

inline bool runOnce() {
  static const bool once = std::getenv("ZELU_BENCH_ONCE") != nullptr;
  return once;
}

// The least time a run takes: one iteration when run as a check.
inline double minTime(double seconds) { return runOnce() ? 1e-9 : seconds; }
inline double warmUpTime(double seconds) { return runOnce() ? 0.0 : seconds; }
// A count of rows (or days, members, ...) the benchmark fills: `timed` when timed, `once` when
// run as a check.
inline int size(int timed, int once) { return runOnce() ? once : timed; }

}  // namespace bench
