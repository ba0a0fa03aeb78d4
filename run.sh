#!/usr/bin/env bash
# Installs what is missing, builds the Windows program and shows its main job under Wine:
# Ratewright measuring the practice target ratewright-target.exe (a window titled like the game
# that shows level, experience and money in the game's glyphs and raises them as a player
# would). A first run writes demonstration settings beside the program (build/windows/
# RW2MConfig.ini: a capture every minute, logging at once, money watched). The first reading
# comes some 20 seconds after the start (a new record file gets its column header then), the
# first hourly wage a minute later, some 80 seconds after the start, in the main window and in
# build/windows/log/PayAdvice<yyyymm>.txt; then one a minute.
#
#   ./run.sh            on your X display (DISPLAY set) until you close Ratewright; without a
#                       display on a virtual one (Xvfb): prints the record rows as they are
#                       written, saves build/windows/main-window.png and stops after a few
#                       readings
#   RW_RUN_ROWS=N ./run.sh   without a display: stop after N rows (default 2)
set -uo pipefail

RW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$RW_ROOT" || exit 1
# shellcheck source=scripts/lib.sh
source "$RW_ROOT/scripts/lib.sh"

RW_BUILD_DIR="$RW_ROOT/build/windows"
RW_PROGRAM="$RW_BUILD_DIR/ratewright.exe"
RW_TARGET="$RW_BUILD_DIR/ratewright-target.exe"
RW_RUN_ROWS="${RW_RUN_ROWS:-2}"
# The practice schedule: level 50 at 690,000 of the 709,716 it takes, +1,500 experience and
# +700 money every 10 seconds (about 9,000 a minute, 540 k/h); the level-up at step 14, after
# 140 seconds, keeps what is over.
RW_TARGET_ARGS=(--level 50 --exp 690000 --money 1500000 --interval-ms 10000 --exp-gain 1500
  --money-gain 700 --level-up-at 14)
RW_HEADLESS=""
RW_PROGRAM_PID=""
RW_TARGET_PID=""

