#!/usr/bin/env bash
# Installs every Debian package the build, the game, the tests and the fuzz targets need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libpugixml-dev libsqlite3-dev sqlite3 libcli11-dev
  libhowardhinnant-date-dev libnotify-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin fonts-dosis fonts-league-spartan fonts-dejavu-core
  xvfb xauth imagemagick clang-format
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
