#!/usr/bin/env bash
# A whole 8-hour shift at one station, played as fast as the station takes it: kovra-host
# weighs 360 pieces an hour on SQLite with every category of the station log on, and the test
# of tests/reliability/tst_turno_longo.cpp checks that the log keeps its bound and that the
# station's memory stays within 120 MB and does not grow in the last hour, and prints the figures.
#   scripts/shift.sh [BUILD_DIR]
# KOVRA_SHIFT_HOURS, KOVRA_SHIFT_PIECES_PER_HOUR, KOVRA_SHIFT_MAX_RSS_MB,
# KOVRA_SHIFT_LAST_HOUR_MB, KOVRA_SHIFT_LOG_MAX_BYTES and KOVRA_SHIFT_LOG_FILES change it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
test=$build/tests/reliability/tst_turno_longo
[ -x "$test" ] || { echo "$test not built (cmake --build $build --target tst_turno_longo)" >&2; exit 1; }

export KOVRA_SHIFT_HOURS=${KOVRA_SHIFT_HOURS:-8}
export KOVRA_SHIFT_PIECES_PER_HOUR=${KOVRA_SHIFT_PIECES_PER_HOUR:-360}
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# Qt Test's own watchdog would end a long run after five minutes.
export QTEST_FUNCTION_TIMEOUT=$(( (KOVRA_SHIFT_HOURS * KOVRA_SHIFT_PIECES_PER_HOUR * 5 + 600) * 1000 ))

echo "shift: $KOVRA_SHIFT_HOURS hours of $KOVRA_SHIFT_PIECES_PER_HOUR pieces"
"$test" -maxwarnings 0
