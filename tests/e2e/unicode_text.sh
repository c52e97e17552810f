#!/usr/bin/env bash
# qz on a UTF-8 text with characters code page 437 lacks: each shown as
# itself in its cells, wide ones in two, the column counted in cells; and a
# name typed with such a character at Save As is the name written.
. "$(dirname "$0")/lib/tmux.bash" "$@"

line='Price: 5 €, Café “quoted” — 東京 😀'
printf '%s\nnext\n' "$line" >"$E2E_DIR/prices.txt"
start_shell
start_qz prices.txt
wait_for '^Unix text'
[ "$(row 1 | sed 's/ *$//')" = "$line" ] || fail "row 1 shows '$(row 1)'"
t send-keys -t e2e End
# Three of its characters are wide: the line end is cell 36.
wait_for '^A  L 1 +C 36 '
t send-keys -t e2e S-F2
wait_for '^New file name:'
t send-keys -t e2e -l 'naïve€.txt'
t send-keys -t e2e Enter
for ((i = 0; i < 100; i++)); do [ -e "$E2E_DIR/naïve€.txt" ] && break; sleep 0.05; done
t send-keys -t e2e M-x
expect_terminal_back 0
[ -e "$E2E_DIR/naïve.txt" ] && fail "saved as naïve.txt"
cmp -s "$E2E_DIR/prices.txt" "$E2E_DIR/naïve€.txt" ||
  fail "naïve€.txt holds $(od -c "$E2E_DIR/naïve€.txt" 2>&1 | head -3)"
echo "1 passed, 0 failed"
