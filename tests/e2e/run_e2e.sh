#!/usr/bin/env bash
# Runs one end-to-end test on a display and a Wine prefix of its own, so that it meets
# neither the other end-to-end tests nor the other Windows tests: the game window is found by
# its title, captures read the screen where it lies, the window in front must be the game's,
# and only one copy of the program runs per prefix. CTest calls it (tests/e2e/CMakeLists.txt):
#
#   run_e2e.sh NAME BUILD_DIR TEST_EXE PROGRAM_EXE TARGET_EXE [TEST ARGS...]
#
# The prefix (BUILD_DIR/e2e/prefix-NAME) is kept for the next run; the run folder
# (BUILD_DIR/e2e/run-NAME) starts empty and is kept for a look afterwards.
set -u

if (($# < 5)); then
  echo "usage: run_e2e.sh NAME BUILD_DIR TEST_EXE PROGRAM_EXE TARGET_EXE [TEST ARGS...]" >&2
  exit 2
fi
name="$1" build="$2" test_exe="$3" program="$4" target="$5"
shift 5

RW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=scripts/lib.sh
source "$RW_ROOT/scripts/lib.sh"

emulator="$build/wine-emulator.sh"
export RW_WINEPREFIX="$build/e2e/prefix-$name"
# A bare Xvfb has no window manager: unmanaged windows, as the other Windows tests have.
export RW_WINE_MANAGED=0
work="$build/e2e/run-$name"

# A Unix path as Wine's Z: drive sees it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  if [[ -n "${RW_E2E_MAKE_READONLY:-}" ]] && mountpoint -q "$work/readonly" 2>/dev/null; then
    "${as_root[@]}" umount "$work/readonly"
  fi
  # Ends every program of the prefix (a test that failed may leave some) and its server.
  "$emulator" --stop-server >/dev/null 2>&1
  rw_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

as_root=()
[[ "$(id -u)" == 0 ]] || as_root=(sudo -n)
# A mount left by a run that was killed first, so that the folder can go.
if mountpoint -q "$work/readonly" 2>/dev/null; then
  "${as_root[@]}" umount "$work/readonly" || exit 1
fi
rm -rf "$work"
mkdir -p "$work" || exit 1

# RW_E2E_MAKE_READONLY: a program folder the program cannot write, a read-only bind mount of a
# source folder that the test fills (the program and its settings). Mounting takes root (or
# passwordless sudo); without it the test is skipped.
if [[ -n "${RW_E2E_MAKE_READONLY:-}" ]]; then
  mkdir -p "$work/source" "$work/readonly" || exit 1
  if ! "${as_root[@]}" mount --bind "$work/source" "$work/readonly" 2>/dev/null; then
    echo "run_e2e.sh: a read-only mount needs root or passwordless sudo; skipped" >&2
    exit 77
  fi
  if ! "${as_root[@]}" mount -o remount,bind,ro "$work/readonly"; then
    "${as_root[@]}" umount "$work/readonly"
    exit 1
  fi
  RW_E2E_READONLY="$(windows_path "$work/readonly")"
  RW_E2E_READONLY_SOURCE="$(windows_path "$work/source")"
  export RW_E2E_READONLY RW_E2E_READONLY_SOURCE
fi

# RW_E2E_LOCALE (en_US, ja_JP): Wine runs under that locale in UTF-8, which gives its programs
# the ANSI code page of such a system (1252, 932). The locale is made once into the build
# folder (localedef, from the locales package), so the system's own locales stay as they are.
if [[ -n "${RW_E2E_LOCALE:-}" ]]; then
  locales="$build/e2e/locales"
  if [[ ! -d "$locales/$RW_E2E_LOCALE.UTF-8" ]]; then
    mkdir -p "$locales"
    localedef -i "$RW_E2E_LOCALE" -f UTF-8 "$locales/$RW_E2E_LOCALE.UTF-8" >/dev/null 2>&1
    if [[ ! -d "$locales/$RW_E2E_LOCALE.UTF-8" ]]; then
      echo "run_e2e.sh: cannot make the locale $RW_E2E_LOCALE.UTF-8 (package locales)" >&2
      exit 1
    fi
  fi
  export LOCPATH="$locales" RW_WINE_LC_ALL="$RW_E2E_LOCALE.UTF-8"
fi
rw_start_xvfb || exit 1
# Wine's own processes start here, on /dev/null, not on the test's output (CTest would wait for
# them), and the first start of a prefix (wineboot, some seconds) happens before the clock of
# the test starts.
"$emulator" --start-server || {
  echo "run_e2e.sh: cannot start Wine in $RW_WINEPREFIX" >&2
  exit 1
}

RW_E2E_WORK="$(windows_path "$work")"
RW_E2E_PROGRAM="$(windows_path "$program")"
RW_E2E_TARGET="$(windows_path "$target")"
export RW_E2E_WORK RW_E2E_PROGRAM RW_E2E_TARGET

"$emulator" "$test_exe" --gtest_color=no "$@"
rc=$?
if ((rc != 0)); then
  # What the program wrote, for the log of a failed run.
  for log in "$work"/*/debug.txt; do
    [[ -f "$log" ]] || continue
    echo "---- $log" >&2
    tr -d '\r' <"$log" | head -n 60 >&2
  done
  find "$work" -type f | sort >&2
fi
exit "$rc"
