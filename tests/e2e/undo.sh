#!/usr/bin/env bash
# qz in tmux: a typed letter and Alt+L, taken back with Alt+Backspace and
# put in again with Ctrl+Alt+Y, then saved: the file holds the text as the
# screen showed it.
. "$(dirname "$0")/lib/tmux.bash" "$@"

printf 'one\r\ntwo\r\nthree\r\n' >"$E2E_DIR/u.txt"
start_shell
start_qz u.txt
wait_for '^one *$'
t send-keys -t e2e -l 'X'
wait_for '^Xone *$'
t send-keys -t e2e Down M-l
wait_for '^three *$'
[ "$(row 2 | sed 's/ *$//')" = "three" ] || fail "Alt+L left row 2"
t send-keys -t e2e M-BSpace
wait_for '^two *$'
[ "$(row 3 | sed 's/ *$//')" = "three" ] || fail "undo of Alt+L: row 3"
t send-keys -t e2e M-BSpace
wait_for '^one *$'
row 25 | grep -Eq '^A +L 1 +C 1 +[^*]*Ins' || fail "undo of the typed X: $(row 25)"
t send-keys -t e2e M-BSpace
wait_for '^Nothing to undo'
t send-keys -t e2e C-M-y
wait_for '^Xone *$'
t send-keys -t e2e C-M-y
wait_for '^three *$'
[ "$(row 2 | sed 's/ *$//')" = "three" ] || fail "redo of Alt+L: row 2"
t send-keys -t e2e M-BSpace F2
wait_for "^A +L 2 +C 2 +$E2E_DIR/u.txt"
t send-keys -t e2e M-x
expect_terminal_back 0
printf 'Xone\r\ntwo\r\nthree\r\n\032' >"$E2E_DIR/expected"
cmp -s "$E2E_DIR/expected" "$E2E_DIR/u.txt" || fail "u.txt holds $(od -c "$E2E_DIR/u.txt" | head -3)"
echo "1 passed, 0 failed"
