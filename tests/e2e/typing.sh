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
[ "$(row 1 | sed 's/ *$//')" = "  one" ] || fail "row 1"
[ "$(row 2 | sed 's/ *$//')" = "  two" ] || fail "row 2 not indented"
row 25 | grep -q 'Ins Indent' || fail "status line lacks Ins Indent"
t send-keys -t e2e BSpace BSpace BSpace
wait_for '^A +L 2 +C 6 '
[ -z "$(row 3 | tr -d ' ')" ] || fail "Backspace did not join"
t send-keys -t e2e Up End Delete
wait_for '^  one  two *$'
t send-keys -t e2e IC
wait_for 'Ovr Indent'
t send-keys -t e2e Home
t send-keys -t e2e -l 'XY'
wait_for '^XYone  two *$'
row 25 | grep -Eq '^A +L 1 +C 3 +\*' || fail "status line: $(row 25)"
