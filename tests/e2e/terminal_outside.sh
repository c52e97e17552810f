#!/usr/bin/env bash
# A terminal larger than 80 x 25 shows nothing but its own colours outside
# the editor's screen, through typing, scrolls, pop-ups, the shell and
# resizes; the scroll region leaves no row out of place.
. "$(dirname "$0")/lib/tmux.bash" "$@"
command -v python3 >/dev/null 2>&1 || { echo "python3 is not installed: skipped"; exit 77; }

# Reads the pane with its colours; prints the first cell right of column 80
# or below row 25 that is not a blank in the terminal's default colours.
OUTSIDE_CHECK='
import re, sys
bg, reverse, bad = None, False, ""
for r, line in enumerate(sys.stdin.read().split("\n")[:30]):
    col = 0
    for part in re.split(r"(\x1b\[[0-9;:]*m)", line):
        if part.startswith("\x1b["):
            codes = [int(c or 0) for c in re.split("[;:]", part[2:-1])]
            i = 0
            while i < len(codes):
                c = codes[i]
                if c == 0:
                    bg, reverse = None, False
                elif c == 7:
                    reverse = True
                elif c == 27:
                    reverse = False
                elif 40 <= c <= 47 or 100 <= c <= 107:
                    bg = c
                elif c == 49:
                    bg = None
                elif c in (38, 48):
                    n = 5 if codes[i + 1:i + 2] == [2] else 3
                    if c == 48:
                        bg = tuple(codes[i:i + n])
                    i += n - 1
                i += 1
            continue
        for ch in part:
            if (col >= 80 or r >= 25) and not bad and (ch != " " or bg is not None or reverse):
                bad = "row %d column %d shows %r on %s%s" % (
                    r + 1, col + 1, ch, bg, " reversed" if reverse else "")
            col += 1
print(bad)
'
outside_plain() {
  local found
  found=$(t capture-pane -e -N -p -t e2e | python3 -c "$OUTSIDE_CHECK")
  [ -z "$found" ] || fail "$1: $found"
}

# rows_in_order WHAT: rows 1 to 24 show consecutive lines of the text.
rows_in_order() {
  local numbers
  numbers=$(screen | sed -n '1,24p' | sed -n 's/^.*line \([0-9]*\) of.*$/\1/p' | tr '\n' ' ')
  [ "$(echo "$numbers" | wc -w)" = 24 ] || fail "$1: not 24 text rows: $numbers"
  echo "$numbers" | awk '{ for (i = 2; i <= NF; i++) if ($i != $(i - 1) + 1) exit 1 }' ||
    fail "$1: rows out of order: $numbers"
}

# wait_still: until the pane stays the same for a fifth of a second.
wait_still() {
  local before i
  for ((i = 0; i < 25; i++)); do
    before=$(screen)
    sleep 0.2
    [ "$(screen)" = "$before" ] && return 0
  done
  fail "the screen never settled"
}

for i in $(seq 1 60); do printf "line %d of the text\r\n" "$i"; done >"$E2E_DIR/text.txt"
start_shell
t resize-window -t e2e -x 100 -y 30
# tmux erases in the current colour whatever TERM says; xterm's entry says so.
for term in screen xterm-256color; do
  QZ_ENV="TERM=$term"
  start_qz text.txt
  wait_for '^line 1 of the text'
  outside_plain "$term: first screen"
  t send-keys -t e2e -l 'abc'
  wait_for '^abcline 1 of the text'
  t send-keys -t e2e End BSpace BSpace
  wait_for '^abcline 1 of the te *$'
  outside_plain "$term: typing"
  # Down past the last row scrolls one line at a time, PgDn a page, Up back.
  for _ in $(seq 27); do t send-keys -t e2e Down; done
  wait_for '^line 28 of the text'
  [ "$(row 1)" = "line 5 of the text" ] || fail "$term: row 1 after scrolling down: $(row 1)"
  rows_in_order "$term: scrolled down"
  outside_plain "$term: scrolled down"
  for _ in $(seq 27); do t send-keys -t e2e Up; done
  wait_for '^abcline 1 of the te *$'
  rows_in_order "$term: scrolled up"
  outside_plain "$term: scrolled up"
  # A pop-up and back.
  t send-keys -t e2e M-i
  wait_for 'ASCII value:'
  outside_plain "$term: character table"
  t send-keys -t e2e Escape
  wait_gone 'ASCII value:'
  # The shell, and back to the same rows.
  t send-keys -t e2e F10
  wait_flag alternate_on 0
  wait_for '^Type EXIT to return to QZ'
  type_line "exit"
  wait_flag alternate_on 1
  wait_for '^line 24 of the text'
  rows_in_order "$term: back from the shell"
  outside_plain "$term: back from the shell"
  # The first PgDn goes to the last row, the second scrolls a page.
  t send-keys -t e2e PgDn
  wait_for '^A  L 24 '
  t send-keys -t e2e PgDn
  wait_for '^line 47 of the text'
  rows_in_order "$term: after PgDn"
  outside_plain "$term: after PgDn"
  # Smaller, larger again, and a scroll after it.
  t resize-window -t e2e -x 80 -y 25
  sleep 0.2
  t resize-window -t e2e -x 90 -y 28
  sleep 0.2
  t resize-window -t e2e -x 100 -y 30
  wait_for '^line 47 of the text'
  outside_plain "$term: after resizing"
  for _ in $(seq 30); do t send-keys -t e2e Up; done
  wait_still
  rows_in_order "$term: scrolled after resizing"
  outside_plain "$term: scrolled after resizing"
  t send-keys -t e2e M-x
  wait_for 'Save\?'
  t send-keys -t e2e n
  expect_terminal_back 0
done
echo "1 passed, 0 failed"
