#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite (SQLite and PostgreSQL).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
build=${ZELU_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
pgdir=$(mktemp -d /tmp/zelu-pg.XXXXXX)
trap 'bash "$root/tools/pg-test-server.sh" stop "$pgdir"; rm -rf "$pgdir"' EXIT
port=$((50000 + RANDOM % 10000))
export ZELU_TEST_PG=$(bash "$root/tools/pg-test-server.sh" start "$pgdir" "$port")
export ZELU_TEST_PG_USER=postgres
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
