#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's fixed environment: a private Wine prefix
# (never ~/.wine), no Wine debug chatter, no Mono/Gecko install prompts, a fixed locale.
#
# CMake configures a copy of this file into the Windows build folder (build/windows/
# wine-emulator.sh) with that folder baked in; that copy is CMAKE_CROSSCOMPILING_EMULATOR, so
# CTest runs every Windows test as `wine-emulator.sh test.exe ARGS...`.
#
#   wine-emulator.sh PROGRAM.exe [ARGS...]   run a program; its exit code is passed through
#   wine-emulator.sh --init-prefix           create the prefix from the template (idempotent)
#   wine-emulator.sh --start-server          start a persistent wineserver for this prefix
#   wine-emulator.sh --stop-server           stop the wineserver of this prefix
#   wine-emulator.sh --print-env             print the environment a program gets
#
# Environment: RW_WINEPREFIX overrides the prefix folder, RW_WINE_TEMPLATE the template prefix
# it is copied from (build/windows/wineprefix-template). DISPLAY must name an X display
# (./test.sh starts a private Xvfb for the tests).
set -u

rw_build_dir='@RW_WINE_BUILD_DIR@'
case "$rw_build_dir" in
  @*) rw_build_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)" ;;  # unconfigured copy
esac

export WINEPREFIX="${RW_WINEPREFIX:-$rw_build_dir/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# A UTF-8 locale either way (Wine keeps non-ASCII argument bytes); RW_WINE_LC_ALL picks another
# one, such as ja_JP.UTF-8 for a Japanese system's ANSI code page (932).
export LC_ALL="${RW_WINE_LC_ALL:-C.UTF-8}"
unset WINELOADER WINESERVER

die() {
  echo "wine-emulator.sh: $*" >&2
  exit 2
}

# The loader that runs 64-bit programs. Debian keeps it out of PATH (/usr/lib/wine/wine64) and
# its /usr/bin/wine script would pick it too; other systems put wine64 on PATH.
find_wine() {
  local c
  for c in "$(command -v wine64 2>/dev/null)" /usr/lib/wine/wine64 /usr/lib64/wine/wine64 \
           /opt/wine-stable/bin/wine64 "$(command -v wine 2>/dev/null)"; do
    if [[ -n "$c" && -x "$c" ]]; then
      echo "$c"
      return 0
    fi
  done
  return 1
}

find_wineserver() {
  local c
  for c in /usr/lib/wine/wineserver64 /usr/lib64/wine/wineserver \
           "$(command -v wineserver 2>/dev/null)" /opt/wine-stable/bin/wineserver; do
    if [[ -n "$c" && -x "$c" ]]; then
      echo "$c"
      return 0
    fi
  done
  return 1
}

WINE="$(find_wine)" || die "no Wine found (install wine and wine64: scripts/install-deps.sh)"
WINESERVER_BIN="$(find_wineserver)" || die "no wineserver found (install wine64)"
# The loader and the server must be of one installation; the loader finds the server through
# this variable.
export WINESERVER="$WINESERVER_BIN"

# Every prefix of the build folder is a copy of one template prefix, made once by wineboot (some
# 15 seconds, 700 MB). The Windows system files of a copy, nine tenths of it, are hard links to
# the template's: Wine never writes them once a prefix is made. A prefix made by another Wine
# version is made again.
RW_WINE_TEMPLATE="${RW_WINE_TEMPLATE:-$rw_build_dir/wineprefix-template}"
# The Wine version and what init_template adds: a prefix made without the current additions is
# made again.
wine_version="$("$WINE" --version 2>/dev/null); help viewers, caption font links 1"

prefix_ready() {
  local dir="$1"
  [[ -f "$dir/system.reg" && -f "$dir/.rw-initialised" &&
     "$(cat "$dir/.rw-initialised" 2>/dev/null)" == "$wine_version" ]]
}

# The faces linked to Wine's caption and dialog faces, in order: IPA (fonts-ipafont-gothic,
# which install-deps.sh installs), Noto CJK, VL Gothic.
RW_FONT_LINKS='ipagp.ttf,IPAPGothic\0ipag.ttf,IPAGothic\0NotoSansCJK-Regular.ttc,Noto Sans CJK JP\0VL-PGothic-Regular.ttf,VL PGothic'

# The template: a booted prefix with what every prefix needs and no program ever run in it.
init_template() {
  local t="$RW_WINE_TEMPLATE"
  prefix_ready "$t" && return 0
  mkdir -p "$(dirname "$t")" || die "cannot create $(dirname "$t")"
  (
    flock 8 || die "cannot lock $t.lock"
    prefix_ready "$t" && exit 0
    echo "wine-emulator.sh: making the template Wine prefix $t (once, some seconds)" >&2
    rm -rf "$t"
    export WINEPREFIX="$t"
    "$WINE" wineboot -i >/dev/null 2>&1 || die "wineboot -i failed in $t"
    # A crashing program must end with an exit code, not wait on a crash dialog nobody sees.
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      >/dev/null 2>&1 || die "cannot write the registry of $t"
    # The help documents open as on Windows: a fresh prefix has Notepad's class "txtfile" but
    # maps no extension to it, and no viewer for .mht at all (its browser engine is off). The
    # read-me goes to Wine's Notepad, the guide (.mht) and pages to the host's browser through
    # winebrowser, as the class "htmlfile" and the http/https addresses already do.
    local ext cls
    for ext in .txt=txtfile .mht=htmlfile .mhtml=htmlfile; do
      cls="${ext#*=}"
      ext="${ext%%=*}"
      "$WINE" reg add "HKLM\\Software\\Classes\\$ext" /ve /t REG_SZ /d "$cls" /f >/dev/null 2>&1 ||
        die "cannot write the registry of $t"
    done
    "$WINE" reg add 'HKLM\Software\Classes\htmlfile\shell\open\command' /ve /t REG_SZ \
      /d '"C:\windows\system32\winebrowser.exe" "%1"' /f >/dev/null 2>&1 ||
      die "cannot write the registry of $t"
    # Title bars in Japanese ("オプション"): Wine draws captions, menus and message boxes with
    # its own faces (Tahoma, MS Shell Dlg), which have no Japanese glyphs. As Windows does, the
    # Japanese faces are linked to them (font linking): a character a face lacks is drawn from
    # the first linked face that has it. Faces that are not installed are passed over.
    local face
    for face in "Tahoma" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
      "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d "$RW_FONT_LINKS" /f >/dev/null 2>&1 ||
        die "cannot write the registry of $t"
    done
    "$WINESERVER" -w
    echo "$wine_version" >"$t/.rw-initialised"
  ) 8>"$t.lock"
}

