#!/usr/bin/env bash
# Checks the throw-away PostgreSQL server's log after the test suite: a failed statement's
# text and detail lines (which carry bound values) and any name, telephone number,
# identification number or birth date from the tests' data must not be there.
#   check-pg-log.sh LOGFILE
set -euo pipefail
log=${1:?usage: check-pg-log.sh LOGFILE}
[ -f "$log" ] || { echo "check-pg-log: no server log at $log" >&2; exit 1; }
export LC_ALL=C.UTF-8
patterns=(
  'STATEMENT:|DETAIL:|CONTEXT:|QUERY:|EXECUTE '     # statement text, row detail
  '[\x{AC00}-\x{D7A3}]'                             # Hangul: names, addresses
  '01[016789]-?[0-9]{3,4}-?[0-9]{4}'                # mobile telephone numbers
  # identification numbers, birth date + sex digit, standing alone (not inside a hex name such
  # as the tests' random schema names)
  '(?<![0-9A-Za-z])[0-9]{6}-?[1-4]([0-9]{6})?(?![0-9A-Za-z])'
)
# The program's own messages are no finding: the date functions' refusal naming a text that is
# no calendar day, every fixed message the schema raises (no value in it), and the failures the
# tests inject in the clerk's language.
root=$(cd "$(dirname "$0")/.." && pwd)
own='ERROR:  날짜 형식과 맞지 않습니다: [0-9A-Za-z]{0,16}$'
while IFS= read -r msg; do
  own+="|ERROR:  \\Q${msg}\\E$"
done < <(grep -rhoP "RAISE EXCEPTION\s+'\K[^'%]+(?=')" "$root/db/schema" | sort -u
         printf '%s\n' '주입한 실패' '거부된 줄')
found=0
for p in "${patterns[@]}"; do
  if grep -aPvn -- "$own" "$log" | grep -aP -m 5 -- "$p"; then found=1; fi
done
if [ "$found" -ne 0 ]; then
  echo "check-pg-log: the server log holds statement text or personal data (lines above)" >&2
  exit 1
fi
echo "check-pg-log: $(wc -l <"$log") log lines, no statement text or personal data"
