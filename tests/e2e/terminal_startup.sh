#!/usr/bin/env bash
# qz in tmux: the start-up line in scheme 3's colours, the about line, an
# unbound key and Esc with the bell, and Alt+X giving the shell its screen
# back.
. "$(dirname "$0")/lib/tmux.bash" "$@"

# Every bell the pane rings adds a line to this file.
BELLS="$E2E_DIR/bells"
: >"$BELLS"
wait_bells() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(wc -l <"$BELLS")" -ge "$1" ] && return 0
    sleep 0.05
  done
  fail "$(wc -l <"$BELLS") bells rung, not $1"
}

start_shell "set-hook -g alert-bell 'run-shell \"echo bell >>$BELLS\"'"
type_line "echo shell-was-here"
start_qz
wait_for '^Editor for Ostrelle v\. 1\.0\. Press F1 for help'
[ "$(row 25 | sed 's/ *$//')" = "Editor for Ostrelle v. 1.0. Press F1 for help" ] ||
  fail "start-up line not on row 25"
# Scheme 3: text light grey on blue (17h), message line blue on light grey (71h).
row_sgr 1 | grep -q $'\e\[37m\e\[44m' || fail "text rows not light grey on blue: $(row_sgr 1 | cat -v)"
row_sgr 25 | grep -q $'\e\[34m\e\[47mEditor for Ostrelle' || fail "row 25 not blue on light grey"
[ -z "$(screen | sed -n '1,24p' | tr -d ' \n')" ] || fail "text area not blank"

t send-keys -t e2e M-z
wait_for '^QZ, the text editor for Ostrelle\. Version 1\.0, 10 Nov 1997\.'
[ "$(wc -l <"$BELLS")" = 0 ] || fail "a bell before any unbound key"
t send-keys -t e2e S-F10
wait_for '^This key has no function'
wait_bells 1
t send-keys -t e2e M-z
wait_for '^QZ, the text editor'
# A lone Esc counts once the Esc delay (300 ms here) has passed.
t send-keys -t e2e Escape
wait_for '^This key has no function'
wait_bells 2
t send-keys -t e2e M-z
wait_for '^QZ, the text editor'
# Keys the PC keyboard does not have are ignored altogether.
t send-keys -t e2e F11 F12 C-Up M-Left
sleep 0.3
row 25 | grep -q '^QZ, the text editor' || fail "a key without a PC counterpart did something"
[ "$(wc -l <"$BELLS")" = 2 ] || fail "a key without a PC counterpart rang the bell"

t send-keys -t e2e M-x
expect_terminal_back 0
screen | grep -q '^shell-was-here$' || fail "the shell's screen did not come back"
echo "1 passed, 0 failed"
