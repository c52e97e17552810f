#!/usr/bin/env bash
# qz in tmux without QZ.CFG: two indented lines, Enter, Backspace and Del
# joining, Ins showing "Ovr" and overwriting.
. "$(dirname "$0")/lib/tmux.bash" "$@"
start_shell
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e -l '  one'
t send-keys -t e2e Enter
t send-keys -t e2e -l 'two'
t send-keys -t e2e Enter
wait_for '^A +L 3 +C 3 '
wait_row 1 '^  one *$'
wait_row 2 '^  two *$'
wait_row 25 'Ins Indent'
t send-keys -t e2e BSpace BSpace BSpace
wait_for '^A +L 2 +C 6 '
wait_row 3 '^ *$'
t send-keys -t e2e Up End Delete
wait_for '^  one  two *$'
t send-keys -t e2e IC
wait_for 'Ovr Indent'
t send-keys -t e2e Home
t send-keys -t e2e -l 'XY'
wait_for '^XYone  two *$'
wait_row 25 '^A +L 1 +C 3 +\*'
