#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: a plain build and
# an AddressSanitizer + UndefinedBehaviorSanitizer build. Database suites run on SQLite files
# and on a private PostgreSQL server started here and stopped on exit.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

bash scripts/install-deps.sh

pgdir=$(mktemp -d /tmp/kovra-pg.XXXXXX)
port=${KOVRA_PG_PORT:-$((56000 + RANDOM % 2000))}
trap 'bash "$root/scripts/pg-test-server.sh" stop "$pgdir"; rm -rf "$pgdir"' EXIT
conninfo=$(bash scripts/pg-test-server.sh start "$pgdir" "$port")
echo "PostgreSQL test server: $conninfo"

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DKOVRA_TEST_PG_CONNINFO="$conninfo" "$@"
  cmake --build "$dir" --parallel "$jobs"
  (cd "$dir" && ctest --output-on-failure --timeout 600 --parallel "$jobs")
}

echo "== plain build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_SANITIZE=OFF
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DKOVRA_SANITIZE=ON -DKOVRA_BUILD_BENCHMARKS=OFF
echo "== fuzzing: each libFuzzer target 30 s on its seed corpus =="
bash scripts/fuzz.sh 30
