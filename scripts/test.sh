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

# Compiler output is cached between runs on the same machine (a clean clone at any path hits
# the cache: paths are taken relative to the clone, and the cached objects' debug information
# may name another clone's folder). A first run on a fresh machine compiles everything.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  # The resource compiler writes each file's modification time into its output, and a clone's
  # files are as new as the clone: one fixed time keeps the embedded fonts and translations
  # (megabytes of generated code) the same from clone to clone.
  export QT_RCC_SOURCE_DATE_OVERRIDE=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DKOVRA_TEST_PG_CONNINFO="$conninfo" "${launcher[@]}" "$@"
  cmake --build "$dir" --parallel "$jobs"
  (cd "$dir" && ctest --output-on-failure --timeout 600 --parallel "$jobs")
}

echo "== plain build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_SANITIZE=OFF
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DKOVRA_SANITIZE=ON -DKOVRA_BUILD_BENCHMARKS=OFF
echo "== fuzzing: each libFuzzer target 30 s on its seed corpus =="
bash scripts/fuzz.sh 30
