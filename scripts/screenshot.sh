#!/usr/bin/env bash
# Takes the README's picture docs/main-window.png: the real ratewright.exe measures the practice
# target on a private virtual display (Xvfb) with the demonstration settings (a capture every
# minute) until the graph has several points, then its main window is saved. Takes about
# ROWS + 1 minutes after the build (eight minutes by default).
#
#   scripts/screenshot.sh [ROWS]     rows of measurement before the picture (default 7)
#   RW_SHOT_OUT=file.png scripts/screenshot.sh   somewhere else than docs/main-window.png
set -uo pipefail

RW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$RW_ROOT" || exit 1
# shellcheck source=scripts/lib.sh
source "$RW_ROOT/scripts/lib.sh"

rows="${1:-7}"
out="${RW_SHOT_OUT:-$RW_ROOT/docs/main-window.png}"
build="$RW_ROOT/build/windows"
folder="$build/screenshot-run"
export RW_WINEPREFIX="$build/wineprefix-shot"
export RW_WINE_MANAGED=0
program_pid=""
target_pid=""

cleanup() {
  [[ -x "$build/wine-emulator.sh" ]] && rw_wine --stop-server
  rw_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

close_program() {
  local image="$1" pid="$2"
  [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null || return 0
  rw_wine taskkill /im "$image" >/dev/null 2>&1 </dev/null
  local i
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.2
  done
}

main() {
  rw_install_deps || return 1
  mkdir -p "$RW_ROOT/build"
  rw_build windows ratewright ratewright-target democonfig || return 1
  rm -rf "$folder"
  mkdir -p "$folder" || return 1
  cp "$build/ratewright.exe" "$folder/" || return 1
  rw_start_xvfb || return 1
  rw_wine --init-prefix || return 1
  rw_demo_config "$folder" || return 1

  (cd "$folder" && exec "$build/wine-emulator.sh" "$folder/ratewright.exe" </dev/null \
    >/dev/null 2>&1) &
  program_pid=$!
  local i
  for ((i = 0; i < 150; i++)); do
    [[ -n "$(rw_x_window_id "Ratewright  for ")" ]] && break
    sleep 0.2
  done
  # Steps of 7 seconds against captures of a minute: 8 or 9 steps an interval, so the rates
  # move a little, as a player's do; a level-up with experience to spare after 84 seconds.
  (cd "$folder" && exec "$build/wine-emulator.sh" "$build/ratewright-target.exe" --level 50 \
    --exp 700000 --money 2500000 --interval-ms 7000 --exp-gain 1100 --money-gain 450 \
    --level-up-at 12 </dev/null >/dev/null 2>&1) &
  target_pid=$!

  rw_say "Measuring for $rows rows (a capture every minute)"
  rw_follow_records "$folder" "$rows" "$program_pid" || {
    echo "Ratewright ended early; see $folder/debug.txt" >&2
    return 1
  }
  # The practice window lies over the main window: it goes before the picture.
  close_program ratewright-target.exe "$target_pid"
  sleep 2
  local id tmp="$folder/main-window.png"
  id="$(rw_x_window_id "Ratewright  for ")"
  if [[ -z "$id" ]] || ! rw_grab_x_window "$id" "$tmp"; then
    echo "no picture of the main window" >&2
    return 1
  fi
  close_program ratewright.exe "$program_pid"
  # A small file: no metadata, an 8-bit palette (the window has few colours).
  mkdir -p "$(dirname "$out")"
  convert "$tmp" -strip -colors 256 PNG8:"$out" || return 1
  echo "wrote $out ($(stat -c %s "$out") bytes)"
  # The help page shows the same picture: pack it anew.
  if [[ "$out" == "$RW_ROOT/docs/main-window.png" ]]; then
    "$RW_ROOT/scripts/make-help.sh" || return 1
  fi
}

main "$@"
