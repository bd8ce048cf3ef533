#!/usr/bin/env bash
# Every benchmark of the station, on SQLite files and on PostgreSQL in one run, printed as one
# table against its budget (median, p90, budget, pass/miss). Figures only: nothing here fails a
# build, and the default ctest run never starts it (`ctest -C bench -L bench` does).
#   scripts/bench.sh [BUILD_DIR]
# BUILD_DIR (default build-bench beside the sources) is configured with the benchmarks when it
# has no cache yet, else used as it is. KOVRA_TEST_PG names a PostgreSQL server to use; without
# it the build's KOVRA_TEST_PG_CONNINFO, and without that a private server is started
# (scripts/pg-test-server.sh) and stopped again. KOVRA_BENCH_FILTER limits the rows run
# (a regular expression over the benchmark programs' names, e.g. "database|rotinabalanca");
# KOVRA_BENCH_NO_BUILD=1 runs the programs as they are built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)
build=${1:-$src/build-bench}
filter=${KOVRA_BENCH_FILTER:-.}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVRA_BUILD_BENCHMARKS=ON \
    ${KOVRA_TEST_PG:+"-DKOVRA_TEST_PG_CONNINFO=$KOVRA_TEST_PG"} >/dev/null
fi
[ -n "${KOVRA_BENCH_NO_BUILD:-}" ] ||
  cmake --build "$build" --target bench_rotinabalanca bench_leiturabalanca bench_database bench_dbsync \
    bench_confirma bench_quarteio bench_zplrender

if [ -z "${KOVRA_TEST_PG:-}" ]; then
  KOVRA_TEST_PG=$(sed -n 's/^KOVRA_TEST_PG_CONNINFO:[A-Z]*=//p' "$build/CMakeCache.txt")
fi
if [ -z "${KOVRA_TEST_PG:-}" ]; then
  pgdir=$(mktemp -d /tmp/kovra-pg-bench-XXXXXX)
  trap '"$here/pg-test-server.sh" stop "$pgdir"; rm -rf "$pgdir"' EXIT
  KOVRA_TEST_PG=$("$here/pg-test-server.sh" start "$pgdir" "${KOVRA_BENCH_PG_PORT:-55440}")
fi
export KOVRA_TEST_PG QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# As the station runs: kovra-host names the zone file when TZ is unset, so glibc reads it once
# instead of once per local date-time.
export TZ=${TZ:-:/etc/localtime}

out=$(mktemp -d /tmp/kovra-bench-XXXXXX)
run() { # name program backend [benchmark args...]
  local name=$1 program=$2 backend=$3
  shift 3
  [[ $name =~ $filter ]] || return 0
  echo "== $name ($backend)" >&2
  KOVRA_TEST_BACKEND=$backend "$build/tests/$program" --benchmark_out="$out/$name.$backend.json" \
    --benchmark_out_format=json "$@" >&2 || echo "$name ($backend) failed" >&2
}
run rotinabalanca devices/bench_rotinabalanca - --benchmark_filter=BM_PosicaoFixa
run leiturabalanca devices/bench_leiturabalanca -
for backend in sqlite postgresql; do
  run database platform/db/bench_database $backend --benchmark_filter=Open10000
  run dbsync host-bridge/bench_dbsync $backend
  run quarteio weighing/bench_quarteio $backend '--benchmark_filter=BM_Q_Quarteio/(30000/365|3000000/36500)/1'
done
run confirma weighing/bench_confirma both
# The station's memory over a whole shift: the reliability test's accelerated 8-hour shift
# (about 50 minutes; KOVRA_SHIFT_HOURS shortens it), its figures read from what it prints.
if [[ turno =~ $filter ]]; then
  echo "== turno (8-hour shift, sqlite)" >&2
  [ -n "${KOVRA_BENCH_NO_BUILD:-}" ] || cmake --build "$build" --target tst_turno_longo kovra-host pesagem_gancheira >&2
  KOVRA_SHIFT_HOURS=${KOVRA_SHIFT_HOURS:-8} QTEST_FUNCTION_TIMEOUT=14400000 \
    "$build/tests/reliability/tst_turno_longo" >"$out/turno.txt" 2>&1 || echo "turno failed" >&2
