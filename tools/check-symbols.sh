#!/usr/bin/env bash
# Lists every external function or variable that two static libraries of the build define (or
# two objects of one library) and exits non-zero if there is one. The linker keeps the first
# definition it meets and drops the other without a word, so a screen folder whose registration
# function shares another folder's name would silently be lost from the program.
# Usage: check-symbols.sh BUILD_FOLDER
set -euo pipefail
build=${1:?usage: check-symbols.sh BUILD_FOLDER}
# The libraries the build defines now (a library of a folder that has since moved may still lie
# in the build folder).
mapfile -t libs < <(grep -o '[^ :$]*libzelu_[a-z0-9_]*\.a' "$build/build.ninja" | sort -u |
                    while read -r lib; do [ -f "$build/$lib" ] && echo "$build/$lib"; done)
if [ ${#libs[@]} -eq 0 ]; then
  echo "check-symbols: FAILED: no libzelu_*.a under $build" >&2
  exit 2
fi
# Strong definitions only (text, data, bss, read-only data): weak and inline ones (W, V, u)
# may stand in many objects by design.
report=$(for lib in "${libs[@]}"; do
  name=$(basename "$lib" .a)
  nm -A --defined-only --extern-only --format=posix "$lib" |
    awk -v lib="${name#lib}" '$(NF-2) ~ /^[TDBR]$/ {
      obj = $1; sub(/^.*\[/, "", obj); sub(/\]:$/, "", obj)
      print $(NF-3) "\t" lib "/" obj }'
done | sort -u | awk -F '\t' '
  { n[$1]++; where[$1] = where[$1] " " $2 }
  END { for (s in n) if (n[s] > 1) print s "\t" where[s] }')
if [ -z "$report" ]; then
  echo "check-symbols: no external name is defined twice in ${#libs[@]} libraries"
  exit 0
fi
while IFS=$'\t' read -r sym where; do
  echo "defined twice: $(c++filt "$sym") in$where"
done <<<"$report"
exit 1
