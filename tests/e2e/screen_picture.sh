#!/usr/bin/env bash
# The README's pictures come from the editor's own screen: the picture tool
# beside qz draws the text with its block and status line, the help page and
# the character table as SVG.
set -uo pipefail
tool="$(dirname "${1:?usage: $0 path/to/qz}")/qz_screen_picture"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
"$tool" "$dir" || fail "the tool failed"
for name in screen help chartable; do
  [ "$(head -c 4 "$dir/$name.svg")" = "<svg" ] && tail -1 "$dir/$name.svg" | grep -q '^</svg>$' ||
    fail "$name.svg is no SVG picture"
done
# Row 25 of the first picture is the status line, with the name as "~/".
row25=$(grep -o '<text x="[0-9]*" y="396"[^>]*>[^<]*' "$dir/screen.svg" | sed 's/.*>//' | tr -d '\n')
[ "${row25:0:9}" = "AL8C1~/LE" ] || fail "status line of screen.svg: $row25"
# The marked block has a background of its own.
grep -q 'y="80" width="[0-9]*" height="16" fill="#00AAAA"' "$dir/screen.svg" ||
  fail "no block in screen.svg"
grep -q '>☺</text>' "$dir/chartable.svg" || fail "chartable.svg lacks the glyph of 01h"
ls "$dir"/*.svg >/dev/null && [ ! -e "$dir/LETTER.TXT" ] || fail "the tool left its text behind"
echo "1 passed, 0 failed"
