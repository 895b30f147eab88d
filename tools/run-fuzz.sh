#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/: clang, libFuzzer, address and undefined-behaviour
# sanitizers) in a build folder of their own and runs each from its committed seed corpus for
# a bounded time (ZELU_FUZZ_SECONDS per target, 15 by default: about a minute in all).
# Fails on any finding; the input that caused it is left in the build folder's findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELU_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${ZELU_FUZZ_SECONDS:-15}
CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
mkdir -p "$build/findings"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for target in nice_reply ksnet_reply kscat_reply inifile bcdeposit; do
  # New inputs go to a scratch folder; the committed corpus is only read.
  scratch=$(mktemp -d)
  echo "fuzz_$target: ${seconds}s"
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$target-" "$scratch" "$root/fuzz/corpus/$target" 2>"$build/fuzz_$target.log"; then
    tail -n 60 "$build/fuzz_$target.log" >&2
    echo "fuzz_$target: FINDING (see $build/findings/)" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$build/fuzz_$target.log" || true
  fi
  rm -rf "$scratch"
done
exit $status
