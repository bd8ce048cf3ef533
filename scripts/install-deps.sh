#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the station and the tests need; installs only
# what is missing, so a prepared machine skips the package manager entirely.
set -euo pipefail
packages=(
  build-essential cmake ninja-build git pkg-config ccache
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools qt6-base-dev-tools
  libsqlite3-dev libpq-dev postgresql libcups2-dev cups
  libbenchmark-dev xvfb xauth poppler-utils
  clang libclang-rt-14-dev
  libzint-dev libzbar-dev fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" = 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
