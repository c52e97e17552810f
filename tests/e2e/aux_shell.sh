#!/usr/bin/env bash
# qz in tmux: F10 hands the terminal to $SHELL with the notice on the normal
# screen and takes it back after exit, the text and its changed flag as they
# were; without SHELL the error is shown and the editor goes on.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
printf '#!/bin/sh\necho ran >"%s/shell-ran"\n' "$E2E_DIR" >"$E2E_DIR/marker-shell"
chmod +x "$E2E_DIR/marker-shell"

# A shell that leaves a marker and ends at once.
type_line "export SHELL=$E2E_DIR/marker-shell"
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e -l "kept text"
wait_for '^kept text *$'
t send-keys -t e2e F10
for _ in $(seq 100); do
  [ -f "$E2E_DIR/shell-ran" ] && break
  sleep 0.05
done
[ -f "$E2E_DIR/shell-ran" ] || fail "the shell did not run"
wait_flag alternate_on 1
wait_for '^kept text *$'
wait_for '^A  L 1     C 10    \*'
t send-keys -t e2e M-x
wait_for '^File in A has been changed\. Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0

# An interactive /bin/sh, left with exit.
type_line "clear; export SHELL=/bin/sh"
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e F10
wait_flag alternate_on 0
wait_for '^Type EXIT to return to QZ \.\.\.$'
# The notice stands alone on a cleared screen, the shell's prompt under it.
[ "$(row 1)" = "Type EXIT to return to QZ ..." ] || fail "the notice is not on row 1 of a clear screen"
type_line "echo from-the-shell"
wait_for '^from-the-shell$'
type_line "exit"
wait_flag alternate_on 1
t send-keys -t e2e M-z
wait_for '^QZ, the text editor for Ostrelle'
t send-keys -t e2e M-x
expect_terminal_back 0

# No shell at all.
type_line "clear; unset SHELL"
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e F10
wait_for '^Can not find COMMAND\.COM  \(press Esc\)'
t send-keys -t e2e Escape
t send-keys -t e2e M-z
wait_for '^QZ, the text editor for Ostrelle'
t send-keys -t e2e M-x
expect_terminal_back 0
echo "1 passed, 0 failed"
