#!/usr/bin/env bash
# qz in tmux: record a macro, save the setup, quit, start again in the same
# directory, and the macro plays back from QZ.CFG.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e M-d
wait_for '^Define keyboard Macro nr\. \(1-10\): 1'
t send-keys -t e2e 3 Enter
t send-keys -t e2e -l abc
t send-keys -t e2e M-d
wait_for '^abc *$'
t send-keys -t e2e S-F1
wait_for '^Display  Environment  File  Printer  Save-setup'
t send-keys -t e2e s
wait_for '^Save current setup\? \(Y/N\)'
t send-keys -t e2e y
wait_for '^Setup saved as QZ\.CFG in current directory'
[ "$(stat -c %s "$E2E_DIR/QZ.CFG")" = 2042 ] || fail "QZ.CFG is not 2,042 bytes"
t send-keys -t e2e M-x
wait_for '^File in A has been changed\. Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0

start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e M-3
wait_for '^abc *$'
t send-keys -t e2e M-3
wait_for '^abcabc *$'
t send-keys -t e2e M-x
wait_for '^File in A has been changed'
t send-keys -t e2e n
expect_terminal_back 0
echo "1 passed, 0 failed"
