#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the native tests (AddressSanitizer +
# UBSan), the Windows tests under Wine on a private virtual X display, the end-to-end runs of
# the real program, and the fuzz targets (beside the Windows tests).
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
declare -a RW_SKIPPED=()   # "<ctest test>" or "<ctest test>: <case>" skipped
RW_WINESERVER_STARTED=""
RW_FUZZ_PID=""
RW_HEARTBEAT_PID=""
RW_FUZZ_LOG="$RW_ROOT/build/fuzz-run.log"

cleanup() {
  if [[ -n "$RW_HEARTBEAT_PID" ]]; then kill "$RW_HEARTBEAT_PID" 2>/dev/null || true; fi
  if [[ -n "$RW_FUZZ_PID" ]]; then kill "$RW_FUZZ_PID" 2>/dev/null || true; fi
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
    local -a skipped=()
    mapfile -t skipped < <(skipped_cases "$log" "$RW_ROOT/build/$preset/Testing/Temporary/LastTest.log")
    # A test CTest skipped is neither passed nor failed; a case skipped inside a Windows test
    # program leaves that program passed, and is counted on its own.
    local whole=0 s
    for s in "${skipped[@]}"; do
      [[ "$s" == *": "* ]] || whole=$((whole + 1))
    done
    RW_PASSED=$((RW_PASSED + total - failed - whole))
    RW_FAILED=$((RW_FAILED + failed))
    RW_SKIPPED+=("${skipped[@]/#/$preset: }")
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

# skipped_cases CTEST_LOG LAST_TEST_LOG: the skipped ones, one a line: the tests CTest skipped
# (by name), then the cases a test program skipped inside a test that ran ("<test>: <case>",
# from GoogleTest's closing list in the program's output).
skipped_cases() {
  local log="$1" last="$2"
  local -a whole=()
  mapfile -t whole < <(sed -n '/The following tests did not run:/,/^$/p' "$log" |
    sed -nE 's/^[[:space:]]+[0-9]+ - (.*) \(Skipped\)$/\1/p')
  printf '%s\n' "${whole[@]}" | sed '/^$/d'
  [[ -f "$last" ]] || return 0
  awk -v whole="$(printf '%s\n' "${whole[@]}")" '
    BEGIN { n = split(whole, w, "\n"); for (i = 1; i <= n; i++) if (w[i] != "") skip[w[i]] = 1 }
    /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; listed = 0; next }
    /^\[  SKIPPED \] [0-9]+ tests?, listed below:$/ { listed = 1; next }
    listed && /^\[  SKIPPED \] [^ ]+$/ { if (!(test in skip)) print test ": " $4; next }
    { listed = 0 }
  ' "$last"
}

# The end-to-end runs going on now (their names, as in e2e_txt), read from the processes.
running_e2e() {
  local f args name
  for f in /proc/[0-9]*/cmdline; do
    args="$({ tr '\0' ' ' <"$f"; } 2>/dev/null)" || continue
    [[ "$args" == *"$RW_ROOT/tests/e2e/run_e2e.sh "* ]] || continue
    name="${args#*run_e2e.sh }"
    echo "e2e_${name%% *}"
  done | sort -u | tr '\n' ' '
}

# CTest prints a test only when it ends, and the end-to-end runs take real minutes: every
# minute a line says what the run still waits for.
heartbeat() {
  local start="$1" e2e fuzz
  while sleep 60; do
    e2e="$(running_e2e)"
    fuzz=""
    if [[ -n "$RW_FUZZ_PID" ]] && kill -0 "$RW_FUZZ_PID" 2>/dev/null; then fuzz="fuzzing"; fi
    echo "  ... $(rw_since "$start"): still running: ${e2e:-Windows tests }${fuzz}" >&2
  done
}

# The fuzz targets, built and run in the background (at a lower priority) while the Windows
# tests run; their output goes to build/fuzz-run.log and is shown when they are done.
start_fuzzing() {
  rw_say "Fuzz targets (libFuzzer, AddressSanitizer + UBSan): built and run beside the" \
    "Windows tests, about a minute and a half; output in $RW_FUZZ_LOG"
  nice -n 10 bash "$RW_ROOT/tests/fuzz/build_and_run.sh" >"$RW_FUZZ_LOG" 2>&1 &
  RW_FUZZ_PID=$!
  RW_FUZZ_START=$(rw_now)
}

finish_fuzzing() {
  [[ -n "$RW_FUZZ_PID" ]] || return 0
  if kill -0 "$RW_FUZZ_PID" 2>/dev/null; then
    rw_say "Waiting for the fuzz targets to finish"
  fi
  if wait "$RW_FUZZ_PID"; then
    RW_RESULT[fuzz]=ok
  else
    RW_RESULT[fuzz]="findings"
  fi
  RW_FUZZ_PID=""
  rw_say "Fuzz targets done ($(rw_since "$RW_FUZZ_START") since they started)"
  # The build's progress lines are left out; what was replayed and found is shown.
  grep -v '^\[[0-9]*/[0-9]*\] ' "$RW_FUZZ_LOG" || true
}

main() {
  local t0 start
  t0=$(rw_now)

  rw_say "Installing what building, running and testing need (only what is missing)"
  rw_install_deps --test || return 1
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
        start_fuzzing
        rw_say "Wine prefix ready in $(rw_since "$start"); Windows tests under Wine. The three" \
          "end-to-end runs of the real program take real minutes and end last (about four" \
          "minutes in all); a line every minute says what is still running."
        start=$(rw_now)
        heartbeat "$start" &
        RW_HEARTBEAT_PID=$!
        run_ctest windows -j"$RW_WINE_JOBS"
        kill "$RW_HEARTBEAT_PID" 2>/dev/null || true
        wait "$RW_HEARTBEAT_PID" 2>/dev/null || true
        RW_HEARTBEAT_PID=""
        ;;
    esac
  done

  # The readers of outside files and the recogniser, fuzzed for a bounded time (about a minute
  # for all targets at once), after replaying every earlier finding: beside the Windows tests,
  # or here when those were not built.
  [[ -n "$RW_FUZZ_PID" ]] || start_fuzzing
  finish_fuzzing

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
  if ((${#RW_SKIPPED[@]} > 0)); then
    echo "Skipped:"
    printf '  %s\n' "${RW_SKIPPED[@]}"
  fi
  echo "$RW_PASSED passed, $RW_FAILED failed, ${#RW_SKIPPED[@]} skipped"
  return "$status"
}

main "$@"
