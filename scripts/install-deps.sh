#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and the machine lacks.
# A second run with everything present asks apt nothing and takes well under a second.
# Used by ./test.sh and ./run.sh; runs as root (CI, fresh machines) or through sudo.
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

# Everything the project needs, one list. Later work adds its packages here.
RW_PACKAGES=(
  # native build and tests
  cmake ninja-build make g++ libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang "$(clang_rt_package)"
  # Windows cross build (posix-threads MinGW-w64)
  g++-mingw-w64-x86-64-posix
  # Wine, 64-bit. Installed without its recommended packages, so the ones a GUI program under
  # Xvfb really uses are named here: the fonts Wine draws with and the X extensions it loads.
  wine64 wine fonts-wine fonts-liberation
  # the Japanese glyphs of the captions and log texts ("：", "検出")
  fonts-ipafont-gothic
  libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 libxxf86vm1
  # the virtual X display, screenshots
  xvfb xauth x11-utils imagemagick
  # real mouse clicks on the virtual display for the gesture tests
  xdotool
  # flock (prefix lock)
  util-linux
)

log() { echo "install-deps: $*" >&2; }

missing_packages() {
  local p status
  for p in "${RW_PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)"
    [[ "$status" == "installed" ]] || echo "$p"
  done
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

  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q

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
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${installable[@]}"
  fi

  mapfile -t missing < <(missing_packages)
  if ((${#missing[@]} > 0)); then
    log "still missing after the install: ${missing[*]}"
    return 1
  fi
}

main "$@"
