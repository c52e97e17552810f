#!/usr/bin/env bash
# A 300-line file of lines of varied length: the movement keys, PgUp and
# PgDn and the Ctrl combinations move the cursor and scroll the screen,
# and the status line shows the line and column.
. "$(dirname "$0")/lib/tmux.bash" "$@"

# Line k is "wordk " and (k * 7) mod 40 x's; no line break after line 300.
line() { printf 'word%d %s' "$1" "$(head -c $(($1 * 7 % 40)) /dev/zero | tr '\0' x)"; }
for ((k = 1; k <= 300; k++)); do
  line "$k"
  ((k < 300)) && printf '\r\n'
done >"$E2E_DIR/long.txt"

start_shell
start_qz long.txt
wait_for '^A  L 1 +C 1 '

# step KEYS LINE COLUMN TOPLINE: after the keys the status line shows LINE
# and COLUMN, and the screen's first row shows line TOPLINE.
step() {
  local keys=$1 want_line=$2 want_column=$3 top=$4
  # shellcheck disable=SC2086
  t send-keys -t e2e $keys
  wait_for "^A  L $want_line +C $want_column "
  row 1 | grep -q "^word$top " || fail "after $keys row 1 is not line $top: $(row 1)"
}

step End 1 14 1
step 'Down Down Down' 4 14 1
# PgDn from row 4: the cursor lands 23 lines on, on the bottom row.
step NPage 27 14 4
row 24 | grep -q '^word27 ' || fail "line 27 is not on row 24"
# The end of the text: the last line, after its last character.
step C-NPage 300 29 277
step C-Home 277 1 277
# PgUp from the top row moves the screen by 23 lines.
step PPage 254 1 254
step C-End 277 1 254
step C-Right 277 9 254
step C-Left 277 1 254
step Right 277 2 254
step Left 277 1 254
step C-PPage 1 1 1
step Up 1 1 1
# Down from a long line onto shorter ones keeps aiming at the column.
step 'End Down' 2 14 1
step 'Up Home' 1 1 1

t send-keys -t e2e M-x
expect_terminal_back 0
echo "1 passed, 0 failed"