cleanup() {
  # Wine's own processes of the run prefix end before the display they are connected to.
  if [[ -x "$RW_BUILD_DIR/wine-emulator.sh" && -n "${RW_WINEPREFIX:-}" ]]; then
    rw_wine --stop-server || true
  fi
  rw_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

build_program() {
  rw_say "Building the Windows program (preset windows; a few minutes the first time)"
  mkdir -p "$RW_ROOT/build"
  # Running needs no tests: without GoogleTest's sources (./test.sh installs them) the build
  # is configured without them.
  local -a RW_CONFIGURE_ARGS=()
  if [[ ! -f /usr/src/googletest/CMakeLists.txt ]]; then
    RW_CONFIGURE_ARGS=(-DRW_BUILD_TESTS=OFF)
  fi
  rw_build windows ratewright ratewright-read ratewright-target democonfig
}

# Uses the caller's display, or starts a virtual one. Each has a Wine prefix of its own: windows
# on a person's desktop stay under its window manager, a bare Xvfb has none.
ensure_display() {
  if [[ -n "${DISPLAY:-}" ]]; then
    echo "Running on display $DISPLAY" >&2
    export RW_WINEPREFIX="$RW_BUILD_DIR/wineprefix-run"
    export RW_WINE_MANAGED=1
    return 0
  fi
  # A common player's screen, with room for the practice window beside Ratewright's.
  rw_start_xvfb 1920x1080x24 || return 1
  RW_HEADLESS=1
  export RW_WINEPREFIX="$RW_BUILD_DIR/wineprefix-run-xvfb"
  export RW_WINE_MANAGED=0
  echo "No display: running on a virtual X display (Xvfb $DISPLAY)"
}

start_programs() {
  rw_say "Starting the practice target and Ratewright under Wine"
  local front=1000
  if [[ -z "$RW_HEADLESS" ]]; then
    # On a desktop the practice window takes the front only now and then, so that Ratewright
    # can be used too; a capture waits until the "game" is in front.
    front=10000
  fi
  # The practice window starts first, away from the screen's origin (Ratewright measures from
  # the game window's corner wherever it lies), so that Ratewright opens its main window beside
  # it: right of it where the screen has room, else below it.
  (cd "$RW_BUILD_DIR" && exec "$RW_BUILD_DIR/wine-emulator.sh" "$RW_TARGET" "${RW_TARGET_ARGS[@]}" \
    --position 200,120 --front-ms "$front" </dev/null >/dev/null 2>&1) &
  RW_TARGET_PID=$!
  local i
  for ((i = 0; i < 150; i++)); do
    [[ -n "$(rw_x_window_id "MapleStory")" ]] && break
    kill -0 "$RW_TARGET_PID" 2>/dev/null || break
    sleep 0.2
  done
  # The program folder is the folder of ratewright.exe: its settings and logs go there.
  (cd "$RW_BUILD_DIR" && exec "$RW_BUILD_DIR/wine-emulator.sh" "$RW_PROGRAM" </dev/null \
    >/dev/null 2>&1) &
  RW_PROGRAM_PID=$!
  for ((i = 0; i < 150; i++)); do
    [[ -n "$(rw_x_window_id "Ratewright  for ")" ]] && break
    kill -0 "$RW_PROGRAM_PID" 2>/dev/null || break
    sleep 0.2
  done
}

watch_on_display() {
  echo "Ratewright measures the window titled MapleStory (the practice target). The first"
  echo "reading comes some 20 seconds after the start, the first hourly wage a minute later"
  echo "(some 80 seconds after the start), then one a minute; rows go to"
  echo "$RW_BUILD_DIR/log/. Close Ratewright (File > End) to finish."
  rw_follow_records "$RW_BUILD_DIR" 0 "$RW_PROGRAM_PID"
  rw_close_program ratewright-target.exe "$RW_TARGET_PID"
}

watch_headless() {
  echo "Record rows as Ratewright writes them. The first reading comes some 20 seconds after"
  echo "the start (a new record file gets its column header then); the first row, with the"
  echo "hourly wages, a minute later (some 80 seconds after the start); then one a minute."
  if ! rw_follow_records "$RW_BUILD_DIR" "$RW_RUN_ROWS" "$RW_PROGRAM_PID"; then
    echo "Ratewright ended before $RW_RUN_ROWS rows were written; see $RW_BUILD_DIR/debug.txt" >&2
    return 1
  fi
  # The practice window goes first (it may cover part of the main window), then the picture.
  rw_close_program ratewright-target.exe "$RW_TARGET_PID"
  sleep 2
  local id png="$RW_BUILD_DIR/main-window.png"
  id="$(rw_x_window_id "Ratewright  for ")"
  if [[ -n "$id" ]] && rw_grab_x_window "$id" "$png"; then
    echo "The main window: $png"
  else
    echo "could not take a picture of the main window" >&2
  fi
  rw_close_program ratewright.exe "$RW_PROGRAM_PID"
  echo "Records: $RW_BUILD_DIR/log/   debug log: $RW_BUILD_DIR/debug.txt"
}

main() {
  rw_say "Installing what building and running Ratewright needs (only what is missing)"
  rw_install_deps --run || return 1
  build_program || return 1
  local f
  for f in "$RW_PROGRAM" "$RW_BUILD_DIR/ratewright-read.exe" "$RW_TARGET" \
    "$RW_BUILD_DIR/tools/democonfig.exe"; do
    if [[ ! -f "$f" ]]; then
      echo "$f was not built (nothing to run)." >&2
      return 1
    fi
  done
  ensure_display || return 1
  rw_wine --init-prefix || return 1
  rw_demo_config "$RW_BUILD_DIR" || return 1
  start_programs
  if [[ -n "$RW_HEADLESS" ]]; then
    watch_headless
  else
    watch_on_display
  fi
}

main "$@"
