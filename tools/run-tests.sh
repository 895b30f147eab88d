#!/usr/bin/env bash
# Installs what is missing, builds (the benchmarks included), and runs the whole suite (SQLite
# and PostgreSQL, every benchmark once) against a throw-away PostgreSQL server. The run fails
# when that server cannot be started, and when a test skipped that is not a skip by design
# (tests/skips-by-design.txt, with the reasons).
# ZELU_BUILD_DIR chooses the build folder, ZELU_TEST_PG_PORT the server's port.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
build=${ZELU_BUILD_DIR:-$root/build}

# The server starts before the build, so a run that cannot test PostgreSQL ends at once.
pgdir=$(mktemp -d /tmp/zelu-pg.XXXXXX)
trap 'bash "$root/tools/pg-test-server.sh" stop "$pgdir"; rm -rf "$pgdir"' EXIT
ports=("${ZELU_TEST_PG_PORT:-}")
[ -z "${ZELU_TEST_PG_PORT:-}" ] && ports=($((50000 + RANDOM % 10000)) $((50000 + RANDOM % 10000)))
ZELU_TEST_PG=""
for port in "${ports[@]}"; do
  # Another port helps only when the server did not start (status 1: the port was taken).
  if ZELU_TEST_PG=$(bash "$root/tools/pg-test-server.sh" start "$pgdir" "$port"); then break; else
    [ $? -eq 1 ] || break
  fi
done
if [ -z "$ZELU_TEST_PG" ]; then
  echo "run-tests: FAILED: the test PostgreSQL server could not be started, so the PostgreSQL tests cannot run" >&2
  exit 1
fi
export ZELU_TEST_PG ZELU_TEST_PG_USER=postgres

# Under CI a compiler warning fails the build; by hand it stays a warning. The benchmarks are
# built too: each runs once as a test (label bench), so one that no longer runs fails the run.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELU_WERROR=$werror \
  -DZELU_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build"
cd "$build"
log="$build/Testing/run-tests.log"
mkdir -p "$build/Testing"
status=0
ctest --output-on-failure -j "$(nproc)" "$@" 2>&1 | tee "$log" || status=$?
# No failed statement's text and no personal value of the tests reached the server's log.
bash "$root/tools/check-pg-log.sh" "$pgdir/server.log" || status=1
# The card-network reply parsers and the ini reader under the fuzzer and the sanitizers.
bash "$root/tools/run-fuzz.sh" || status=1

# The skipped tests, from ctest's closing list of the tests that did not run, against the
# skips by design.
declare -A reason=()
while IFS= read -r line; do
  [[ "$line" =~ ^[[:space:]]*(#|$) ]] && continue
  read -r name why <<<"$line"
  reason[$name]=$why
done <"$root/tests/skips-by-design.txt"
mapfile -t skipped < <(sed -n 's/^[[:space:]]*[0-9]\{1,\} - \(.*\) (Skipped)$/\1/p' "$log")
echo
echo "Skipped tests: ${#skipped[@]}"
unexpected=0
for skip in "${skipped[@]}"; do
  name=${skip%%[[:space:]]*}  # without the parameter note ctest adds ("  # GetParam() = ...")
  if [ -n "${reason[$name]:-}" ]; then
    echo "  $name  (by design: ${reason[$name]})"
  else
    echo "  $name  NOT A SKIP BY DESIGN"
    unexpected=$((unexpected + 1))
  fi
done
if [ "$unexpected" -gt 0 ]; then
  echo "run-tests: FAILED: $unexpected test(s) skipped that must run (see tests/skips-by-design.txt)" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
