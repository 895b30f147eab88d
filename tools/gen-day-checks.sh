#!/usr/bin/env bash
# Writes the schema's day checks from the one list of day columns (db/schema/day_columns.txt):
# db/schema/140_day_checks.sqlite.sql and db/schema/140_day_checks.pg.sql.
#   gen-day-checks.sh           writes both scripts
#   gen-day-checks.sh --check   only compares them with what the list gives (exit 1 when not)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list="$root/db/schema/day_columns.txt"
export LC_ALL=C.UTF-8

# generate BACKEND: the script of one backend ("sqlite" or "pg") on stdout.
generate() {
  awk -v backend="$1" '
    function notDay(v) {
      if (backend == "pg") return "YMD_IS_DAY(" v ") IS FALSE"
      return v " IS NOT NULL AND (substr(" v ", 1, 4) = '"'"'0000'"'"' OR strftime('"'"'%Y%m%d'"'"', substr(" v ", 1, 4) || " \
             "'"'"'-'"'"' || substr(" v ", 5, 2) || '"'"'-'"'"' || substr(" v ", 7, 2), '"'"'+0 days'"'"') IS NOT CAST(" v " AS TEXT))"
    }
    function refusal(table, column) {
      return "'"'"'날짜가 아닌 값은 저장할 수 없습니다 (" table "." column ").'"'"'"
    }
    BEGIN {
      print "-- Written by tools/gen-day-checks.sh from day_columns.txt: change the list and run it."
      print "--"
      print "-- Every day column refuses a text that is no calendar day (\"YYYYMMDD\"); NULL stays allowed"
      print "-- where the column allows it. An update refuses only a value it changes, so a row stored"
      print "-- before keeps its other columns editable. The values stored before that are no calendar"
      print "-- day are listed in NON_DAY_VALUES (table, column, the row'"'"'s key columns) and left unchanged."
      print ""
      print "CREATE TABLE NON_DAY_VALUES ("
      print "  TABLE_NAME  VARCHAR(30)  NOT NULL,"
      print "  COLUMN_NAME VARCHAR(30)  NOT NULL,"
      print "  ROW_KEY     VARCHAR(400)"
      print ");"
      if (backend == "sqlite") {
        print ""
        print "-- A text is a calendar day when SQLite'"'"'s own calendar, which carries a day past the month'"'"'s"
        print "-- end into the next month (\"+0 days\"), gives it back unchanged; the year 0000 is none."
      }
      if (backend == "pg") {
        print ""
        print "-- True for a calendar day \"YYYYMMDD\", false for any other text, NULL for NULL."
        print "CREATE OR REPLACE FUNCTION YMD_IS_DAY(v TEXT) RETURNS BOOLEAN AS $$"
        print "DECLARE"
        print "  y INTEGER;"
        print "  m INTEGER;"
        print "  d INTEGER;"
        print "BEGIN"
        print "  IF v !~ '"'"'^[0-9]{8}$'"'"' THEN"
        print "    RETURN FALSE;"
        print "  END IF;"
        print "  y := substr(v, 1, 4)::INTEGER;"
        print "  m := substr(v, 5, 2)::INTEGER;"
        print "  d := substr(v, 7, 2)::INTEGER;"
        print "  IF y < 1 OR m < 1 OR m > 12 OR d < 1 THEN"
        print "    RETURN FALSE;"
        print "  END IF;"
        print "  RETURN d <= extract(DAY FROM make_date(y, m, 1) + INTERVAL '"'"'1 month'"'"' - INTERVAL '"'"'1 day'"'"');"
        print "END"
        print "$$ LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE;"
      }
    }
    /^[[:space:]]*(#|$)/ { next }
    {
      line = $0
      if (!match(line, /\([^)]*\)/)) { print "day_columns.txt: no key columns: " line > "/dev/stderr"; exit 2 }
      table = substr(line, 1, RSTART - 1); gsub(/[[:space:]]/, "", table)
      nk = split(substr(line, RSTART + 1, RLENGTH - 2), keys, " ")
      nc = split(substr(line, RSTART + RLENGTH), cols, " ")
      if (table == "" || nk == 0 || nc == 0) { print "day_columns.txt: incomplete line: " line > "/dev/stderr"; exit 2 }
      updated = cols[1]
      for (i = 2; i <= nc; i++) updated = updated ", " cols[i]
      key = ""
      for (i = 1; i <= nk; i++)
        key = key (i > 1 ? " || '"'"', " : "'"'"'") keys[i] "='"'"' || COALESCE(CAST(" keys[i] " AS VARCHAR(400)), '"'"''"'"')"
      print ""
      print "-- " table
      if (backend == "pg") {
        print "CREATE OR REPLACE FUNCTION " table "_DAY_CHECK() RETURNS TRIGGER AS $$"
        print "BEGIN"
        for (i = 1; i <= nc; i++) {
          print "  IF " notDay("NEW." cols[i]) " AND (TG_OP = '"'"'INSERT'"'"' OR NEW." cols[i] " IS DISTINCT FROM OLD." cols[i] ") THEN"
          print "    RAISE EXCEPTION " refusal(table, cols[i]) ";"
          print "  END IF;"
        }
        print "  RETURN NEW;"
        print "END"
        print "$$ LANGUAGE plpgsql;"
        print "CREATE TRIGGER " table "_DAY_CHECK BEFORE INSERT OR UPDATE OF " updated " ON " table
        print "  FOR EACH ROW EXECUTE PROCEDURE " table "_DAY_CHECK();"
      } else {
        print "CREATE TRIGGER " table "_DAY_CHECK_INSERT BEFORE INSERT ON " table
        print "BEGIN"
        for (i = 1; i <= nc; i++)
          print "  SELECT RAISE(ABORT, " refusal(table, cols[i]) ") WHERE " notDay("NEW." cols[i]) ";"
        print "END;"
        print "CREATE TRIGGER " table "_DAY_CHECK_UPDATE BEFORE UPDATE OF " updated " ON " table
        print "BEGIN"
        for (i = 1; i <= nc; i++)
          print "  SELECT RAISE(ABORT, " refusal(table, cols[i]) ") WHERE NEW." cols[i] " IS NOT OLD." cols[i] " AND " notDay("NEW." cols[i]) ";"
        print "END;"
      }
      for (i = 1; i <= nc; i++) {
        print "INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)"
        print "  SELECT '"'"'" table "'"'"', '"'"'" cols[i] "'"'"', " key " FROM " table " WHERE " notDay(cols[i]) ";"
      }
    }
    END {
      print ""
      print "-- The schema tool says how many values it listed."
      print "{{NOTICE}} SELECT N || '"'"' stored values of day columns are no calendar day. They are left unchanged and '"'"' ||"
      print "  '"'"'listed in the table NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY): correct each row.'"'"' AS NOTICE"
      print "  FROM (SELECT COUNT(*) AS N FROM NON_DAY_VALUES) C WHERE N > 0;"
    }
  ' "$list"
}

status=0
for backend in sqlite pg; do
  out="$root/db/schema/140_day_checks.$backend.sql"
  text=$(generate "$backend")
  if [ "${1:-}" = "--check" ]; then
    if [ "$text" != "$(cat "$out" 2>/dev/null)" ]; then
      echo "gen-day-checks: $out does not follow day_columns.txt; run tools/gen-day-checks.sh" >&2
      status=1
    fi
  else
    printf '%s\n' "$text" >"$out"
  fi
done
exit "$status"
