#!/usr/bin/env bash
# Lists every screen file that includes another screen's header and exits non-zero if there is
# one. A screen file is named after its program id (kgi150.cpp, kgi150_save.h). It may include
# its own program's headers and the shared folders' forms (shell/ base forms, payment/ dialogs,
# seasonticket/lookups/ popups and the other shared season-ticket folders); every other screen it
# reaches through the screen factory.
set -euo pipefail
cd "$(dirname "$0")/.."
id='[a-z][a-z0-9][a-z][0-9][0-9][0-9]'
shared='^(shell|payment|seasonticket/(common|posting|reception|money|lookups|entrypanel)|platform/[a-z]+)/'
found=0
while IFS= read -r file; do
  own=$(basename "$file" | grep -o "^$id" || true)
  [ -n "$own" ] || continue
  while IFS=: read -r line header; do
    other=$(basename "$header" | grep -o "^$id" || true)
    [ -n "$other" ] && [ "$other" != "$own" ] || continue
    [[ "$header" =~ $shared ]] && continue
    echo "$file:$line: includes $header"
    found=1
  done < <(grep -n '^#include "' "$file" | sed 's/^\([0-9]*\):#include "\([^"]*\)".*/\1:\2/')
done < <(git ls-files '*.h' '*.cpp' | grep -Ev '^(tests|bench|tools|platform)/')
exit "$found"
