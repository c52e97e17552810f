#!/usr/bin/env bash
# qz on a file that does not exist yet: "File not found", then typing, F2
# and Alt+X leave the file with the typed bytes and a final ^Z.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
start_qz notes.txt
wait_for '^File not found \(press Esc\)'
t send-keys -t e2e Escape
wait_for "^A  L 1 +C 1 +$E2E_DIR/notes.txt"
t send-keys -t e2e -l 'hello'
t send-keys -t e2e Enter
t send-keys -t e2e -l 'world'
wait_for '^A  L 2 +C 6 +\*'
t send-keys -t e2e F2
wait_for "^A  L 2 +C 6 +$E2E_DIR/notes.txt"
t send-keys -t e2e M-x
expect_terminal_back 0
printf 'hello\r\nworld\032' >"$E2E_DIR/expected"
cmp -s "$E2E_DIR/expected" "$E2E_DIR/notes.txt" ||
  fail "notes.txt holds $(od -c "$E2E_DIR/notes.txt" | head -3)"
ls -A "$E2E_DIR" | grep -q '^\.qz-' && fail "a temporary file was left"
echo "1 passed, 0 failed"
