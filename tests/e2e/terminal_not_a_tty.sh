#!/usr/bin/env bash
# Without a terminal qz says so in one line and ends with exit code 1;
# --help and --version need none.
QZ=${1:?usage: $0 path/to/qz}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$QZ" </dev/null >"$dir/out" 2>"$dir/err"
code=$?
[ "$code" = 1 ] || fail "exit code $code, not 1"
[ "$(wc -l <"$dir/err")" = 1 ] || fail "standard error is not one line: $(cat "$dir/err")"
[ ! -s "$dir/out" ] || fail "wrote to standard output"

"$QZ" --version >"$dir/out" </dev/null || fail "--version failed"
grep -q '^qz 1\.0$' "$dir/out" || fail "--version printed $(cat "$dir/out")"
"$QZ" --help >"$dir/out" </dev/null || fail "--help failed"
grep -q '^Usage: qz \[FILE\]' "$dir/out" || fail "--help printed no usage"
echo "1 passed, 0 failed"