fi
run zplrender labels/bench_zplrender - --benchmark_filter=BM_RenderEtiqueta2k/203

python3 - "$out" <<'EOF'
import glob, json, os, sys

out = sys.argv[1]
runs = {}
for path in glob.glob(os.path.join(out, "*.json")):
    name, backend, _ = os.path.basename(path).split(".")
    with open(path) as f:
        runs[(name, backend)] = json.load(f)["benchmarks"]

def aggregate(name, backend, prefix, stat, field="real_time"):
    for b in runs.get((name, backend), []):
        if b["name"].startswith(prefix) and b.get("aggregate_name") == stat:
            return b[field] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return None

rows = []  # (row, backend, median, p90, budget text, pass?)
def fmt(v, unit):
    return "-" if v is None else f"{v:.4g} {unit}"

med = aggregate("rotinabalanca", "-", "BM_PosicaoFixa", "median")
p90 = aggregate("rotinabalanca", "-", "BM_PosicaoFixa", "p90")
if med is not None:
    rows.append(("scale text parsed", "-", fmt(med * 1000, "us"), fmt(p90 * 1000, "us"), "<= 10 us",
                 med * 1000 <= 10))

for b in runs.get(("leiturabalanca", "-"), []):
    if "error_message" in b:
        rows.append(("scale pipeline (pty -> TLeituraBalanca)", "-", "-", "-", b["error_message"], None))
        continue
    m, p = b.get("texts_per_s_median"), b.get("texts_per_s_p90")
    rows.append(("scale pipeline (pty -> TLeituraBalanca)", "-", fmt(m, "texts/s"), fmt(p, "texts/s"),
                 ">= 500 texts/s", None if m is None else m >= 500))
    m, p = b.get("loop_gap_ms_median"), b.get("loop_gap_ms_p90")
    rows.append(("  event loop answers during it", "-", fmt(m, "ms"), fmt(p, "ms"), "<= 16 ms",
                 None if m is None else m <= 16))

for b in runs.get(("confirma", "both"), []):
    backend = "postgresql" if "postgresql:1" in b["name"] else "sqlite"
    if "error_message" in b:
        rows.append(("F5 -> weighing committed", backend, "-", "-", "", None))
        continue
    limit = 40 if backend == "postgresql" else 20
    m, p = b.get("F5_committed_ms_median"), b.get("F5_committed_ms_p90")
    rows.append(("F5 -> weighing committed", backend, fmt(m, "ms"), fmt(p, "ms"), f"<= {limit} ms",
                 None if m is None else m <= limit))
    m, p = b.get("F5_last_label_byte_ms_median"), b.get("F5_last_label_byte_ms_p90")
    rows.append(("F5 -> last label byte", backend, fmt(m, "ms"), fmt(p, "ms"), "<= 100 ms",
                 None if m is None else m <= 100))

for backend in ("sqlite", "postgresql"):
    small = aggregate("quarteio", backend, "BM_Q_Quarteio/30000/365/1", "median")
    large = aggregate("quarteio", backend, "BM_Q_Quarteio/3000000/36500/1", "median")
    large90 = aggregate("quarteio", backend, "BM_Q_Quarteio/3000000/36500/1", "p90")
    if small is not None:
        rows.append(("production list, 30,000 records", backend, fmt(small, "ms"),
                     fmt(aggregate("quarteio", backend, "BM_Q_Quarteio/30000/365/1", "p90"), "ms"),
                     "(reference)", None))
    if small is not None and large is not None:
        rows.append(("production list, 3,000,000 records", backend, fmt(large, "ms"), fmt(large90, "ms"),
                      f"<= 2 x 30,000 ({2 * small:.3g} ms)", large <= 2 * small))

