#!/usr/bin/env bash
# Times a look at the screen under Wine: builds grab_time.exe (the windows preset) and, on each
# screen size in turn, prints its table (the whole-screen capture the program used to make, the
# capture cycle's capture of an 800 x 600 game window, and the screenshot watch's look at one
# area, side by side) and the peak working set of a process making only one kind of capture.
# At the end one table of all sizes with the ratios. The native round trip without the grab is
# bench/capture_file_bench.cpp.
#
#   scripts/bench-wine.sh [REPETITIONS]             default 50; screens 1920 x 1080 and
#                                                   3840 x 2160, each on a private Xvfb
#   RW_BENCH_SCREENS="2560x1440x24 ..." scripts/bench-wine.sh   other screen sizes
#   RW_BENCH_DISPLAY=:0 scripts/bench-wine.sh       on that X display, its screen as it is (no
#                                                   Xvfb is started; RW_BENCH_SCREENS is unused)
#   RW_BENCH_BUILD=DIR scripts/bench-wine.sh        another Windows build folder than
#                                                   build/windows (configured with the preset)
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
# RW_BENCH_SCREEN (one screen) is still understood.
screens="${RW_BENCH_SCREENS:-${RW_BENCH_SCREEN:-1920x1080x24 3840x2160x24}}"
export RW_WINEPREFIX="${RW_WINEPREFIX:-$build/wineprefix-bench}"
emulator="$build/wine-emulator.sh"
summaries=()
memories=()

cleanup() {
  [[ -x "$emulator" ]] && "$emulator" --stop-server
  rw_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Runs the table and the memory runs on the display in DISPLAY.
time_on_display() {
  local label="$1" out line kind
  rw_say "Timing $repetitions looks of each kind on $label (display $DISPLAY)"
  "$emulator" --init-prefix || return 1
  out="$("$emulator" "$build/bench/grab_time.exe" "$repetitions" </dev/null)" || {
    printf '%s\n' "$out"
    echo "grab_time.exe failed on $label" >&2
    return 1
  }
  printf '%s\n' "$out" | grep -v '^summary '
  line="$(printf '%s\n' "$out" | grep '^summary ')"
  summaries+=("$line")
  for kind in whole-screen window look; do
    line="$("$emulator" "$build/bench/grab_time.exe" --memory "$kind" 20 </dev/null |
      grep '^memory ')" || {
      echo "grab_time.exe --memory $kind failed on $label" >&2
      return 1
    }
    memories+=("$line")
  done
  # Wine's desktop processes belong to this display: the next one gets its own.
  "$emulator" --stop-server
}

# key=value of a summary or memory line.
field() { printf '%s\n' "$1" | tr ' ' '\n' | awk -F= -v k="$2" '$1 == k { print $2 }'; }

report() {
  local line screen first_window="" window
  printf '\n%-11s %14s %14s %10s %9s %12s\n' "screen" "whole-screen" "window" "window /" \
    "look" "window vs" >&2
  printf '%-11s %14s %14s %10s %9s %12s\n' "" "capture (ms)" "capture (ms)" "whole" "(ms)" \
    "first size" >&2
  for line in "${summaries[@]}"; do
    screen="$(field "$line" screen)"
    window="$(field "$line" window_ms)"
    [[ -z "$first_window" ]] && first_window="$window"
    awk -v s="$screen" -v o="$(field "$line" whole_ms)" -v w="$window" \
      -v l="$(field "$line" look_ms)" -v f="$first_window" \
      'BEGIN { printf "%-11s %14.3f %14.3f %10.3f %9.3f %11.2fx\n", s, o, w, w / o, l, w / f }' >&2
  done
  printf '\n%-11s %-13s %16s %16s\n' "screen" "captures of" "working set" "peak working" >&2
  printf '%-11s %-13s %16s %16s\n' "" "" "before (MB)" "set (MB)" >&2
  for line in "${memories[@]}"; do
    awk -v s="$(field "$line" screen)" -v k="$(field "$line" kind)" \
      -v b="$(field "$line" before_kb)" -v p="$(field "$line" peak_kb)" \
      'BEGIN { printf "%-11s %-13s %16.1f %16.1f\n", s, k, b / 1024, p / 1024 }' >&2
  done
}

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

  if [[ -n "${RW_BENCH_DISPLAY:-}" ]]; then
    export DISPLAY="$RW_BENCH_DISPLAY"
    time_on_display "the screen of $DISPLAY" || return 1
  else
    local screen
    for screen in $screens; do
      rw_start_xvfb "$screen" || return 1
      time_on_display "a $screen screen" || return 1
      rw_stop_xvfb
    done
  fi
  report
}

main "$@"