# Files of a prefix that Wine writes after it is made: the registry, settings files, the
# users' folders. Everything else (DLLs, programs, code pages, themes) is only read.
is_shared_file() {
  case "$1" in
    *.reg | *.ini | *.inf | *.pnf | *.rw-initialised | */users/* | */ProgramData/*) return 1 ;;
    */drive_c/*) return 0 ;;
    *) return 1 ;;
  esac
}

# Copies the template into $WINEPREFIX: hard links where the file is only read (a full copy
# where links cannot be made, as across file systems), real copies of the rest.
copy_template() {
  local t="$RW_WINE_TEMPLATE" p="$WINEPREFIX" f
  rm -rf "$p"
  if cp -al "$t" "$p" 2>/dev/null; then
    while IFS= read -r -d '' f; do
      is_shared_file "$f" && continue
      cp -p "$f" "$f.rw-copy" && mv -f "$f.rw-copy" "$f" || return 1
    done < <(find "$p" -type f -links +1 -print0)
  else
    rm -rf "$p"
    cp -a "$t" "$p" || return 1
  fi
}

# Makes $WINEPREFIX from the template once. Several CTest jobs may start at once on a fresh
# prefix: the first one makes it while the others wait on the lock.
init_prefix() {
  prefix_ready "$WINEPREFIX" && return 0
  init_template || return 1
  mkdir -p "$(dirname "$WINEPREFIX")" || die "cannot create $(dirname "$WINEPREFIX")"
  (
    flock 9 || die "cannot lock $WINEPREFIX.lock"
    if ! prefix_ready "$WINEPREFIX"; then
      echo "wine-emulator.sh: making the Wine prefix $WINEPREFIX from the template" >&2
      [[ -d "$WINEPREFIX" ]] && "$WINESERVER" -k >/dev/null 2>&1
      copy_template || die "cannot copy $RW_WINE_TEMPLATE to $WINEPREFIX"
      rm -f "$WINEPREFIX/.rw-initialised"
      # Tests run on a bare Xvfb without a window manager, where Wine waits two seconds for an
      # answer that never comes each time a managed window is hidden. Their windows need no
      # manager. A prefix for a person's desktop (RW_WINE_MANAGED=1, as run.sh sets it) keeps
      # the normal, managed windows.
      if [[ "${RW_WINE_MANAGED:-0}" != 1 ]]; then
        "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
          >/dev/null 2>&1 || die "cannot write the registry of $WINEPREFIX"
        "$WINESERVER" -w
      fi
      echo "$wine_version" >"$WINEPREFIX/.rw-initialised"
    fi
  ) 9>"$WINEPREFIX.lock"
}

case "${1-}" in
  "")
    die "usage: wine-emulator.sh PROGRAM.exe [ARGS...] | --init-prefix | --start-server | --stop-server"
    ;;
  --init-prefix)
    init_prefix
    exit $?
    ;;
  --start-server)
    # A persistent server keeps Wine's own processes (services.exe, winedevice.exe, ...) alive
    # between programs. They inherit the standard output of the program that started them, so
    # they are started here, on /dev/null: started by a test, they would hold its output pipe
    # open and CTest would wait for them until the timeout.
    init_prefix || exit $?
    "$WINESERVER" -p || exit $?
    "$WINE" wineboot </dev/null >/dev/null 2>&1
    exit 0
    ;;
  --stop-server)
    [[ -d "$WINEPREFIX" ]] || exit 0
    "$WINESERVER" -k >/dev/null 2>&1
    "$WINESERVER" -w >/dev/null 2>&1
    exit 0
    ;;
  --print-env)
    printf 'WINE=%s\nWINESERVER=%s\nWINEPREFIX=%s\nWINEDEBUG=%s\nWINEDLLOVERRIDES=%s\n' \
      "$WINE" "$WINESERVER" "$WINEPREFIX" "$WINEDEBUG" "$WINEDLLOVERRIDES"
    printf 'WINEARCH=%s\nLC_ALL=%s\nDISPLAY=%s\n' "$WINEARCH" "$LC_ALL" "${DISPLAY-}"
    exit 0
    ;;
esac

if [[ -z "${DISPLAY-}" ]]; then
  die "DISPLAY is not set: Windows programs need an X display. Run the tests through ./test.sh" \
      "(it starts a private Xvfb), or start one yourself: Xvfb :99 -screen 0 1280x1024x24 &" \
      "then DISPLAY=:99 $0 $*"
fi
if [[ "$1" == */* && ! -e "$1" ]]; then
  die "no such program: $1"
fi

init_prefix || exit $?
exec "$WINE" "$@"
