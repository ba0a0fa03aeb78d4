#!/usr/bin/env bash
# The real main window, resized as a player does on a desktop with a window manager: the frame
# dragged by its bottom-right corner far below the window's minimum (the window manager holds
# the frame at the dragged size while the program keeps its window at the minimum, so for a
# while the window is larger than what shows of it), then dragged or set back. Afterwards the
# left column of the window (the status frame, its caption, the margins around it) must look
# as it did before: nothing painted outside the shown part may come back as a stale patch.
#
#   main_window_resized_by_a_window_manager.sh BUILD_DIR PROGRAM_EXE DEMOCONFIG_EXE
#
# Runs on a display of its own with Openbox and a Wine prefix of its own whose windows the
# window manager manages (BUILD_DIR/rig/prefix-wm).
set -u
if (($# < 3)); then
  echo "usage: main_window_resized_by_a_window_manager.sh BUILD_DIR PROGRAM_EXE DEMOCONFIG_EXE" >&2
  exit 2
fi
build="$1" program="$2" democonfig="$3"
RW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=scripts/lib.sh
source "$RW_ROOT/scripts/lib.sh"

for tool in openbox xdotool xwininfo xprop import compare convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

emulator="$build/wine-emulator.sh"
export RW_WINEPREFIX="$build/rig/prefix-wm"
export RW_WINE_MANAGED=1
work="$build/rig/run-wm"
wm_pid=""

# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  "$emulator" --stop-server >/dev/null 2>&1
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
  rw_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

rm -rf "$work"
mkdir -p "$work" || exit 1
cp "$program" "$work/ratewright.exe" || exit 1
rw_start_xvfb 1280x1024x24 || exit 1
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
for ((i = 0; i < 50; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$emulator" --init-prefix || exit 1
(cd "$work" && "$emulator" "$democonfig" . </dev/null >/dev/null) || exit 1
# Measuring does not start by itself and no game window is open: nothing in the window changes
# by itself, and no message about the missing game comes over it.
sed -i 's/^   True ,\( *Auto Start Flag\.\)/  False ,\1/' "$work/RW2MConfig.ini"
if ! grep -q '^  False , *Auto Start Flag\.' "$work/RW2MConfig.ini"; then
  echo "could not turn the automatic start off in $work/RW2MConfig.ini" >&2
  exit 1
fi
(cd "$work" && exec "$emulator" "$work/ratewright.exe" </dev/null >/dev/null 2>&1) &

window=""
for ((i = 0; i < 150; i++)); do
  window="$(rw_x_window_id "Ratewright  for ")"
  [[ -n "$window" ]] && break
  sleep 0.2
done
if [[ -z "$window" ]]; then
  echo "the main window did not open" >&2
  exit 1
fi
sleep 2

# The X window's place and size: X Y WIDTH HEIGHT (its client part, the menu bar included).
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}
# The user presses the frame's bottom-right corner, moves the mouse there in steps until that
# corner is at WIDTH x HEIGHT from the window's top-left and releases it.
drag_to() {
  local x y w h bottom gx gy tx ty n=16 i
  read -r x y w h < <(geometry)
  bottom="$(xprop -id "$window" _NET_FRAME_EXTENTS | awk -F '[ ,=]+' '{ print $NF }')"
  gx=$((x + w - 4)) gy=$((y + h + (${bottom:-4} + 1) / 2))
  tx=$((x + $1 - 4)) ty=$((y + $2 + (${bottom:-4} + 1) / 2))
  xdotool mousemove "$gx" "$gy"
  sleep 0.3
  xdotool mousedown 1
  for ((i = 1; i <= n; i++)); do
    xdotool mousemove $((gx + (tx - gx) * i / n)) $((gy + (ty - gy) * i / n))
    sleep 0.04
  done
  sleep 0.3
  xdotool mouseup 1
  xdotool mousemove 1200 1000
  sleep 1.5
}
# The left column of the window (menu bar, status frame and what lies around it) as a PNG.
grab_corner() {
  local whole="$work/whole.png"
  import -window "$window" "$whole" 2>/dev/null &&
    convert "$whole" -crop 480x114+0+0 +repage "$1"
}
differing_pixels() {
  compare -metric AE "$1" "$2" "$work/diff-$3.png" 2>&1 >/dev/null | awk '{ print $1 }'
}

read -r _ _ start_w start_h < <(geometry)
# The window at its minimum (710 x 300 inside, menu bar 19 more) as the program shows it.
minimum_w=710 minimum_h=$((300 + 19))
failed=0
# name | how it comes back | width | height
cases=(
  "dragged back to where it was|drag|$start_w|$start_h"
  "dragged back to its minimum|drag|$minimum_w|$minimum_h"
  "set back by the window manager|set|$start_w|$start_h"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what how back_w back_h <<<"$entry"
  xdotool windowsize "$window" "$back_w" "$back_h"
  sleep 1.5
  grab_corner "$work/before.png" || exit 1
  drag_to 150 80
  read -r _ _ held_w held_h < <(geometry)
  if ((held_w >= minimum_w)); then
    echo "$what: the window manager did not hold the frame below the minimum (${held_w}x$held_h)" >&2
    failed=1
    continue
  fi
  if [[ "$how" == drag ]]; then
    drag_to "$back_w" "$back_h"
  else
    xdotool windowsize "$window" "$back_w" "$back_h"
    sleep 1.5
  fi
  read -r _ _ now_w now_h < <(geometry)
  name="${what// /-}"
  # What shows once the window had some seconds to repaint.
  for ((i = 0; i < 10; i++)); do
    grab_corner "$work/after.png" || exit 1
    differ="$(differing_pixels "$work/before.png" "$work/after.png" "$name")"
    [[ "$differ" == 0 ]] && break
    sleep 0.5
  done
  cp "$work/before.png" "$work/before-$name.png"
  cp "$work/after.png" "$work/after-$name.png"
  cp "$work/whole.png" "$work/whole-$name.png"
  if [[ "$differ" != 0 ]]; then
    echo "FAILED $what (held at ${held_w}x$held_h, back at ${now_w}x$now_h): $differ pixels" \
      "of the left column differ from before; see $work/diff-$name.png" >&2
    failed=1
  else
    echo "ok $what (held at ${held_w}x$held_h, back at ${now_w}x$now_h)"
  fi
done
exit "$failed"
