#!/usr/bin/env bash
# Builds the station's Debian package with CPack: kovra-host, the module it loads, kovra-sim,
# the demo plant's shift and labels, a desktop entry (kovra-station) and an example udev rule.
#   bash scripts/package.sh [BUILD_DIR [OUT_DIR]]
# BUILD_DIR (default build) is configured and its programs built when needed; --no-build
# packages the tree as it stands (the package test does that). The package lands in OUT_DIR
# (default BUILD_DIR/package); on a station: apt install ./kovra-gancheira_<version>_<arch>.deb
# pulls the Qt, SQLite, PostgreSQL client and CUPS libraries it needs.
set -euo pipefail
build_it=1
args=()
for arg in "$@"; do
  case $arg in
    --no-build) build_it=0 ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) args+=("$arg") ;;
  esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${args[0]:-$root/build}")
out=$(realpath -m "${args[1]:-$build/package}")
if [ "$build_it" = 1 ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --parallel "$(nproc)" --target kovra-host pesagem_gancheira kovra-sim
fi
if [ ! -f "$build/CPackConfig.cmake" ]; then
  echo "package.sh: $build is not a configured build tree (no CPackConfig.cmake)" >&2
  exit 1
fi
mkdir -p "$out"
# CPack stages the install under OUT_DIR/_CPack_Packages; only the .deb is kept.
"${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  exit 1
}
rm -rf "$out/_CPack_Packages"
deb=$(ls -t "$out"/*.deb | head -n 1)
echo "$deb"
