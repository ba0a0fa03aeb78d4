#!/usr/bin/env bash
# Times the screen grab and the capture file round trip under Wine: builds grab_time.exe (the
# windows preset), starts a private Xvfb of a 1920 x 1080 screen and prints the table the
# program writes. The native round trip without the grab is bench/capture_file_bench.cpp.
#
#   scripts/bench-wine.sh [REPETITIONS]             default 50
#   RW_BENCH_BUILD=DIR scripts/bench-wine.sh        another Windows build folder than
#                                                   build/windows (configured with the preset)
#   RW_BENCH_SCREEN=2560x1440x24 scripts/bench-wine.sh   another screen
#
# The program runs in a Wine prefix of its own (BUILD/wineprefix-bench, made on the first run),
# so the tests' prefix and its server are never touched.
set -uo pipefail

RW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$RW_ROOT" || exit 1
# shellcheck source=scripts/lib.sh
source "$RW_ROOT/scripts/lib.sh"

repetitions="${1:-50}"
build="${RW_BENCH_BUILD:-$RW_ROOT/build/windows}"
screen="${RW_BENCH_SCREEN:-1920x1080x24}"
export RW_WINEPREFIX="${RW_WINEPREFIX:-$build/wineprefix-bench}"
emulator="$build/wine-emulator.sh"

cleanup() {
  [[ -x "$emulator" ]] && "$emulator" --stop-server
  rw_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

main() {
  if ! [[ "$repetitions" =~ ^[0-9]+$ ]] || ((repetitions < 1)); then
    echo "usage: scripts/bench-wine.sh [REPETITIONS]   (a whole number, at least 1)" >&2
    return 2
  fi
  mkdir -p "$build" || return 1
  rw_say "Building grab_time.exe in $build"
  cmake --preset windows -B "$build" >"$build/configure-bench.log" 2>&1 || {
    cat "$build/configure-bench.log" >&2
    echo "configure of $build failed" >&2
    return 1
  }
  cmake --build "$build" -j"$RW_JOBS" --target grab_time || return 1

  rw_start_xvfb "$screen" || return 1
  rw_say "Timing $repetitions captures on a $screen screen (Xvfb $DISPLAY)"
  "$emulator" --init-prefix || return 1
  "$emulator" "$build/bench/grab_time.exe" "$repetitions" </dev/null
}

main "$@"
