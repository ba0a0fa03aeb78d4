#!/usr/bin/env bash
# Runs a Windows test program under Wine with a Western font set only: fontconfig limited to
# DejaVu and Liberation (no face with the Japanese glyphs), in a prefix of its own
# (BUILD/wineprefix-western) whose registry lists no other outside font. As a player's machine
# without a Japanese font looks.
#
#   run-western-fonts.sh EMULATOR PROGRAM.exe [ARGS...]
set -uo pipefail
emulator="$1"
shift
build="$(cd "$(dirname "$emulator")" && pwd)"
export RW_WINEPREFIX="$build/wineprefix-western"
conf="$build/fonts-western/fonts.conf"
mkdir -p "$build/fonts-western/cache"
cat >"$conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <cachedir>$build/fonts-western/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$conf"
"$emulator" --init-prefix || exit 2
# Wine keeps the outside fonts it found once in the registry and loads them from there: every
# entry of another folder goes.
for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Fonts' \
           'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'; do
  while IFS= read -r name; do
    [[ -n "$name" ]] || continue
    "$emulator" reg delete "$key" /v "$name" /f >/dev/null 2>&1
  done < <("$emulator" reg query "$key" 2>/dev/null | tr -d '\r' |
    awk -F '    REG_SZ    ' 'NF == 2 && $2 ~ /^Z:/ && $2 !~ /dejavu|liberation/ {
      sub(/^    /, "", $1); print $1 }')
done
"$emulator" reg delete 'HKCU\Software\Wine\Fonts\Cache' /f >/dev/null 2>&1
"$emulator" --stop-server
exec "$emulator" "$@"
