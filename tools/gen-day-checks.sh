#!/usr/bin/env bash
# Writes the schema's day checks from the one list of day columns (db/schema/day_columns.txt):
# db/schema/140_day_checks.sqlite.sql and db/schema/140_day_checks.pg.sql.
#   gen-day-checks.sh           writes both scripts
#   gen-day-checks.sh --check   only compares them with what the list gives (exit 1 when not)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list="$root/db/schema/day_columns.txt"
export LC_ALL=C.UTF-8

# opening BACKEND: what the script of one backend ("sqlite" or "pg") holds before the tables.
opening() {
  cat <<'EOF'
-- Written by tools/gen-day-checks.sh from day_columns.txt: change the list and run it.
--
-- Every day column refuses a text that is no calendar day ("YYYYMMDD"). The empty value,
-- NULL or the empty text (which the program reads as the same), is no business of the check:
-- it stays allowed where the column allows it. An update refuses only a value it changes, so
-- a row stored before keeps its other columns editable. The values stored before that are no
-- calendar day are listed in NON_DAY_VALUES (table, column, the row's key columns) and left
-- unchanged.

CREATE TABLE NON_DAY_VALUES (
  TABLE_NAME  VARCHAR(30)  NOT NULL,
  COLUMN_NAME VARCHAR(30)  NOT NULL,
  ROW_KEY     VARCHAR(400)
);
EOF
  if [ "$1" = pg ]; then
    cat <<'EOF'

-- True for a text that is no calendar day "YYYYMMDD" (the year 0000 is none), false for a day
-- and the empty text, NULL for NULL. Plain SQL, which the server takes into the expression that
-- calls it.
CREATE OR REPLACE FUNCTION YMD_NOT_DAY(v TEXT) RETURNS BOOLEAN AS $$
  SELECT CASE
    WHEN v = '' THEN FALSE
    WHEN length(v) <> 8 OR translate(v, '0123456789', '') <> '' THEN TRUE
    ELSE CAST(substr(v, 1, 4) AS INTEGER) = 0
      OR CAST(substr(v, 5, 2) AS INTEGER) NOT BETWEEN 1 AND 12
      OR CAST(substr(v, 7, 2) AS INTEGER) NOT BETWEEN 1 AND
         CASE WHEN CAST(substr(v, 5, 2) AS INTEGER) IN (4, 6, 9, 11) THEN 30
              WHEN CAST(substr(v, 5, 2) AS INTEGER) <> 2 THEN 31
              WHEN CAST(substr(v, 1, 4) AS INTEGER) % 4 = 0 AND (CAST(substr(v, 1, 4) AS INTEGER) % 100 <> 0
                   OR CAST(substr(v, 1, 4) AS INTEGER) % 400 = 0) THEN 29
              ELSE 28 END
  END
$$ LANGUAGE sql IMMUTABLE PARALLEL SAFE;

-- Per table a function that raises the refusal of the first day column holding a non-day it
-- was given (compared with OLD, which is NULL on an insert), called by two triggers only for a
-- row that holds one (WHEN): an insert's, looking at every day column, and an update's, at the
-- values it changes. A row of days costs the expression, not a call.
EOF
  else
    cat <<'EOF'

-- A text is a calendar day when SQLite's own calendar, which carries a day past the month's
-- end into the next month ("+0 days"), gives it back unchanged; the year 0000 is none. Only
-- SQLite's own functions: an administrator's sqlite3 can still write the tables.
EOF
  fi
}

# tables BACKEND: per table of the list, its triggers and the listing of its stored non-days.
tables() {
  awk -v backend="$1" -v q="'" '
    # True only for a text that is no calendar day; not for a day, NULL or the empty text.
    function notDay(v) {
      if (backend == "pg") return "YMD_NOT_DAY(" v ")"
      return v " <> " q q " AND (substr(" v ", 1, 4) = " q "0000" q " OR strftime(" q "%Y%m%d" q ", substr(" v ", 1, 4) || " \
             q "-" q " || substr(" v ", 5, 2) || " q "-" q " || substr(" v ", 7, 2), " q "+0 days" q ") IS NOT CAST(" v " AS TEXT))"
    }
    function changed(c) { return "NEW." c (backend == "pg" ? " IS DISTINCT FROM " : " IS NOT ") "OLD." c }
    function refusal(table, column) { return q "날짜가 아닌 값은 저장할 수 없습니다 (" table "." column ")." q }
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
        key = key (i > 1 ? " || " q ", " : q) keys[i] "=" q " || COALESCE(CAST(" keys[i] " AS VARCHAR(400)), " q q ")"
      print ""
      print "-- " table
      if (backend == "pg") {
        inserted = notDay("NEW." cols[1])
        updating = "(" changed(cols[1]) " AND " notDay("NEW." cols[1]) ")"
        for (i = 2; i <= nc; i++) {
          inserted = inserted " OR " notDay("NEW." cols[i])
          updating = updating " OR (" changed(cols[i]) " AND " notDay("NEW." cols[i]) ")"
        }
        print "CREATE OR REPLACE FUNCTION " table "_DAY_CHECK() RETURNS TRIGGER AS $$"
        print "BEGIN"
        for (i = 1; i <= nc; i++) {
          print "  IF " changed(cols[i]) " AND " notDay("NEW." cols[i]) " THEN"
          print "    RAISE EXCEPTION " refusal(table, cols[i]) ";"
          print "  END IF;"
        }
        print "  RETURN NEW;"
        print "END"
        print "$$ LANGUAGE plpgsql;"
        print "CREATE TRIGGER " table "_DAY_CHECK_INSERT BEFORE INSERT ON " table
        print "  FOR EACH ROW WHEN (" inserted ")"
        print "  EXECUTE FUNCTION " table "_DAY_CHECK();"
        print "CREATE TRIGGER " table "_DAY_CHECK_UPDATE BEFORE UPDATE OF " updated " ON " table
        print "  FOR EACH ROW WHEN (" updating ")"
        print "  EXECUTE FUNCTION " table "_DAY_CHECK();"
      } else {
        print "CREATE TRIGGER " table "_DAY_CHECK_INSERT BEFORE INSERT ON " table
        print "BEGIN"
        for (i = 1; i <= nc; i++)
          print "  SELECT RAISE(ABORT, " refusal(table, cols[i]) ") WHERE " notDay("NEW." cols[i]) ";"
        print "END;"
        print "CREATE TRIGGER " table "_DAY_CHECK_UPDATE BEFORE UPDATE OF " updated " ON " table
        print "BEGIN"
        for (i = 1; i <= nc; i++)
          print "  SELECT RAISE(ABORT, " refusal(table, cols[i]) ") WHERE " changed(cols[i]) " AND " notDay("NEW." cols[i]) ";"
        print "END;"
      }
      for (i = 1; i <= nc; i++) {
        print "INSERT INTO NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY)"
        print "  SELECT " q table q ", " q cols[i] q ", " key " FROM " table " WHERE " notDay(cols[i]) ";"
      }
    }
  ' "$list"
}

closing() {
  cat <<'EOF'

-- The schema tool says how many values it listed.
{{NOTICE}} SELECT N || ' stored values of day columns are no calendar day. They are left unchanged and ' ||
  'listed in the table NON_DAY_VALUES (TABLE_NAME, COLUMN_NAME, ROW_KEY): correct each row.' AS NOTICE
  FROM (SELECT COUNT(*) AS N FROM NON_DAY_VALUES) C WHERE N > 0;
EOF
}

status=0
for backend in sqlite pg; do
  out="$root/db/schema/140_day_checks.$backend.sql"
  text=$(opening "$backend"; tables "$backend"; closing)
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
