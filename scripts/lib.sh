# shellcheck shell=bash
# Shell functions shared by ./test.sh and ./run.sh (sourced, not run).
# Needs: RW_ROOT (the repository root).

RW_JOBS="${RW_JOBS:-$(nproc 2>/dev/null || echo 2)}"
RW_XVFB_PID=""
RW_XVFB_DISPLAY=""

rw_say() { printf '\n==> %s\n' "$*" >&2; }

rw_now() { date +%s; }

# Seconds since $1 (a rw_now value), as "42s".
rw_since() { echo "$(($(rw_now) - $1))s"; }

# rw_install_deps --run | --test: the packages for running, or for running and testing; apt's
# output goes to build/install-deps.log.
rw_install_deps() {
  mkdir -p "$RW_ROOT/build"
  RW_INSTALL_LOG="$RW_ROOT/build/install-deps.log" bash "$RW_ROOT/scripts/install-deps.sh" "$@"
}

# rw_build PRESET [TARGET...]: configure (cheap when nothing changed) and build a preset. Extra
# configure options come from the array RW_CONFIGURE_ARGS when it is set.
rw_build() {
  local preset="$1"
  shift
  local -a targets=()
  if (($# > 0)); then targets=(--target "$@"); fi
  local -a options=()
  if [[ -n "${RW_CONFIGURE_ARGS+x}" ]]; then options=("${RW_CONFIGURE_ARGS[@]}"); fi
  cmake --preset "$preset" "${options[@]}" >"$RW_ROOT/build/configure-$preset.log" 2>&1 || {
    cat "$RW_ROOT/build/configure-$preset.log" >&2
    echo "configure of preset $preset failed" >&2
    return 1
  }
  cmake --build --preset "$preset" -j"$RW_JOBS" "${targets[@]}"
}

# rw_start_xvfb [WxHxDEPTH]: starts a private Xvfb (screen 1280x1024x24 unless given) on a free
# display number; sets DISPLAY, RW_XVFB_PID, RW_XVFB_DISPLAY.
rw_start_xvfb() {
  local screen="${1:-1280x1024x24}" fdfile
  fdfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fdfile" \
    >/dev/null 2>&1 &
  RW_XVFB_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    if [[ -s "$fdfile" ]]; then break; fi
    if ! kill -0 "$RW_XVFB_PID" 2>/dev/null; then break; fi
    sleep 0.1
  done
  RW_XVFB_DISPLAY="$(tr -dc '0-9' <"$fdfile")"
  rm -f "$fdfile"
  if [[ -z "$RW_XVFB_DISPLAY" ]]; then
    echo "could not start Xvfb" >&2
    rw_stop_xvfb
    return 1
  fi
  export DISPLAY=":$RW_XVFB_DISPLAY"
}

rw_stop_xvfb() {
  if [[ -n "$RW_XVFB_PID" ]]; then
    kill "$RW_XVFB_PID" 2>/dev/null || true
    wait "$RW_XVFB_PID" 2>/dev/null || true
    RW_XVFB_PID=""
  fi
}

# The emulator script that CMake configured into the Windows build folder.
rw_wine() {
  "$RW_ROOT/build/windows/wine-emulator.sh" "$@"
}

# ---- The real program and the practice target under Wine (./run.sh, scripts/screenshot.sh) ----

# A Unix path as Wine's Z: drive names it (Z:\work\main\...).
rw_windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The X window id of the first top-level window whose title begins with $1 ("" when none).
rw_x_window_id() {
  xwininfo -root -tree 2>/dev/null |
    awk -v t="\"$1" 'index($0, t) { print $1; exit }'
}

# rw_grab_x_window ID OUT.png: the window's pixels as a PNG (ImageMagick).
rw_grab_x_window() {
  import -window "$1" "$2" 2>/dev/null
}

# rw_demo_config FOLDER: writes the demonstration settings into FOLDER/RW2MConfig.ini with the
# program's own writer (democonfig.exe), unless the folder has a configuration already.
rw_demo_config() {
  local folder="$1" tool="$RW_ROOT/build/windows/tools/democonfig.exe"
  if [[ -f "$folder/RW2MConfig.ini" ]]; then
    echo "Using the settings in $folder/RW2MConfig.ini" >&2
    return 0
  fi
  (cd "$folder" && rw_wine "$tool" . </dev/null)
}

# rw_close_program IMAGE PID: ends a program of the prefix as a user would, its windows asked
# to close (taskkill without /f); a program still running 20 seconds later is ended (PID, the
# process that runs it under Wine). Nothing to do when PID is empty or gone.
rw_close_program() {
  local image="$1" pid="$2"
  [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null || return 0
  rw_wine taskkill /im "$image" >/dev/null 2>&1 </dev/null
  local i
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.2
  done
  kill "$pid" 2>/dev/null
}

# rw_follow_records FOLDER COUNT PID: prints the rows of the record files in FOLDER/log as they
# are written from now on, until COUNT rows have come (0: no limit) or the process PID ends.
# Returns 0 when COUNT rows came.
rw_follow_records() {
  local folder="$1" count="$2" pid="$3"
  local -A seen=()
  local rows=0 file n line
  for file in "$folder"/log/PayAdvice*; do
    [[ -f "$file" ]] && seen[$file]=$(wc -l <"$file")
  done
  while kill -0 "$pid" 2>/dev/null; do
    for file in "$folder"/log/PayAdvice*; do
      [[ -f "$file" ]] || continue
      n=0
      while IFS= read -r line; do
        n=$((n + 1))
        ((n > ${seen[$file]:-0})) || continue
        seen[$file]=$n
        line="${line%$'\r'}"
        printf '%s\n' "$line"
        # Every line but a file's header is a row.
        [[ "$line" == " Day  Time"* ]] || rows=$((rows + 1))
      done <"$file"
    done
    if ((count > 0 && rows >= count)); then return 0; fi
    sleep 2
  done
  return 1
}
