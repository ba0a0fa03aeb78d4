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
  # Ends every program of the prefix (a test that failed may leave some) and its server.
  "$emulator" --stop-server >/dev/null 2>&1
  rw_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

rm -rf "$work"
mkdir -p "$work" || exit 1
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
