#!/usr/bin/env bash
# qz in tmux: Alt+I opens the character table, Right moves to 1, and Enter
# types the smiley into the text; Esc types nothing.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e M-i
wait_for 'ASCII value:   0'
t send-keys -t e2e Right
wait_for 'ASCII value:   1'
t send-keys -t e2e Enter
wait_for '^☺ *$'
t send-keys -t e2e M-i
wait_for 'ASCII value:   0'
t send-keys -t e2e Escape
wait_for '^A  L 1     C 2'
row 1 | grep -q '^☺ *$' || fail "Esc in the table typed something"

t send-keys -t e2e M-x
wait_for '^File in A has been changed\. Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0
echo "1 passed, 0 failed"
