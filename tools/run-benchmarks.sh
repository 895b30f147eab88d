#!/usr/bin/env bash
# Runs every benchmark of a build made with -DZELU_BUILD_BENCHMARKS=ON, each REPEAT times in
# turn, against a throw-away PostgreSQL server (tools/pg-test-server.sh: fsync off, the other
# settings the server's defaults; ZELU_PG_OPTIONS="-c fsync=on" turns it back on), and keeps each
# run's output with the server's settings and the machine's load before and after it. Every
# benchmark runs REPETITIONS times within a run, so each ratio is a median with its spread; the
# ratios the benchmarks print are what the README's table holds.
#   ZELU_BUILD_DIR  build folder (default: build)
#   REPEAT          runs of each benchmark (default 1)
#   REPETITIONS     repetitions of every benchmark within a run (default 5)
#   OUT             folder for the outputs (default: <build>/bench-runs)
#   BENCH_ARGS      further arguments for every benchmark (e.g. --benchmark_filter=...)
# Arguments name the benchmarks to run (e.g. card_bench grid_bench); none runs all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELU_BUILD_DIR:-$root/build}
repeat=${REPEAT:-1}
repetitions=${REPETITIONS:-5}
out=${OUT:-$build/bench-runs}
mkdir -p "$out"

pgdir=$(mktemp -d /tmp/zelu-bench-pg.XXXXXX)
trap 'bash "$root/tools/pg-test-server.sh" stop "$pgdir"; rm -rf "$pgdir"' EXIT
ZELU_TEST_PG=$(bash "$root/tools/pg-test-server.sh" start "$pgdir" $((50000 + RANDOM % 10000)))
export ZELU_TEST_PG ZELU_TEST_PG_USER=postgres QT_QPA_PLATFORM=offscreen
pgbin=${ZELU_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)}
settings=$("$pgbin/psql" "$ZELU_TEST_PG user=postgres" -tAc "SELECT string_agg(name || '=' || current_setting(name), ' ' ORDER BY name)
  FROM pg_settings WHERE name IN ('server_version', 'fsync', 'synchronous_commit', 'full_page_writes', 'shared_buffers',
                                  'work_mem', 'max_parallel_workers_per_gather', 'jit', 'lc_collate')" 2>/dev/null || echo "unknown")
echo "PostgreSQL: $settings"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for b in "$build"/bin/*_bench; do names+=("$(basename "$b")"); done
fi
for name in "${names[@]}"; do
  for run in $(seq 1 "$repeat"); do
    log="$out/$name.$run.txt"
    {
      echo "PostgreSQL: $settings"
      echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
      "$build/bin/$name" --benchmark_color=false --benchmark_repetitions="$repetitions" ${BENCH_ARGS:-} 2>&1 ||
        echo "$name: exit status $?"
      echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
    } >"$log"
    echo "$name run $run ($(grep '^load' "$log" | paste -sd' ' -)):"
    grep -E 'median of|exit status|^[^ ].*: [0-9.]+( \(real time\).*)?$' "$log" | sed 's/^/  /' || true
  done
done
