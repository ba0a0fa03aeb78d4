#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the machine lacks of what the project needs. Two
# lists: what building and running the program takes (./run.sh), and what the tests take
# beside it (./test.sh). A second run with everything present asks apt nothing and takes well
# under a second.
#
#   scripts/install-deps.sh --run    the packages for building and running Ratewright
#   scripts/install-deps.sh          those and the packages for the tests (--test)
#
# Runs as root (CI, fresh machines) or through sudo. apt's own output goes to RW_INSTALL_LOG
# (default: a file in the temporary folder); the terminal gets what is being installed and how
# far it got.
set -euo pipefail

# The fuzzers need the clang runtime of the clang that is (or will be) installed: its major
# version from clang itself, else from the clang package's dependency, else Debian 12's 14.
clang_rt_package() {
  local v=""
  if command -v clang >/dev/null 2>&1; then
    v="$(clang -dumpversion 2>/dev/null | cut -d. -f1)"
  fi
  if [[ -z "$v" ]] && command -v apt-cache >/dev/null 2>&1; then
    v="$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)"
  fi
  echo "libclang-rt-${v:-14}-dev"
}

# Building the Windows program (MinGW-w64) and running it under Wine on a virtual display.
RW_RUN_PACKAGES=(
  cmake ninja-build
  # Windows cross build (posix-threads MinGW-w64)
  g++-mingw-w64-x86-64-posix
  # Wine, 64-bit. Installed without its recommended packages, so the ones a GUI program under
  # Xvfb really uses are named here: the fonts Wine draws with and the X extensions it loads.
  wine64 wine fonts-wine fonts-liberation
  # a face with the Japanese glyphs of the captions and log texts ("：", "検出"), which the
  # program picks for itself
  fonts-ipafont-gothic
  libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 libxxf86vm1
  # the virtual X display, finding and picturing the program's windows
  xvfb xauth x11-utils imagemagick xdotool
  # flock (Wine prefix lock)
  util-linux
)

# The tests beside that: the native build and its tests, the Windows tests' GoogleTest sources,
# benchmarks, the fuzzers; and what the history's tables and page are read back with (pandas,
# LibreOffice, a browser), which its benchmark also sets against pandas.
test_packages() {
  echo make g++ libgtest-dev libgmock-dev googletest libbenchmark-dev
  echo python3-pandas libreoffice-calc-nogui chromium
  echo clang "$(clang_rt_package)"
  # the programs' resources read back (pefile); the help page rendered by a real browser
  echo python3-pefile chromium
  # a light window manager: the main window resized as on a player's desktop
  echo openbox
  # the locales the end-to-end tests run Wine under (a Western and a Japanese code page)
  echo locales
}

RW_PACKAGES=("${RW_RUN_PACKAGES[@]}")
case "${1:---test}" in
  --run) ;;
  --test) mapfile -t -O "${#RW_PACKAGES[@]}" RW_PACKAGES < <(test_packages | tr ' ' '\n') ;;
  *)
    echo "usage: install-deps.sh [--run | --test]" >&2
    exit 2
    ;;
esac
RW_INSTALL_LOG="${RW_INSTALL_LOG:-${TMPDIR:-/tmp}/ratewright-install-deps.log}"

log() { echo "install-deps: $*" >&2; }

missing_packages() {
  local p status
  for p in "${RW_PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)"
    [[ "$status" == "installed" ]] || echo "$p"
  done
}

# apt-get install in the background, its output in the log; every few seconds a line of how
# many of the packages (with what they depend on) are set up.
install_packages() {
  log "installing $# of them and what they depend on (on a fresh machine some hundred" \
    "packages, a few minutes)"
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "$@" >>"$RW_INSTALL_LOG" 2>&1 &
  local pid=$! last="" now total done_count
  while kill -0 "$pid" 2>/dev/null; do
    sleep 5
    total="$(sed -n 's/^[0-9]* upgraded, \([0-9]*\) newly installed.*/\1/p' \
      "$RW_INSTALL_LOG" | tail -n 1)"
    done_count="$(grep -c '^Setting up ' "$RW_INSTALL_LOG" || true)"
    now="${done_count} of ${total:-?} set up"
    if [[ "$now" != "$last" && -n "$total" ]]; then
      log "  $now"
      last="$now"
    fi
  done
  if ! wait "$pid"; then
    tail -n 30 "$RW_INSTALL_LOG" >&2
    log "apt-get install failed (all of its output: $RW_INSTALL_LOG)"
    return 1
  fi
  log "installed"
}

main() {
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    log "not a Debian-like system (no dpkg/apt-get): install these yourself: ${RW_PACKAGES[*]}"
    return 0
  fi

  local missing
  mapfile -t missing < <(missing_packages)
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  log "missing: ${missing[*]}"

  local -a as_root=()
  if [[ "$(id -u)" != 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      log "not root and no sudo: as root, run: apt-get install ${missing[*]}"
      return 1
    fi
  fi

  # sudo asks for a password here, in the foreground, not behind the background install; an
  # account with passwordless sudo (whose password may be locked) is never asked.
  if ((${#as_root[@]} > 0)); then
    sudo -n true 2>/dev/null || sudo -v || return 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  mkdir -p "$(dirname "$RW_INSTALL_LOG")"
  : >"$RW_INSTALL_LOG"
  log "apt's output: $RW_INSTALL_LOG"
  log "reading the package lists (apt-get update)"
  if ! "${as_root[@]}" apt-get update -q >>"$RW_INSTALL_LOG" 2>&1; then
    tail -n 20 "$RW_INSTALL_LOG" >&2
    log "apt-get update failed"
    return 1
  fi

  # Name only packages this system knows, and say which it does not.
  local -a installable=()
  local p policy
  for p in "${missing[@]}"; do
    # (Captured first: with pipefail, `apt-cache | grep -q` fails when grep stops reading early.)
    policy="$(apt-cache policy "$p" 2>/dev/null || true)"
    if [[ "$policy" =~ Candidate:\ [^\(] ]]; then
      installable+=("$p")
    else
      log "warning: no package '$p' on this system; skipped"
    fi
  done
  if ((${#installable[@]} > 0)); then
    install_packages "${installable[@]}" || return 1
  fi

  mapfile -t missing < <(missing_packages)
  if ((${#missing[@]} > 0)); then
    log "still missing after the install: ${missing[*]}"
    return 1
  fi
}

main "$@"
