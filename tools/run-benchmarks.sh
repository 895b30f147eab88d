#!/usr/bin/env bash
# Runs every benchmark of a build made with -DZELU_BUILD_BENCHMARKS=ON, each REPEAT times in
# turn, against a throw-away PostgreSQL server, and keeps each run's output with the machine's
# load before and after it. The ratios the benchmarks print are what the README's table holds.
#   ZELU_BUILD_DIR  build folder (default: build)
#   REPEAT          runs of each benchmark (default 2)
#   OUT             folder for the outputs (default: <build>/bench-runs)
#   BENCH_ARGS      further arguments for every benchmark (e.g. --benchmark_filter=...)
# Arguments name the benchmarks to run (e.g. card_bench grid_bench); none runs all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELU_BUILD_DIR:-$root/build}
repeat=${REPEAT:-2}
out=${OUT:-$build/bench-runs}
mkdir -p "$out"

pgdir=$(mktemp -d /tmp/zelu-bench-pg.XXXXXX)
trap 'bash "$root/tools/pg-test-server.sh" stop "$pgdir"; rm -rf "$pgdir"' EXIT
ZELU_TEST_PG=$(bash "$root/tools/pg-test-server.sh" start "$pgdir" $((50000 + RANDOM % 10000)))
export ZELU_TEST_PG ZELU_TEST_PG_USER=postgres QT_QPA_PLATFORM=offscreen

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for b in "$build"/bin/*_bench; do names+=("$(basename "$b")"); done
fi
for name in "${names[@]}"; do
  for run in $(seq 1 "$repeat"); do
    log="$out/$name.$run.txt"
    {
      echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
      "$build/bin/$name" --benchmark_color=false ${BENCH_ARGS:-} 2>&1 || echo "$name: exit status $?"
      echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
    } >"$log"
    echo "$name run $run: $(grep -E '^[^ ].*: [0-9.]+( \(real time\).*)?$' "$log" | tr '\n' ' ')"
  done
done
