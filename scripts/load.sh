#!/usr/bin/env bash
# The load test at plant size: 20 stations (kovra-host shifts with their own simulated scale
# and reader) weighing about a piece a second each for 10 minutes on one PostgreSQL server,
# then the checks of tests/reliability/tst_carga.cpp and the confirmation latency it prints.
#   scripts/load.sh [BUILD_DIR]
# KOVRA_LOAD_STATIONS, KOVRA_LOAD_SECONDS and KOVRA_LOAD_SAMPLE change the size; KOVRA_TEST_PG
# names a server to use, otherwise a private one is started (scripts/pg-test-server.sh) and
# stopped again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
test=$build/tests/reliability/tst_carga
[ -x "$test" ] || { echo "$test not built (cmake --build $build --target tst_carga)" >&2; exit 1; }

export KOVRA_LOAD_STATIONS=${KOVRA_LOAD_STATIONS:-20}
export KOVRA_LOAD_SECONDS=${KOVRA_LOAD_SECONDS:-600}
export KOVRA_LOAD_SAMPLE=${KOVRA_LOAD_SAMPLE:-10}
export KOVRA_TEST_BACKEND=postgresql
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Qt Test's own watchdog would end a long run after five minutes.
export QTEST_FUNCTION_TIMEOUT=$(( (KOVRA_LOAD_SECONDS * 6 + 600) * 1000 ))

if [ -z "${KOVRA_TEST_PG:-}" ]; then
  dir=$(mktemp -d /tmp/kovra-pg-load-XXXXXX)
  port=${KOVRA_LOAD_PG_PORT:-55439}
  trap '"$here/pg-test-server.sh" stop "$dir"; rm -rf "$dir"' EXIT
  KOVRA_TEST_PG=$("$here/pg-test-server.sh" start "$dir" "$port")
  export KOVRA_TEST_PG
fi

echo "load: $KOVRA_LOAD_STATIONS stations, $KOVRA_LOAD_SECONDS pieces each, server: $KOVRA_TEST_PG"
"$test" -maxwarnings 0
