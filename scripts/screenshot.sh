#!/usr/bin/env bash
# Takes the README's picture docs/main-window.png: the real ratewright.exe measures the practice
# target on a private virtual display (Xvfb) with the demonstration settings (a capture every
# minute) until the graph has several points. The practice window sits at the screen's origin;
# Ratewright opens its main window beside it and its wage window at the practice window's
# top-right corner (RW2MView.ini says it was left open). The picture is the part of the screen
# that holds both windows, with the practice window showing between them. Takes about ROWS + 1
# minutes after the build (eight minutes by default).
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
# Room right of the 800 x 600 practice window for the main window.
screen_size="1800x1000x24"
program_pid=""
target_pid=""

cleanup() {
  [[ -x "$build/wine-emulator.sh" ]] && rw_wine --stop-server
  rw_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# "X Y WIDTH HEIGHT" of an X window on the screen.
x_geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
    END { if (w > 0 && h > 0) print x, y, w, h }'
}

# Whether X window $1 lies above X window $2 (xwininfo lists the root's children top first).
x_above() {
  xwininfo -root -children 2>/dev/null | awk -v a="$1" -v b="$2" '
    $1 == a { ia = NR } $1 == b { ib = NR } END { exit !(ia > 0 && ia < ib) }'
}

main() {
  rw_install_deps || return 1
  mkdir -p "$RW_ROOT/build"
  rw_build windows ratewright ratewright-target democonfig || return 1
  rm -rf "$folder"
  mkdir -p "$folder" || return 1
  cp "$build/ratewright.exe" "$folder/" || return 1
  rw_start_xvfb "$screen_size" || return 1
  rw_wine --init-prefix || return 1
  rw_demo_config "$folder" || return 1
  # The player left the wage window open.
  printf 'WageWindow=True\r\n' >"$folder/RW2MView.ini"

  # The practice window first, so that Ratewright finds it at its start and opens beside it.
  # Steps of 7 seconds against captures of a minute: 8 or 9 steps an interval, so the rates
  # move a little, as a player's do; a level-up with experience to spare after 84 seconds. It
  # takes the front once only: raising itself again it would hide the wage window.
  (cd "$folder" && exec "$build/wine-emulator.sh" "$build/ratewright-target.exe" --level 50 \
    --exp 700000 --money 2500000 --interval-ms 7000 --exp-gain 1100 --money-gain 450 \
    --level-up-at 12 --front-ms 0 </dev/null >/dev/null 2>&1) &
  target_pid=$!
  local i target=""
  for ((i = 0; i < 150; i++)); do
    target="$(rw_x_window_id "MapleStory")"
    [[ -n "$target" ]] && break
    sleep 0.2
  done
  [[ -n "$target" ]] || {
    echo "the practice window did not appear" >&2
    return 1
  }
  sleep 1
  (cd "$folder" && exec "$build/wine-emulator.sh" "$folder/ratewright.exe" </dev/null \
    >/dev/null 2>&1) &
  program_pid=$!
  local main="" wage=""
  for ((i = 0; i < 150; i++)); do
    main="$(rw_x_window_id "Ratewright  for ")"
    wage="$(rw_x_window_id "Wage")"
    [[ -n "$main" && -n "$wage" ]] && break
    sleep 0.2
  done
  [[ -n "$main" && -n "$wage" ]] || {
    echo "Ratewright's windows did not appear" >&2
    return 1
  }
  # The main window took the front at its start: the player clicks the game (left of the wage
  # window), which captures need in front.
  sleep 2
  xdotool mousemove 200 150 click 1 >/dev/null 2>&1 || {
    echo "xdotool could not click the practice window" >&2
    return 1
  }

  rw_say "Measuring for $rows rows (a capture every minute)"
  rw_follow_records "$folder" "$rows" "$program_pid" || {
    echo "Ratewright ended early; see $folder/debug.txt" >&2
    return 1
  }
  # Each new wage brings the wage window above the practice window, which the click raised.
  for ((i = 0; i < 2; i++)); do
    x_above "$wage" "$target" && break
    rw_follow_records "$folder" 1 "$program_pid" >/dev/null || break
  done
  x_above "$wage" "$target" || {
    echo "the wage window stays below the practice window" >&2
    return 1
  }
  sleep 2
  local tmp="$folder/main-window.png" mx my mw mh wx wy ww wh
  read -r mx my mw mh < <(x_geometry "$main")
  read -r wx wy ww wh < <(x_geometry "$wage")
  if [[ -z "${mh:-}" || -z "${wh:-}" ]]; then
    echo "no geometry of Ratewright's windows" >&2
    return 1
  fi
  # The rectangle around both windows.
  local left=$((mx < wx ? mx : wx)) top=$((my < wy ? my : wy))
  local right=$((mx + mw > wx + ww ? mx + mw : wx + ww))
  local bottom=$((my + mh > wy + wh ? my + mh : wy + wh))
  if ! import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    "$tmp" 2>/dev/null; then
    echo "no picture of the screen" >&2
    return 1
  fi
  rw_close_program ratewright.exe "$program_pid"
  rw_close_program ratewright-target.exe "$target_pid"
  # A small file: no metadata, an 8-bit palette (the window has few colours).
  mkdir -p "$(dirname "$out")"
  convert "$tmp" -strip -colors 256 PNG8:"$out" || return 1
  echo "wrote $out ($(stat -c %s "$out") bytes)"
  # The help page shows the same picture, at its size: pack it anew.
  if [[ "$out" == "$RW_ROOT/docs/main-window.png" ]]; then
    local size
    size="$(identify -format '%w %h' "$out")" || return 1
    perl -0pi -e 's/(<img src="main-window\.png" width=")\d+(" height=")\d+/${1}'"${size% *}"'${2}'"${size#* }"'/' \
      "$RW_ROOT/docs/help/src/HowToUse.html" || return 1
    "$RW_ROOT/scripts/make-help.sh" || return 1
  fi
}

main "$@"
