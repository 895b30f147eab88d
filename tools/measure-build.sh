#!/usr/bin/env bash
# Measures the build as the README reports it, from ninja's own log: a fresh clone of HEAD in
# a scratch folder, configured and built as tools/run-tests.sh builds it (in the clone's build
# folder, everything the tests need, warnings as errors).
#   cold    the compiler cache empty (a cache of its own, so ~/.cache/ccache is left alone)
#   warm    the compiler cache as it is (a second clone of a tree built before)
#   touch   after the warm build, one program source edited and built again
# Prints the steps, the wall time (first step's start to last step's end), the steps' summed
# time, the cores and the load, and keeps nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-cold}
scratch=$(mktemp -d /tmp/zelu-measure.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
git clone -q "$root" "$scratch/src"
if [ "$mode" = cold ]; then
  export CCACHE_DIR="$scratch/ccache"
fi
report() {
  # .ninja_log: start and end of each step in ms since the build began, then the output.
  awk -v what="$1" -v skip="${2:-1}" -v cores="$(nproc)" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '
    NR > skip { n++; s += $2 - $1; if (n == 1 || $1 < first) first = $1; if ($2 > last) last = $2 }
    END { printf "%s: %d steps, wall %.0f s (%.1f min), steps summed %.0f s, %d cores, load after %s\n",
                 what, n, (last - first) / 1000, (last - first) / 60000, s / 1000, cores, load }' "$scratch/src/build/.ninja_log"
}
cmake -S "$scratch/src" -B "$scratch/src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELU_WERROR=ON >/dev/null
cmake --build "$scratch/src/build" >/dev/null
skip=1
if [ "$mode" = touch ]; then
  skip=$(wc -l <"$scratch/src/build/.ninja_log")
  # An edit, not a touch: the compiler cache would serve a source whose text is unchanged.
  echo "// edited" >>"$scratch/src/seasonticket/money/deposit.cpp"
  cmake --build "$scratch/src/build" >/dev/null
fi
report "$mode build" "$skip"
