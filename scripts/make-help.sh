#!/usr/bin/env bash
# Rebuilds docs/help/HowToUse_MI.mht, the guide that the Help menu's "How To Use" opens: the
# page docs/help/src/HowToUse.html and the pictures it shows, packed into one MHTML file
# (multipart/related: the page, then each picture base64-encoded, named by its Content-Location).
#
#   scripts/make-help.sh           pack the page (bash, perl, coreutils; python3 checks the
#                                  result when it is there)
#   scripts/make-help.sh --areas   first retake docs/help/src/capture-areas.png: the practice
#                                  target under Wine on a virtual display (Xvfb), with the three
#                                  default capture areas drawn in (ImageMagick); builds the
#                                  target in the Windows build folder first
#   RW_HELP_BUILD=DIR scripts/make-help.sh --areas   another Windows build folder than
#                                  build/windows (configured from the windows preset)
#   scripts/make-help.sh --check   whether docs/help/HowToUse_MI.mht is what its sources give
#                                  (after a new docs/main-window.png, say); writes nothing
#
# Pictures: an <img src="NAME"> of the page is docs/help/src/NAME, or docs/NAME when there is
# none there (the README's docs/main-window.png: take it anew with scripts/screenshot.sh, then
# run this script). The page is written in UTF-8 and packed as plain ASCII: every other
# character becomes an HTML character reference, so the part stays valid in the windows-1252
# code page it declares. The part is quoted-printable, so every line end of the page stays a
# line end (Chromium joins the lines of a 7bit part without a blank: "every6 minutes", and the
# samples in <pre> on one line). Placeholders @TXT_HEADER@, @CSV_HEADER@ and @LOG_HEADER@ take the
# record-file headers and the text log's column header from the program's sources, so the
# samples on the page are the program's own.
set -euo pipefail

RW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$RW_ROOT"

src_dir="$RW_ROOT/docs/help/src"
template="$src_dir/HowToUse.html"
out="$RW_ROOT/docs/help/HowToUse_MI.mht"
boundary="----=_RatewrightHelp_Part"
# The parts' locations: the pictures' relative names resolve against the page's location. The
# base is an address of the reserved .invalid domain, which no reader ever fetches: readers
# take the parts from the file by these names. (A file:///C:/ base does not do: Chromium, the
# engine of the browser that opens .mht files on today's Windows, serves no file: address from
# an archive, and the pictures stay empty.)
base="https://ratewright.invalid/help/"
page_name="HowToUse_MI.htm"

die() {
  echo "make-help.sh: $*" >&2
  exit 1
}

# The C++ string constant NAME of FILE (adjacent literals joined), as its text.
cpp_string() {
  local file="$1" name="$2"
  perl -0777 -ne '
    if (/\b'"$name"'\[\]\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);/s) {
      my $lits = $1; my $s = "";
      $s .= $1 while $lits =~ /"((?:[^"\\]|\\.)*)"/g;
      print $s; exit 0;
    }
    exit 1;' "$file" || die "no constant $name in $file"
}

