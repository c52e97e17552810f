#!/usr/bin/env bash
# qz in tmux: F1 draws help page 1 with its boxes in line characters and
# its arrows, the pages turn, and Esc brings the screen back as it was.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e -l "some text"
wait_for '^some text *$'
before=$(screen)
t send-keys -t e2e F1
wait_for '^          ┌────────────────────┬─────────────────┐$'
wait_for '^┌─────────┼────────────────────┼─────────────────┤$'
wait_for '^│ ◄─      │ PREVIOUS CHARACTER │ PREVIOUS WORD   │$'
wait_for '^│ ─►      │ NEXT CHARACTER     │ NEXT WORD       │$'
wait_for '^│ ↑       │ PREVIOUS LINE      │                 │$'
wait_for '^└───────────┴───────────────────────────────┘$'
[ "$(row 25 | sed 's/ *$//')" = "Press any key to continue" ] || fail "no page prompt on row 25"
t send-keys -t e2e Space
wait_for '^│ F9  │ NEXT WINDOW │ PREVIOUS WINDOW               │$'
t send-keys -t e2e Escape
wait_for '^some text *$'
[ "$(screen)" = "$before" ] || fail "the screen after the help differs from the one before"

t send-keys -t e2e M-x
wait_for '^File in A has been changed\. Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0
echo "1 passed, 0 failed"
