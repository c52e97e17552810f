#!/usr/bin/env bash
# Inside GNU screen: typing with the status line's saved cursor, one-line
# and page scrolls through the scroll region, a pop-up and the shell leave
# every row where it belongs, and the editor ends cleanly.
. "$(dirname "$0")/lib/tmux.bash" "$@"
# "screen" is the helper that reads the pane; the program is GNU screen.
type -P screen >/dev/null 2>&1 || { echo "GNU screen is not installed: skipped"; exit 77; }

# rows_in_order WHAT FIRST: rows 1 to 24 show lines FIRST to FIRST + 23.
rows_in_order() {
  local numbers want
  numbers=$(screen | sed -n '1,24p' | sed -n 's/^.*line \([0-9]*\) of.*$/\1/p' | tr '\n' ' ')
  want=$(seq "$2" $(($2 + 23)) | tr '\n' ' ')
  [ "$numbers" = "$want" ] || fail "$1: rows show $numbers"
}

keys() {
  local k
  for k in "$@"; do
    t send-keys -t e2e "$k"
    sleep 0.05
  done
}

# The session lives in the test's own directory and is ended with the test,
# also when a check fails while it still runs.
export SCREENDIR="$E2E_DIR/screen"
mkdir -m 700 "$SCREENDIR"
trap 'command screen -S qz-e2e -X quit >/dev/null 2>&1; e2e_cleanup' EXIT

start_shell
for i in $(seq 1 60); do printf 'line %d of 60\r\n' "$i"; done >"$E2E_DIR/t.txt"
type_line "SCREENDIR=$SCREENDIR screen -q -S qz-e2e -e^Tt $QZ t.txt; echo screen-exit=\$?"
wait_for '^A +L 1 +C 1 '
rows_in_order "first screen" 1

keys PgDn Down Down Down
t send-keys -t e2e -l xyz
wait_for '^A +L 27 +C 4 +\*'
[ "$(row 24)" = "xyzline 27 of 60" ] || fail "typed text not on row 24"
rows_in_order "after typing" 4

keys Down Down
for i in $(seq 1 26); do keys Up; done
wait_for '^A +L 3 +C 4 '
rows_in_order "after scrolling back" 3

keys M-i
wait_for 'ASCII value:'
keys Escape
wait_gone 'ASCII value:'
rows_in_order "after the character table" 3

keys F10
wait_for 'Type EXIT to return to QZ'
type_line exit
wait_for '^A +L 3 +C 4 '
rows_in_order "after the shell" 3

keys M-x
wait_for 'Save\?'
keys n
wait_for '^screen-exit=0$'
