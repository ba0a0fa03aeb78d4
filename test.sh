#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the native tests (AddressSanitizer +
# UBSan) and the Windows tests under Wine, on a private virtual X display.
#
#   ./test.sh                 everything
#   RW_JOBS=4 ./test.sh       fewer parallel jobs (default: nproc)
#   RW_TEST_RELEASE=1 ./test.sh   also build the native-release preset (benchmarks)
set -uo pipefail

RW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$RW_ROOT" || exit 1
# shellcheck source=scripts/lib.sh
source "$RW_ROOT/scripts/lib.sh"

RW_WINE_JOBS="${RW_WINE_JOBS:-4}"
declare -A RW_RESULT=()    # preset -> "ok" | "build failed" | "tests failed"
declare -a RW_SUMMARY=()   # closing lines of each ctest run
RW_PASSED=0
RW_FAILED=0
RW_WINESERVER_STARTED=""

cleanup() {
  if [[ -n "$RW_WINESERVER_STARTED" ]]; then
    rw_wine --stop-server || true
  fi
  rw_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# run_ctest PRESET ARGS...: runs ctest, keeps its log, adds its counts to the totals.
run_ctest() {
  local preset="$1"
  shift
  local log="$RW_ROOT/build/$preset/ctest.log"
  local start rc
  start=$(rw_now)
  ctest --preset "$preset" "$@" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  rw_say "ctest $preset: exit $rc in $(rw_since "$start")"
  local line
  line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1)"
  if [[ -n "$line" ]]; then
    local failed total
    failed="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")"
    total="$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")"
    RW_PASSED=$((RW_PASSED + total - failed))
    RW_FAILED=$((RW_FAILED + failed))
    RW_SUMMARY+=("$preset: $line")
    local failures
    failures="$(sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^\s+[0-9]+ - ' || true)"
    if [[ -n "$failures" ]]; then
      RW_SUMMARY+=("$failures")
    fi
  else
    RW_SUMMARY+=("$preset: ctest printed no summary (exit $rc)")
  fi
  if ((rc != 0)); then
    RW_RESULT[$preset]="tests failed"
    return 1
  fi
  RW_RESULT[$preset]="ok"
}

main() {
  local t0 start
  t0=$(rw_now)

  rw_say "Installing missing packages"
  rw_install_deps || return 1
  mkdir -p "$RW_ROOT/build"

  local preset
  local -a built=()
  for preset in native-debug windows; do
    rw_say "Building preset $preset (-j$RW_JOBS)"
    start=$(rw_now)
    if rw_build "$preset"; then
      built+=("$preset")
      rw_say "Built $preset in $(rw_since "$start")"
    else
      RW_RESULT[$preset]="build failed"
      rw_say "Build of $preset FAILED after $(rw_since "$start")"
    fi
  done
  if [[ -n "${RW_TEST_RELEASE:-}" ]]; then
    rw_say "Building preset native-release"
    rw_build native-release || RW_RESULT[native-release]="build failed"
  fi

  # Always a private display, even under a desktop: nothing pops up on the user's screen.
  rw_say "Starting a private Xvfb"
  rw_start_xvfb || return 1
  echo "Xvfb on $DISPLAY (pid $RW_XVFB_PID)" >&2

  for preset in "${built[@]}"; do
    case "$preset" in
      native-debug)
        rw_say "Native tests (AddressSanitizer + UBSan)"
        run_ctest native-debug -j"$RW_JOBS"
        ;;
      windows)
        rw_say "Preparing the Wine prefix"
        start=$(rw_now)
        if ! rw_wine --init-prefix; then
          RW_RESULT[windows]="Wine prefix failed"
          continue
        fi
        if rw_wine --start-server; then
          RW_WINESERVER_STARTED=1
        else
          echo "A wineserver already runs for this prefix (another test run?): sharing it." >&2
        fi
        rw_say "Wine prefix ready in $(rw_since "$start"); Windows tests under Wine"
        run_ctest windows -j"$RW_WINE_JOBS"
        ;;
    esac
  done

  # The readers of outside files and the recogniser, fuzzed for a bounded time (about a minute
  # for all targets at once), after replaying every earlier finding.
  rw_say "Fuzz targets (libFuzzer, AddressSanitizer + UBSan)"
  start=$(rw_now)
  if bash "$RW_ROOT/tests/fuzz/build_and_run.sh"; then
    RW_RESULT[fuzz]=ok
  else
    RW_RESULT[fuzz]="findings"
  fi
  rw_say "Fuzzing done in $(rw_since "$start")"

  rw_say "Summary (total $(rw_since "$t0"))"
  local status=0
  for preset in native-debug windows native-release fuzz; do
    if [[ -n "${RW_RESULT[$preset]+x}" ]]; then
      echo "$preset: ${RW_RESULT[$preset]}"
      [[ "${RW_RESULT[$preset]}" == ok ]] || status=1
    fi
  done
  local line
  for line in "${RW_SUMMARY[@]}"; do
    echo "$line"
  done
  echo "$RW_PASSED passed, $RW_FAILED failed"
  return "$status"
}

main "$@"
