#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo plant and starts the station with a
# simulated scale (COM3) and barcode reader (COM4) on pseudo-terminals in a device folder
# (KOVRA_DEVICE_DIR) and its label port (LPT1) writing one file per label into a folder.
#   With a display: the station's windows and the simulator's window (hang pieces, settle
#   the scale, click the demo plant's carcass labels); labels land in ~/.kovra/station/labels.
#   Without one: plays scripts/demo.shift on a virtual display (xvfb-run) in a new folder under
#   ~/.kovra and prints its report; the exit status is 0 only when every expectation held.
# Extra arguments go to kovra-host.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target kovra-host pesagem_gancheira kovra-sim
host=$root/build/host/kovra-host
sim=$root/build/sim/kovra-sim
# The weighing screens print on LPT1, which the device folder turns into one file per label.
port_ini=$'[F_PesagemGancheiraDetalhe]\r\nPORTIMPRESSORA=LPT1\r\n[F_PesagemGancheiraDetalheCorteMenor]\r\nPORTIMPRESSORA=LPT1\r\n'

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  run=$HOME/.kovra/shift-$(date +%Y%m%d-%H%M%S)
  mkdir -p "$run"
  printf '%s' "$port_ini" > "$run/PORTIMPRESSORA.INI"
  echo "No display: playing the demo shift on a virtual X server (xvfb-run) in $run"
  cd "$run"
  set +e
  # A new plant each time, so the shift meets the plant it was written for.
  xvfb-run -a "$host" --data "$run/data" --shift "$root/scripts/demo.shift" --labels "$run/labels" \
    --screenshots "$run/screenshots" "$@" > "$run/report.txt" 2> "$run/errors.txt"
  status=$?
  set -e
  cat "$run/report.txt"
  grep -v -e 'XDG_RUNTIME_DIR' -e 'propagateSizeHints' "$run/errors.txt" >&2 || true
  echo "Report: $run/report.txt"
  exit $status
fi

data=${KOVRA_DEMO_DIR:-$HOME/.kovra/demo}
station=$HOME/.kovra/station
devices=$station/devices
labels=$station/labels
mkdir -p "$devices" "$labels"
[ -f "$station/PORTIMPRESSORA.INI" ] || printf '%s' "$port_ini" > "$station/PORTIMPRESSORA.INI"
fifo=$devices/LPT1
rm -f "$fifo"
mkfifo "$fifo"

# Each label the station writes ends when it closes the port: one file per label.
label_sink() {
  local n f
  n=$(find "$labels" -maxdepth 1 -name '*.prn' | wc -l)
  while [ -p "$fifo" ]; do
    f=$(printf '%s/%03d-LPT1.prn' "$labels" $((n + 1)))
    cat "$fifo" > "$f" || break
    if [ -s "$f" ]; then n=$((n + 1)); echo "label written: $f"; else rm -f "$f"; fi
  done
}
label_sink &
sink_pid=$!
"$sim" --gui --link "$devices/COM3" --reader-link "$devices/COM4" --barcodes "$root/scripts/demo-labels.txt" &
sim_pid=$!
cleanup() {
  kill "$sim_pid" 2>/dev/null || true
  kill "$sink_pid" 2>/dev/null || true
  # A reader still waiting on the port gets its end of file and goes.
  timeout 2 sh -c ': > "$1"' sh "$fifo" 2>/dev/null || true
  rm -f "$fifo"
  find "$labels" -maxdepth 1 -name '*.prn' -empty -delete
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -e "$devices/COM3" ] && [ -e "$devices/COM4" ] && break
  sleep 0.1
done
echo "Station: database $data, devices $devices (COM3 scale, COM4 reader, LPT1 labels), labels $labels"
# The station's temporary folder keeps the serial settings of the screens that read them from
# there (PORT.INI; the pallet assembly's reader): the demo's own, starting on COM4.
mkdir -p "$station/tmp/TREMOLAN"
[ -f "$station/tmp/TREMOLAN/PORT.INI" ] ||
  printf '[ComPort]\r\nPort=COM4\r\nBaudRate=9600\r\nFlowControl=0\r\n' > "$station/tmp/TREMOLAN/PORT.INI"
cd "$station"
TMPDIR=$station/tmp KOVRA_DEVICE_DIR=$devices "$host" --data "$data" "$@"
