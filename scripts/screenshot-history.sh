#!/usr/bin/env bash
# Takes the README's picture docs/history-window.png: the Wine test of the History window
# (tests/win32/history_window.cpp) opens the real window on a month of evenings of record files
# on a private virtual display and, asked by RW_HISTORY_PICTURE, saves the window as the screen
# shows it. About a minute after the build.
#
#   scripts/screenshot-history.sh
#   RW_SHOT_OUT=file.png scripts/screenshot-history.sh   somewhere else than docs/
set -uo pipefail

RW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$RW_ROOT" || exit 1
# shellcheck source=scripts/lib.sh
source "$RW_ROOT/scripts/lib.sh"

out="$(realpath -m "${RW_SHOT_OUT:-$RW_ROOT/docs/history-window.png}")"
trap 'rw_stop_xvfb' EXIT

main() {
  rw_install_deps || return 1
  mkdir -p "$RW_ROOT/build"
  rw_build windows test_win32_history_window || return 1
  rw_start_xvfb 1280x1024x24 || return 1
  rm -f "$out"
  # Wine's drive Z: is the root of the Linux file system.
  RW_HISTORY_PICTURE="Z:${out//\//\\}" ctest --preset windows -R '^test_win32_history_window$' \
    --output-on-failure || return 1
  [[ -s "$out" ]] || {
    echo "no picture was written to $out" >&2
    return 1
  }
  echo "wrote $out"
}

main "$@"
