#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need, and nothing else.
# Safe to run again.
set -euo pipefail
PKGS=(
  # build
  build-essential cmake ninja-build ccache pkg-config mold
  qt6-base-dev qt6-base-dev-tools libxcb1-dev libqt6sql6-sqlite libqt6sql6-psql qt6-serialport-dev libgl-dev
  libsqlite3-dev sqlite3 libssl-dev
  # workbooks: written with libxlsxwriter, read with libfreexl (.xls) and QuaZip (.xlsx)
  libxlsxwriter-dev libfreexl-dev libquazip1-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
  # what the tests run: the throw-away PostgreSQL server, pdftotext for the PDF checks, and
  # the fonts the print forms map to (a test asserts DejaVu Sans Mono by name)
  postgresql poppler-utils fonts-dejavu-core fonts-nanum fonts-nanum-coding
  # the demo without a display, and the start-up test under a window manager: a 1024x768
  # desktop with a window manager and its task bar, and the X tools that read its windows
  xvfb xauth icewm x11-utils
  # the fuzz targets
  clang libclang-rt-14-dev
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
