#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (libFuzzer, AddressSanitizer, UBSan), replays the saved
# reproducers of earlier findings, then fuzzes every target for a bounded time, all targets at
# once. Exits non-zero when a reproducer or the fuzzing finds a crash, a leak, a hang, an
# allocation above the limit or a broken property.
#
#   tests/fuzz/build_and_run.sh                 build, replay, fuzz 60 s per target
#   RW_FUZZ_SECONDS=600 tests/fuzz/build_and_run.sh
#   RW_FUZZ_TARGETS="bitmap" tests/fuzz/build_and_run.sh
#   tests/fuzz/build_and_run.sh --make-seeds    rewrite tests/fuzz/corpus/ from the program
#
# Build folder: RW_FUZZ_BUILD (default build/fuzz). The corpus a run grows is kept there
# (corpus/<target>/), so later runs go on from it; tests/fuzz/corpus/<target>/ holds the seeds
# and is only read. A finding is written to <build>/artifacts/<target>/; commit it to
# tests/fuzz/regressions/<target>/ once it is fixed, so every run replays it.
set -uo pipefail

FUZZ_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
RW_ROOT="$(cd "$FUZZ_DIR/../.." && pwd)"
BUILD="${RW_FUZZ_BUILD:-$RW_ROOT/build/fuzz}"
SECONDS_PER_TARGET="${RW_FUZZ_SECONDS:-60}"
TARGETS="${RW_FUZZ_TARGETS:-config_reader bitmap recognize text_file picture area_finder learn record_history}"
JOBS="${RW_JOBS:-$(nproc 2>/dev/null || echo 2)}"

say() { printf '\n==> %s\n' "$*" >&2; }

build() {
  say "Building the fuzz targets in $BUILD"
  local compiler
  compiler="$(command -v clang++ || true)"
  if [[ -z "$compiler" ]]; then
    echo "clang++ not found (Debian: apt-get install clang libclang-rt-14-dev)" >&2
    return 1
  fi
  mkdir -p "$BUILD"
  cmake -S "$FUZZ_DIR" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
    >"$BUILD/configure.log" 2>&1 || {
    cat "$BUILD/configure.log" >&2
    return 1
  }
  cmake --build "$BUILD" -j"$JOBS"
}

# The sandboxes of the headless file system go to a private temporary folder, in memory when
# the machine has one.
make_tmp() {
  local base=/dev/shm
  [[ -d "$base" && -w "$base" ]] || base="$BUILD"
  FUZZ_TMP="$(mktemp -d "$base/rw-fuzz.XXXXXX")"
  export TMPDIR="$FUZZ_TMP"
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:malloc_context_size=10}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
LIMITS=(-rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 -detect_leaks=1)

# replay TARGET: runs the target once on each saved reproducer.
replay() {
  local target="$1"
  local dir="$FUZZ_DIR/regressions/$target"
  local -a files=()
  if [[ -d "$dir" ]]; then
    mapfile -t files < <(find "$dir" -type f ! -name '*.md' | sort)
  fi
  if ((${#files[@]} == 0)); then
    echo "$target: no saved reproducers"
    return 0
  fi
  if "$BUILD/${target}_fuzz" "${LIMITS[@]}" "${files[@]}" >"$BUILD/logs/$target.replay.log" 2>&1; then
    echo "$target: ${#files[@]} saved reproducers pass"
  else
    echo "$target: a saved reproducer FAILS (log: $BUILD/logs/$target.replay.log)"
    tail -n 30 "$BUILD/logs/$target.replay.log" >&2
    return 1
  fi
}

# fuzz TARGET: one bounded run; prints the executions and the outcome.
fuzz() {
  local target="$1"
  local work="$BUILD/corpus/$target"
  local artifacts="$BUILD/artifacts/$target"
  local log="$BUILD/logs/$target.log"
  mkdir -p "$work" "$artifacts"
  "$BUILD/${target}_fuzz" "$work" "$FUZZ_DIR/corpus/$target" "${LIMITS[@]}" \
    -max_total_time="$SECONDS_PER_TARGET" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" >"$log" 2>&1
  local rc=$?
  local runs
  runs="$(grep -a 'stat::number_of_executed_units' "$log" | awk '{print $2}' | tail -n1)"
  if ((rc == 0)); then
    echo "$target: ${runs:-?} executions in ${SECONDS_PER_TARGET} s, nothing found"
  else
    echo "$target: FINDING after ${runs:-?} executions (exit $rc, log: $log)"
    grep -aE 'ERROR:|SUMMARY:|fuzz property broken|Test unit written' "$log" | head -n 8
  fi
  return $rc
}

main() {
  if [[ "${1:-}" == "--make-seeds" ]]; then
    build || return 1
    make_tmp
    "$BUILD/rw_make_seeds" "$FUZZ_DIR/corpus"
    local rc=$?
    rm -rf "$FUZZ_TMP"
    return $rc
  fi

  build || return 1
  mkdir -p "$BUILD/logs"
  make_tmp
  local status=0 target

  say "Replaying saved reproducers"
  for target in $TARGETS; do
    replay "$target" || status=1
  done

  say "Fuzzing ${SECONDS_PER_TARGET} s per target: $TARGETS"
  local -A pids=()
  for target in $TARGETS; do
    fuzz "$target" >"$BUILD/logs/$target.summary" 2>&1 &
    pids[$target]=$!
  done
  for target in $TARGETS; do
    wait "${pids[$target]}" || status=1
    cat "$BUILD/logs/$target.summary"
  done

  rm -rf "$FUZZ_TMP"
  return $status
}

main "$@"
