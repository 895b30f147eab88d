#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL server on 127.0.0.1 for the tests.
#   pg-test-server.sh start DIR PORT   -> prints the ZELU_TEST_PG data source
#   pg-test-server.sh stop DIR
# ZELU_PG_OPTIONS adds server options (e.g. "-c log_min_duration_statement=0"), to check that
# the database's own settings keep personal values out of a loudly logging server's log.
# ZELU_PG_BIN names the folder of the server programs (default: the newest under
# /usr/lib/postgresql). A start that fails says why on stderr and exits 1 when the server did
# not start (a port already taken), 2 when it cannot be set up at all.
set -euo pipefail
cmd=$1; dir=$2; port=${3:-55432}
bin=${ZELU_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)}
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
fail() { echo "pg-test-server: $*" >&2; exit 1; }
broken() { echo "pg-test-server: $*" >&2; exit 2; }
case "$cmd" in
  start)
    [ -x "$bin/initdb" ] && [ -x "$bin/pg_ctl" ] ||
      broken "no PostgreSQL server programs (initdb, pg_ctl) in '${bin:-/usr/lib/postgresql/*/bin}'"
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_pg "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
        broken "initdb failed: $(tail -n 3 "$dir/initdb.log")"
    fi
    # Every test builds its schema in one transaction, and a suite runs one test per core at once:
    # the shared lock table (max_locks_per_transaction × connections) holds them all.
    as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c max_connections=60 -c max_locks_per_transaction=512 -c fsync=off ${ZELU_PG_OPTIONS:-}" start >/dev/null 2>&1 ||
      fail "the server did not start on port $port: $(grep -m 3 'could not\|FATAL' "$dir/server.log" 2>/dev/null | sed 's/^.*UTC \[[0-9]*\] //' | paste -sd';' -)"
    as_pg "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -tAc \
      "SELECT 1 FROM pg_database WHERE datname='zelu_test'" | grep -q 1 ||
      as_pg "$bin/createdb" -h 127.0.0.1 -p "$port" -U postgres zelu_test ||
      fail "could not create the test database on port $port"
    # Created once here: tests running side by side would race to create it.
    as_pg "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -d zelu_test -qc \
      "CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public" >/dev/null ||
      fail "could not create the pgcrypto extension"
    # As zelu-schema sets a server: no statement's text (bound values included), detail lines,
    # parameters or plans reach the server log, whatever the server's own logging settings.
    pins=(log_min_error_statement=panic log_error_verbosity=terse log_statement=none
          log_min_duration_statement=-1 log_min_duration_sample=-1 log_transaction_sample_rate=0
          log_parameter_max_length=0 log_parameter_max_length_on_error=0 auto_explain.log_min_duration=-1)
    sets=()
    for pin in "${pins[@]}"; do sets+=(-c "ALTER DATABASE zelu_test SET ${pin%%=*} = ${pin#*=}"); done
    as_pg "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -d zelu_test -q "${sets[@]}" >/dev/null ||
      fail "could not keep statement texts out of the server log"
    echo "host=127.0.0.1 port=$port dbname=zelu_test"
    ;;
  stop)
    [ -n "$bin" ] && as_pg "$bin/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
    ;;
esac