# "sx sy ex ey" of the full-screen default of capture area $1 (0 level, 1 experience, 2 money).
default_area() {
  local line
  line="$(grep -E "s\.CaptureArea\[$1\] = \{" "$RW_ROOT/src/config/settings.cpp")" ||
    die "no default for capture area $1 in src/config/settings.cpp"
  # {35 + dx, 578 + dy, 50, 9} -> 35 578 50 9
  sed -E 's/.*\{ *([0-9]+) *\+ *dx *, *([0-9]+) *\+ *dy *, *([0-9]+) *, *([0-9]+) *\}.*/\1 \2 \3 \4/' \
    <<<"$line"
}

# ---- The capture-areas picture (--areas) ---------------------------------------------------

# Set while --areas runs, for the cleanup at exit.
areas_build=""
areas_work=""
areas_target_pid=""
areas_xvfb=0

finish_areas() {
  if [[ -n "$areas_target_pid" ]] && kill -0 "$areas_target_pid" 2>/dev/null; then
    "$areas_build/wine-emulator.sh" --stop-server || true
    wait "$areas_target_pid" 2>/dev/null || true
  fi
  if ((areas_xvfb)); then rw_stop_xvfb; fi
  if [[ -n "$areas_work" ]]; then rm -rf "$areas_work"; fi
}

take_areas_picture() {
  areas_build="${RW_HELP_BUILD:-$RW_ROOT/build/windows}"
  local picture="$src_dir/capture-areas.png"
  # shellcheck source=scripts/lib.sh
  source "$RW_ROOT/scripts/lib.sh"
  rw_install_deps
  if [[ -z "${RW_HELP_BUILD:-}" ]]; then
    mkdir -p "$RW_ROOT/build"
    rw_build windows ratewright-target
  else
    [[ -f "$areas_build/CMakeCache.txt" ]] || cmake --preset windows -B "$areas_build" >/dev/null
    cmake --build "$areas_build" --target ratewright-target
  fi
  trap finish_areas EXIT
  areas_work="$(mktemp -d)"
  rw_start_xvfb
  areas_xvfb=1
  export RW_WINEPREFIX="$areas_build/wineprefix-help"
  "$areas_build/wine-emulator.sh" --init-prefix
  # Values as a level-50 player might have them; no steps while the picture is taken.
  "$areas_build/wine-emulator.sh" "$areas_build/ratewright-target.exe" --level 50 --exp 654300 \
    --money 2521000 --interval-ms 3600000 </dev/null >/dev/null 2>&1 &
  areas_target_pid=$!
  local id="" i
  for ((i = 0; i < 150; i++)); do
    id="$(rw_x_window_id "MapleStory")"
    [[ -n "$id" ]] && break
    sleep 0.2
  done
  [[ -n "$id" ]] || die "the practice window did not appear"
  sleep 2  # its first paint
  rw_grab_x_window "$id" "$areas_work/screen.png" || die "no picture of the practice window"
  "$areas_build/wine-emulator.sh" --stop-server
  wait "$areas_target_pid" 2>/dev/null || true
  areas_target_pid=""
  draw_areas "$areas_work/screen.png" "$picture"
  echo "wrote $picture ($(stat -c %s "$picture") bytes)"
}

# draw_areas SCREEN.png OUT.png: each capture area framed in its colour, with a four-fold
# enlargement of what it holds and its name and default position beside it.
draw_areas() {
  local screen="$1" picture="$2"
  local font=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
  local bold=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
  [[ -f "$font" && -f "$bold" ]] || die "no Liberation fonts (fonts-liberation)"
  local -a names=("1  Level" "2  Experience" "3  Money")
  local -a colours=("#ffb020" "#40e070" "#40c8ff")
  # Where each enlargement goes on the 800 x 600 screen (its top-left corner), and on which
  # side of the area it lies.
  local -a zoom_at=("20 440 up" "400 440 up" "170 258 right")
  local -a args=()
  local i sx sy ex ey zx zy side zw zh line
  for i in 0 1 2; do
    read -r sx sy ex ey < <(default_area "$i")
    read -r zx zy side <<<"${zoom_at[$i]}"
    zw=$(((ex + 4) * 4))
    zh=$(((ey + 4) * 4))
    if [[ "$side" == up ]]; then
      line="$((sx + ex / 2)),$((sy - 3)) $((zx + zw / 2)),$((zy + zh + 4))"
    else
      line="$((sx + ex + 2)),$((sy + ey / 2)) $((zx)),$((zy + zh / 2))"
    fi
    # The enlargement: the area and a 2-pixel margin, four times, framed.
    args+=("(" "$screen" -crop "$((ex + 4))x$((ey + 4))+$((sx - 2 < 0 ? 0 : sx - 2))+$((sy - 2))"
      +repage -filter point -resize 400% -bordercolor "${colours[$i]}" -border 2 ")"
      -geometry "+$zx+$zy" -composite)
    # The frame on the screen, the line to the enlargement, the texts.
    args+=(-fill none -stroke "${colours[$i]}" -strokewidth 2
      -draw "rectangle $((sx - 2)),$((sy - 2)) $((sx + ex + 1)),$((sy + ey + 1))"
      -strokewidth 1 -draw "line $line"
      -stroke none -fill "${colours[$i]}" -font "$bold" -pointsize 16
      -annotate "+$zx+$((zy - 30))" "${names[$i]}"
      -fill "#e8eef4" -font "$font" -pointsize 13
      -annotate "+$zx+$((zy - 12))" "Start X $sx, Y $sy    Size $ex x $ey pixels")
  done
  convert "$screen" "${args[@]}" \
    -fill "#e8eef4" -font "$bold" -pointsize 18 \
    -annotate +20+36 "The three capture areas on the game screen (full-screen mode)" \
    -font "$font" -pointsize 14 \
    -annotate +20+60 "In window mode every area starts 3 pixels further right and 22 further down." \
    -annotate +20+80 "File > Setting, page \"Area Setting\": change them there; \"Test\" shows what they hold." \
    -strip -colors 64 PNG8:"$picture"
}

# ---- The page ---------------------------------------------------------------------------------

# The page with its placeholders filled, every non-ASCII character as a character reference,
# and CR LF line ends.
page_text() {
  local txt csv log
  txt="$(cpp_string "$RW_ROOT/src/measure/wage_record.h" kWageRecordHeaderTxt)"
  csv="$(cpp_string "$RW_ROOT/src/measure/wage_record.h" kWageRecordHeaderCsv)"
  log="$(cpp_string "$RW_ROOT/src/measure/result_display.h" kLogColumnHeader)"
  TXT="$txt" CSV="$csv" LOG="$log" perl -CSD -pe '
    s/\@TXT_HEADER\@/$ENV{TXT}/g; s/\@CSV_HEADER\@/$ENV{CSV}/g; s/\@LOG_HEADER\@/$ENV{LOG}/g;
    s/([^\x00-\x7F])/sprintf("&#%d;", ord($1))/ge;
    s/\r?\n\z/\r\n/;' "$template"
}

# Standard input (CR LF lines) as quoted-printable: lines of at most 76 characters with soft
# breaks, "=" and trailing blanks encoded, every CR LF a hard line end.
quoted_printable() {
  perl -MMIME::QuotedPrint -0777 -ne 's/\r\n/\n/g; print encode_qp($_, "\r\n");'
}

# The file of picture NAME: docs/help/src/NAME, else docs/NAME.
picture_file() {
  local name="$1"
  if [[ -f "$src_dir/$name" ]]; then
    echo "$src_dir/$name"
  elif [[ -f "$RW_ROOT/docs/$name" ]]; then
    echo "$RW_ROOT/docs/$name"
  else
    die "the page shows $name, but neither docs/help/src/$name nor docs/$name exists"
  fi
}

pack_page() {
  [[ -f "$template" ]] || die "no page $template"
  local page
  page="$(page_text)"
  if grep -q '@[A-Z_]*@' <<<"$page"; then die "a placeholder of the page is unknown"; fi
  if awk 'length($0) > 990 { exit 0 } END { exit 1 }' <<<"$page"; then
    die "a line of the page is too long for one MIME line"
  fi
  local -a pictures=()
  mapfile -t pictures < <(grep -o '<img [^>]*src="[^"]*"' "$template" |
    sed -E 's/.*src="([^"]*)"/\1/' | awk '!seen[$0]++')
  local tmp="$out.tmp"
  {
    printf 'MIME-Version: 1.0\r\n'
    printf 'Content-Type: multipart/related; boundary="%s"; type="text/html"\r\n' "$boundary"
    printf 'Subject: How to use Ratewright\r\n'
    printf '\r\nThis is a single-file web page (MHTML).\r\n'
    printf '\r\n--%s\r\n' "$boundary"
    printf 'Content-Type: text/html; charset="windows-1252"\r\n'
    printf 'Content-Transfer-Encoding: quoted-printable\r\n'
    printf 'Content-Location: %s%s\r\n\r\n' "$base" "$page_name"
    printf '%s\r\n' "$page" | quoted_printable
    local name file
    for name in "${pictures[@]}"; do
      [[ "$name" =~ ^[A-Za-z0-9._-]+\.png$ ]] || die "picture names are plain .png names: $name"
      file="$(picture_file "$name")"
      printf '\r\n--%s\r\n' "$boundary"
      printf 'Content-Type: image/png\r\n'
      printf 'Content-Transfer-Encoding: base64\r\n'
      printf 'Content-Location: %s%s\r\n\r\n' "$base" "$name"
      base64 -w 76 "$file" | sed 's/$/\r/'
    done
    printf '\r\n--%s--\r\n' "$boundary"
  } >"$tmp"
  check_page "$tmp"
  mv "$tmp" "$out"
  echo "wrote $out ($(stat -c %s "$out") bytes; pictures: ${pictures[*]})"
}

# Reads the file back as a mail reader would: one page part, every picture it shows present
# and a PNG, every picture part shown.
check_page() {
  command -v python3 >/dev/null 2>&1 || {
    echo "make-help.sh: no python3, the packed page is not checked" >&2
    return 0
  }
  python3 - "$1" <<'EOF'
import email, re, sys, urllib.parse
with open(sys.argv[1], "rb") as f:
    msg = email.message_from_binary_file(f)
assert msg.get_content_type() == "multipart/related", msg.get_content_type()
parts = msg.get_payload()
page = parts[0]
assert page.get_content_type() == "text/html", page.get_content_type()
assert page["Content-Transfer-Encoding"] == "quoted-printable", page["Content-Transfer-Encoding"]
html = page.get_payload(decode=True).decode("ascii")
images = {}
for p in parts[1:]:
    assert p.get_content_type() == "image/png", p.get_content_type()
    data = p.get_payload(decode=True)
    assert data.startswith(b"\x89PNG\r\n\x1a\n"), p["Content-Location"]
    images[p["Content-Location"]] = data
for src in re.findall(r'<img [^>]*src="([^"]*)"', html):
    where = urllib.parse.urljoin(page["Content-Location"], src)
    assert where in images, "no part for " + src
    images[where] = None
unused = [k for k, v in images.items() if v is not None]
assert not unused, "pictures not shown: %s" % unused
EOF
}

# Packs the page into a scratch file and compares it with the one in docs/help/.
check_up_to_date() {
  local committed="$out" scratch
  scratch="$(mktemp)"
  out="$scratch"
  pack_page >/dev/null
  out="$committed"
  if cmp -s "$scratch" "$committed"; then
    rm -f "$scratch"
    echo "docs/help/HowToUse_MI.mht is up to date"
    return 0
  fi
  rm -f "$scratch"
  echo "docs/help/HowToUse_MI.mht is not what its sources give: run scripts/make-help.sh" >&2
  return 1
}

main() {
  case "${1-}" in
    "") ;;
    --areas) take_areas_picture ;;
    --check)
      check_up_to_date
      return
      ;;
    *) die "usage: scripts/make-help.sh [--areas | --check]" ;;
  esac
  pack_page
}

main "$@"
