#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (address and undefined-behaviour sanitizers)
# in their own build folder and runs each on its seed corpus:
#   scripts/fuzz.sh            30 seconds each (what CI runs)
#   scripts/fuzz.sh 120        120 seconds each
#   scripts/fuzz.sh --runs N   N inputs each (a release check runs --runs 10000000)
# Fails on any crash, hang, leak or sanitizer report; the input that caused it is kept under
# <build folder>/findings/ and reproduces with: <build folder>/fuzz/fuzz_<target> <that file>.
# New inputs the runs discover go to <build folder>/corpus/, never into the repository.
# KOVRA_FUZZ_BUILD sets the build folder (default build-fuzz); KOVRA_FUZZ_TARGETS a list of
# targets to run (default: every folder of fuzz/corpus); KOVRA_FUZZ_FLAGS more libFuzzer flags
# (for instance -max_len=512, which lets a long run of the scale target go four times faster).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

limit=(-max_total_time=30)
asan_extra=
case "${1:-}" in
  "") ;;
  --runs)
    [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "usage: $0 [SECONDS|--runs N]" >&2; exit 2; }
    limit=(-runs="$2")
    # The sanitizer keeps every allocation's call stack it has seen, for its reports. Frames
    # past the caller of malloc run through Qt, built without frame pointers, so deeper stacks
    # come out different almost every time: over millions of inputs that store grows without
    # end and each allocation slows as it searches it (a job of the INI target fell from about
    # 900 to under 500 inputs a second in 30 minutes). Two frames keep it bounded. What is
    # checked is the same; a report's "allocated by" part is shorter, and the kept input
    # reproduces with whole stacks.
    asan_extra=:malloc_context_size=2 ;;
  *)
    [[ "$1" =~ ^[0-9]+$ ]] || { echo "usage: $0 [SECONDS|--runs N]" >&2; exit 2; }
    limit=(-max_total_time="$1") ;;
esac

build=${KOVRA_FUZZ_BUILD:-$root/build-fuzz}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DKOVRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

if [ -n "${KOVRA_FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$KOVRA_FUZZ_TARGETS"
else
  targets=()
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1$asan_extra}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/findings" "$build/logs"
failed=()
summary=()
for t in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$t"
  [ -x "$exe" ] || { echo "no fuzz target $t" >&2; exit 2; }
  mkdir -p "$build/corpus/$t"
  log="$build/logs/$t.log"
  echo "== fuzz_$t (${limit[*]})"
  status=0
  # The first folder takes what the run discovers; the committed seeds are only read.
  read -r -a extra <<<"${KOVRA_FUZZ_FLAGS:-}"
  "$exe" "${limit[@]}" "${extra[@]}" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" "$build/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ] || grep -qE 'runtime error|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)' "$log"; then
    failed+=("$t")
    summary+=("fuzz_$t: ${runs:-?} inputs, FAILED (exit $status), see $log")
    grep -E 'runtime error|ERROR:|SUMMARY:|Test unit written|^(written|another|erased)' "$log" | head -20 >&2 || true
  else
    summary+=("fuzz_$t: ${runs:-?} inputs, 0 crashes")
  fi
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
