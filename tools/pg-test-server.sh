#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL server on 127.0.0.1 for the tests.
#   pg-test-server.sh start DIR PORT   -> prints the ZELU_TEST_PG data source
#   pg-test-server.sh stop DIR
set -euo pipefail
cmd=$1; dir=$2; port=${3:-55432}
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
case "$cmd" in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_pg "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
    fi
    as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c max_connections=60 -c fsync=off" start >/dev/null
    as_pg "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -tAc \
      "SELECT 1 FROM pg_database WHERE datname='zelu_test'" | grep -q 1 ||
      as_pg "$bin/createdb" -h 127.0.0.1 -p "$port" -U postgres zelu_test
    # Created once here: tests running side by side would race to create it.
    as_pg "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -d zelu_test -qc \
      "CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public" >/dev/null
    # As zelu-schema sets a server: a failed statement's text (bound values included) and its
    # detail lines stay out of the server log.
    as_pg "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -d zelu_test -q \
      -c "ALTER DATABASE zelu_test SET log_min_error_statement = panic" \
      -c "ALTER DATABASE zelu_test SET log_error_verbosity = terse" >/dev/null
    echo "host=127.0.0.1 port=$port dbname=zelu_test"
    ;;
  stop)
    as_pg "$bin/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
    ;;
esac
