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
    # True only for a text that is no calendar day; not for a day, NULL or the empty text.
    function notDay(v) {
      if (backend == "pg") return "YMD_NOT_DAY(" v ")"
      return v " <> '"'"''"'"' AND (substr(" v ", 1, 4) = '"'"'0000'"'"' OR strftime('"'"'%Y%m%d'"'"', substr(" v ", 1, 4) || " \
             "'"'"'-'"'"' || substr(" v ", 5, 2) || '"'"'-'"'"' || substr(" v ", 7, 2), '"'"'+0 days'"'"') IS NOT CAST(" v " AS TEXT))"
    }
    # One term of an OR: SQLite'"'"'s expression needs parentheses, the function call none.
    function term(e) { return backend == "pg" ? e : "(" e ")" }
    function refusal(table, column) {
      return "'"'"'날짜가 아닌 값은 저장할 수 없습니다 (" table "." column ").'"'"'"
    }
    BEGIN {
      print "-- Written by tools/gen-day-checks.sh from day_columns.txt: change the list and run it."
      print "--"
      print "-- Every day column refuses a text that is no calendar day (\"YYYYMMDD\"). The empty value,"
      print "-- NULL or the empty text (which the program reads as the same), is no business of the check:"
      print "-- it stays allowed where the column allows it. An update refuses only a value it changes, so"
      print "-- a row stored before keeps its other columns editable. The values stored before that are no"
      print "-- calendar day are listed in NON_DAY_VALUES (table, column, the row'"'"'s key columns) and left"
      print "-- unchanged."
      print ""
      print "CREATE TABLE NON_DAY_VALUES ("
      print "  TABLE_NAME  VARCHAR(30)  NOT NULL,"
      print "  COLUMN_NAME VARCHAR(30)  NOT NULL,"
      print "  ROW_KEY     VARCHAR(400)"
      print ");"
      if (backend == "sqlite") {
        print ""
        print "-- A text is a calendar day when SQLite'"'"'s own calendar, which carries a day past the month'"'"'s"
        print "-- end into the next month (\"+0 days\"), gives it back unchanged; the year 0000 is none. Only"
        print "-- SQLite'"'"'s own functions: an administrator'"'"'s sqlite3 can still write the tables. Each"
        print "-- trigger runs (WHEN) only for a row holding a non-day; its statements then find which."
      }
      if (backend == "pg") {
        print ""
        print "-- True for a text that is no calendar day \"YYYYMMDD\" (the year 0000 is none), false for a"
        print "-- day and the empty text, NULL for NULL. Plain SQL, so the server takes it into the trigger'"'"'s"
        print "-- expression instead of calling a function."
        print "CREATE OR REPLACE FUNCTION YMD_NOT_DAY(v TEXT) RETURNS BOOLEAN AS $$"
        print "  SELECT CASE"
        print "    WHEN v = '"'"''"'"' THEN FALSE"
        print "    WHEN v !~ '"'"'^[0-9]{8}$'"'"' OR substr(v, 1, 4) = '"'"'0000'"'"' OR substr(v, 5, 2) NOT BETWEEN '"'"'01'"'"' AND '"'"'12'"'"'"
        print "         OR substr(v, 7, 2) = '"'"'00'"'"' THEN TRUE"
        print "    ELSE substr(v, 7, 2)::INTEGER > extract(DAY FROM make_date(substr(v, 1, 4)::INTEGER, substr(v, 5, 2)::INTEGER, 1)"
        print "                                             + INTERVAL '"'"'1 month'"'"' - INTERVAL '"'"'1 day'"'"')"
        print "  END"
        print "$$ LANGUAGE sql IMMUTABLE PARALLEL SAFE;"
        print ""
        print "-- Each table'"'"'s trigger calls its function only for a row holding a non-day (WHEN), so a row"
        print "-- of days costs one expression per column. The function compares NEW with OLD, which is NULL"
        print "-- on an insert: the one test serves an insert (every value) and an update (a value it changes)."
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
      # The columns an update names, and whether a row holds a non-day in any of them: the
      # trigger runs its checks only then, so a row of days costs one expression per column.
      updated = cols[1]
      anyNotDay = term(notDay("NEW." cols[1]))
      for (i = 2; i <= nc; i++) {
        updated = updated ", " cols[i]
        anyNotDay = anyNotDay " OR " term(notDay("NEW." cols[i]))
      }
      key = ""
      for (i = 1; i <= nk; i++)
        key = key (i > 1 ? " || '"'"', " : "'"'"'") keys[i] "='"'"' || COALESCE(CAST(" keys[i] " AS VARCHAR(400)), '"'"''"'"')"
      print ""
      print "-- " table
      if (backend == "pg") {
        print "CREATE OR REPLACE FUNCTION " table "_DAY_CHECK() RETURNS TRIGGER AS $$"
        print "BEGIN"
        for (i = 1; i <= nc; i++) {
          print "  IF NEW." cols[i] " IS DISTINCT FROM OLD." cols[i] " AND " notDay("NEW." cols[i]) " THEN"
          print "    RAISE EXCEPTION " refusal(table, cols[i]) ";"
          print "  END IF;"
        }
        print "  RETURN NEW;"
        print "END"
        print "$$ LANGUAGE plpgsql;"
        print "CREATE TRIGGER " table "_DAY_CHECK BEFORE INSERT OR UPDATE OF " updated " ON " table
        print "  FOR EACH ROW WHEN (" anyNotDay ") EXECUTE FUNCTION " table "_DAY_CHECK();"
      } else {
        print "CREATE TRIGGER " table "_DAY_CHECK_INSERT BEFORE INSERT ON " table
        print "  WHEN " anyNotDay
        print "BEGIN"
        for (i = 1; i <= nc; i++)
          print "  SELECT RAISE(ABORT, " refusal(table, cols[i]) ") WHERE " notDay("NEW." cols[i]) ";"
        print "END;"
        print "CREATE TRIGGER " table "_DAY_CHECK_UPDATE BEFORE UPDATE OF " updated " ON " table
        print "  WHEN " anyNotDay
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
