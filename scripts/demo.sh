#!/usr/bin/env bash
# Installs what is missing, builds, and starts the station on the embedded demo database
# (SQLite files in ~/.kovra/demo, created on first use). Extra arguments go to kovra-host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target kovra-host pesagem_gancheira
data=${KOVRA_DEMO_DIR:-$HOME/.kovra/demo}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the station on a virtual X server (xvfb-run)."
  exec xvfb-run -a build/host/kovra-host --data "$data" "$@"
fi
exec build/host/kovra-host --data "$data" "$@"
