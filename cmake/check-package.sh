#!/usr/bin/env bash
# Checks the distribution zip: it holds the program, the command-line reader, the help
# documents and the licence, the program starts from a folder it was unzipped into (its trace
# file appears beside it) and so does the reader (it answers --help).
#   check-package.sh ZIP EMULATOR
set -uo pipefail
zip="$1"
emulator="$2"
fail() { echo "check-package: $*" >&2; exit 1; }

[[ -f "$zip" ]] || fail "no package at $zip"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
(cd "$dir" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
for f in ratewright.exe ratewright-read.exe ratewright-history.exe ReadMe_MI.txt HowToUse_MI.mht LICENSE.txt; do
  [[ -f "$dir/$f" ]] || fail "$f is missing from the package"
done
listed="$(cd "$dir" && find . -type f | sort | tr '\n' ' ')"
echo "package holds: $listed"

# Started from the unpacked folder, the program writes its trace there first thing.
"$emulator" "$dir/ratewright.exe" >/dev/null 2>&1 &
pid=$!
started=""
for _ in $(seq 1 60); do
  if grep -q "Starting Program  Ratewright  for MapleStory" "$dir/debug.txt" 2>/dev/null; then
    started=1
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[[ -n "$started" ]] || fail "ratewright.exe did not start from the unpacked folder"
echo "ratewright.exe started from the unpacked folder: $(head -n 1 "$dir/debug.txt" | tr -d '\r')"

usage="$("$emulator" "$dir/ratewright-read.exe" --help 2>/dev/null </dev/null | tr -d '\r')"
[[ "$usage" == "usage: ratewright-read "* ]] || fail "ratewright-read.exe did not run from the unpacked folder"
echo "ratewright-read.exe ran from the unpacked folder: $usage"
usage="$("$emulator" "$dir/ratewright-history.exe" --help 2>/dev/null </dev/null | tr -d '\r')"
[[ "$usage" == "usage: ratewright-history "* ]] || fail "ratewright-history.exe did not run from the unpacked folder"
echo "ratewright-history.exe ran from the unpacked folder: $usage"
