#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client against the embedded demo
# database (created on first start) as the demo
# employee ZELU_DEMO_EMP. Without a display it runs under Xvfb on a 1024x768 desktop with a
# window manager (title bar and task bar), opens one screen with demo data (ZELU_DEMO_PROGRAM,
# default the new-registration screen KGI150, with the search conditions ZELU_DEMO_SEARCH,
# "field=text" joined by ";", typed in and searched), saves a screenshot of the desktop to
# demo-screenshot.png, prints the messages the run showed and ends after a few seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
build=${ZELU_BUILD_DIR:-$root/build}
echo "== Configuring the build in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Building the client and the demo's tools on $(nproc) cores (a first build takes" \
  "about 7 minutes on 8 cores; a rebuild after an edit, seconds)"
cmake --build "$build" --target ZELU_K zelu-cardsim zelu-reportstub zelu-schema zelu-gatedemo
echo "== Starting the demo"
bin="$build/bin"
mkdir -p "$bin/data"
# Today's BC card deposit file (CP949 text) where the deposit import looks for it by default.
mkdir -p "$bin/data/KICC/ZELUCONV"
cp "$root/tools/demo/bc-deposit.txt" "$bin/data/KICC/ZELUCONV/BC$(date +%y%m%d).xls"
# Card printing: the card work folders with our own card pictures, and, in a new demo
# database, tickets of the season in progress (today minus 180 days) with photos. The cards
# printed go to data/cardspool/ (ZELU_K.ini section [CARDPRINTER]).
mkdir -p "$bin/data/젤루" "$bin/data/젤루인사시즌권"
cp -n "$root"/tools/demo/cards/*.PNG "$bin/data/젤루/"
cp -n "$root/tools/demo/cards/통합권.PNG" "$root/tools/demo/cards/통합권_회.PNG" "$bin/data/젤루인사시즌권/"
# The demo staff tickets of print kind 10 ("시즌권") use the same pictures.
cp -n "$root/tools/demo/cards/통합권.PNG" "$bin/data/젤루인사시즌권/시즌권.PNG"
cp -n "$root/tools/demo/cards/통합권_회.PNG" "$bin/data/젤루인사시즌권/시즌권_회.PNG"
fresh=no
[ -f "$bin/data/demo.db" ] || fresh=yes
# Creates the demo database, or brings an existing one up to the program's schema and demo data.
[ "$fresh" = yes ] && echo "== Making the demo database (a month of office data, its days closed)"
"$bin/zelu-schema" --demo --key-file "$bin/data/personal.key" "$bin/data/demo.db" >/dev/null
if [ "$fresh" = yes ]; then
  season=$(date -d '-180 days' +%Y)
  tickets=$(mktemp)
  sed "s/{{SEASON}}/$season/g; s/{{YY}}/${season:2:2}/g" "$root/tools/demo/cards/tickets.sql" >"$tickets"
  "$bin/zelu-schema" --key-file "$bin/data/personal.key" --run "$tickets" "$bin/data/demo.db" >/dev/null
  rm -f "$tickets"
  # Gate traffic of the last 30 days for these cards and the demo's members: daily use rows
  # and link passes in the gate files beside the database, passes in the gate database
  # (ZELU_K.ini [GATEDB], by default data/gatedb.db).
  "$bin/zelu-gatedemo" --days 30 --season-cards 60 --gatelog "$bin/data/gatedb.db" "$bin/data/demo.db" >/dev/null
fi
# The card networks: the simulator on the ports the card unit uses by default (ZELU_K.ini
# section [CARD] points it elsewhere). The demo goes on without it when a port is taken.
"$bin/zelu-cardsim" --nice-port 7709 --ksnet-port 9563 --kscat-port 27016 --relay-port 3601 >/dev/null &
cardsim=$!
# The report server: the stub on port 8080 of the default report host (ZELU_K.ini section
# [REPORT] points the viewer elsewhere); it appends each request to data/reports.log.
"$bin/zelu-reportstub" --port 8080 --record "$bin/data/reports.log" >/dev/null &
reportstub=$!
trap 'kill $cardsim $reportstub 2>/dev/null || true' EXIT
export ZELU_DEMO=1
# The daily closing's approvers and the employee exempt from the request rule: demo employees.
if ! grep -qs CLOSE_APPROVER_EMP_NO "$bin/ZELU_K.ini"; then
  printf '\n[CONFIG]\nCLOSE_APPROVER_EMP_NO=DEMO03\nCLOSE_EXEMPT_EMP_NO=DEMO04\n' >> "$bin/ZELU_K.ini"
fi
# The launcher's four arguments: data source, database user, employee number, user name. The
# employee is ZELU_DEMO_EMP, by default DEMO02, whose menu holds every screen (DEMO01's lacks
# the closing).
emp="${ZELU_DEMO_EMP:-DEMO02}"
case "$emp" in
  ''|*[!A-Za-z0-9]*) echo "ZELU_DEMO_EMP: an employee number of letters and digits" >&2; exit 1 ;;
esac
name=$(sqlite3 "$bin/data/demo.db" "SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = '$emp'")
if [ -z "$name" ]; then echo "ZELU_DEMO_EMP: no employee $emp in the demo database" >&2; exit 1; fi
args=("$bin/data/demo.db" "ZELU" "$emp" "$name")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="${ZELU_SCREENSHOT:-$root/demo-screenshot.png}"
  export ZELU_SCREENSHOT="$shot" ZELU_EXIT_AFTER_MS="${ZELU_EXIT_AFTER_MS:-8000}"
  export ZELU_MESSAGE_LOG="${ZELU_MESSAGE_LOG:-$bin/data/messages.log}"
  export ZELU_DEMO_PROGRAM="${ZELU_DEMO_PROGRAM-KGI150}"
  # The default search of a screen: the reception of 김시즌 on the registration screen; on the
  # office lists whose to-date starts empty, the period typed in (this month up to today). The
  # receivables status sets a period's charges against every settlement of the member, whatever
  # its day, so its period starts with the demo's first charge: no receivable shows negative.
  month=$(date +%Y%m01) today=$(date +%Y%m%d)
  first_charge=$(sqlite3 "$bin/data/demo.db" "SELECT MIN(SALE_DATE) FROM KB020MS")
  case "$ZELU_DEMO_PROGRAM" in
    KGI150) search="edt_AppName=김시즌" ;;
    KCS010) search="medDateFrom=$month;medDateTo=$today" ;;
    KBS010) search="med_sale_date_from=${first_charge:-$month};med_sale_date_to=$today" ;;
    *) search="" ;;
  esac
  export ZELU_DEMO_SEARCH="${ZELU_DEMO_SEARCH-$search}"
  # The messages of this run: those after the log's present end.
  seen=$(stat -c %s "$ZELU_MESSAGE_LOG" 2>/dev/null || echo 0)
  out=$(mktemp)
  # The clerks' desktop: 1024x768, a window manager with its title bars and task bar, its
  # captions in a font with Hangul.
  ICEWM_PRIVCFG=$(mktemp -d)
  export ICEWM_PRIVCFG
  printf '%s\n' 'TitleFontNameXft="NanumGothic:bold:size=10"' 'NormalTaskBarFontNameXft="NanumGothic:size=10"' \
    'ActiveTaskBarFontNameXft="NanumGothic:bold:size=10"' >"$ICEWM_PRIVCFG/preferences"
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c 'icewm >/dev/null 2>&1 & wm=$!; sleep 1; "$@"; kill $wm 2>/dev/null || true' \
    demo "$bin/ZELU_K" "${args[@]}" | tee "$out"
  echo "The client ran under Xvfb at 1024x768; the desktop with its main window is in $shot"
  messages=$(tail -c +"$((seen + 1))" "$ZELU_MESSAGE_LOG" 2>/dev/null | cut -d'|' -f2- || true)
  if [ -n "$messages" ]; then
    echo "Messages shown (written to $ZELU_MESSAGE_LOG, not on the picture):"
    printf '%s\n' "$messages" | sed 's/\r/ /g; s/^/  /'
  fi
  field=$(sed -n 's/^search stopped at //p' "$out" | head -1)
  if [ -n "$field" ]; then
    # The example is the last week of closed days (the demo closes every day up to yesterday):
    # the closed-day reports show nothing for a day not yet closed.
    last_closed=$(sqlite3 "$bin/data/demo.db" "SELECT MAX(SALE_DATE) FROM KE010MS WHERE CLOSE_YN = 'Y'")
    last_closed=${last_closed:-$(date -d yesterday +%Y%m%d)}
    example="$field=$last_closed"
    from_field=$(sed 's/To$/From/; s/_to$/_from/' <<<"$field")
    if [ "$from_field" != "$field" ]; then
      example="$from_field=$(date -d "$last_closed -6 days" +%Y%m%d);$example"
    fi
    echo "The first search of $ZELU_DEMO_PROGRAM stopped at the condition $field, which starts empty."
    echo "Fill it and run again, e.g.: ZELU_DEMO_PROGRAM=$ZELU_DEMO_PROGRAM ZELU_DEMO_SEARCH='$example' bash tools/run-demo.sh"
  fi
  rm -rf "$out" "$ICEWM_PRIVCFG"
else
  "$bin/ZELU_K" "${args[@]}"
fi
