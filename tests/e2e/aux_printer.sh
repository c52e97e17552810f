#!/usr/bin/env bash
# qz in tmux: Alt+P sends the text byte for byte to the file QZ_PRINTER
# names; a QZ_PRINTER that cannot be written reports the printer error and
# aborts the print.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
type_line "export QZ_PRINTER=$E2E_DIR/out.prn"
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e -l one
t send-keys -t e2e Enter
t send-keys -t e2e -l two
wait_for '^two *$'
t send-keys -t e2e M-p
wait_for '^Print entire file buffer\? \(Y/N\)'
t send-keys -t e2e y
wait_for '^Printing completed'
printf 'one\r\ntwo' | cmp -s - "$E2E_DIR/out.prn" ||
  fail "the printer got: $(od -c "$E2E_DIR/out.prn" | head -3)"
t send-keys -t e2e M-e
sleep 0.2
printf 'one\r\ntwo\f' | cmp -s - "$E2E_DIR/out.prn" || fail "Alt+E sent no form feed"
t send-keys -t e2e M-x
wait_for '^File in A has been changed\. Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0

type_line "clear; export QZ_PRINTER=$E2E_DIR/no/such/dir/lp"
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e -l text
wait_for '^text *$'
t send-keys -t e2e M-p
wait_for '^Print entire file buffer\? \(Y/N\)'
t send-keys -t e2e y
wait_for '^Device write fault \(press Esc\)'
t send-keys -t e2e Escape
wait_for '^Printing aborted'
t send-keys -t e2e M-x
wait_for '^File in A has been changed\. Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0
echo "1 passed, 0 failed"