for backend in ("sqlite", "postgresql"):
    # Processor time of this program: what the layer itself costs over the engine's client.
    q = aggregate("database", backend, "BM_Open10000Rows/", "median", "cpu_time")
    q90 = aggregate("database", backend, "BM_Open10000Rows/", "p90", "cpu_time")
    raw = aggregate("database", backend, "BM_Open10000RowsRaw", "median", "cpu_time")
    if q is not None and raw is not None:
        rows.append(("TQuery opens 10,000 rows (cpu)", backend, fmt(q, "ms"), fmt(q90, "ms"),
                     f"<= 2 x {raw:.3g} ms (raw API)", q <= 2 * raw))
    # Values are turned into Qt's types when first read: what reading all of them then costs.
    # Local date-times go through glibc's mktime, which re-reads the time zone file on every
    # call unless TZ is set in the environment (kovra-host sets TZ=:/etc/localtime). The raw
    # loop builds no string and no date, so this row has no budget against it.
    a = aggregate("database", backend, "BM_Open10000RowsReadAll/", "median", "cpu_time")
    a90 = aggregate("database", backend, "BM_Open10000RowsReadAll/", "p90", "cpu_time")
    if a is not None:
        tz = os.environ.get("TZ")
        rows.append(("  and reads every value (cpu)", backend, fmt(a, "ms"), fmt(a90, "ms"),
                     "(reference, TZ " + (f"'{tz}'" if tz else "unset") + ")", None))

med = aggregate("zplrender", "-", "BM_RenderEtiqueta2k/203", "median")
if med is not None:
    rows.append(("2 KB label drawn for a preview (203 dpi)", "-", fmt(med, "ms"),
                 fmt(aggregate("zplrender", "-", "BM_RenderEtiqueta2k/203", "p90"), "ms"), "<= 20 ms", med <= 20))

for backend in ("sqlite", "postgresql"):
    for b in runs.get(("dbsync", backend), []):
        if "error_message" in b:
            rows.append(("DBSync -> production list visible", backend, "-", "-", b["error_message"], None))
            continue
        m, p = b.get("visible_ms_median"), b.get("visible_ms_p90")
        rows.append(("DBSync -> production list visible", backend, fmt(m, "ms"), fmt(p, "ms"), "<= 300 ms",
                     None if m is None else m <= 300))

import re
turno = os.path.join(out, "turno.txt")
if os.path.exists(turno):
    text = open(turno).read()
    m = re.search(r"shift: (\d+) pieces \((\d+) h .*?highest ([\d.]+) MB, .*?grown in the last hour (-?[\d.]+) MB", text)
    if m:
        hours, peak, grown = int(m.group(2)), float(m.group(3)), float(m.group(4))
        rows.append((f"station memory over a {hours}-hour shift (highest)", "sqlite", fmt(peak, "MB"), "-",
                     "<= 120 MB", peak <= 120))
        rows.append(("  grown in its last hour", "sqlite", fmt(grown, "MB"), "-", "<= 4 MB (not growing)",
                     grown <= 4))
    else:
        fail = re.search(r"^FAIL! .*?\) (.*)$", text, re.M)
        rows.append(("station memory over a shift", "sqlite", "-", "-",
                     "failed: " + (fail.group(1)[:100] if fail else "see the test's output"), None))

head = ("row", "backend", "median", "p90", "budget", "result")
table = [head] + [(r[0], r[1], r[2], r[3], r[4], "-" if r[5] is None else ("pass" if r[5] else "MISS"))
                  for r in rows]
widths = [max(len(str(t[i])) for t in table) for i in range(len(head))]
for i, t in enumerate(table):
    print("  ".join(str(c).ljust(w) for c, w in zip(t, widths)).rstrip())
    if i == 0:
        print("  ".join("-" * w for w in widths))
load = open("/proc/loadavg").read().split()[:3]
print(f"\nload average {' '.join(load)} on {os.cpu_count()} processors")
EOF
rm -rf "$out"
