#!/usr/bin/env bash
# A Linux user's files, with the repository's example qz.conf ("text =
# unix", "tab = tab"): a new shell script, a Makefile rule extended with
# Tab; with the defaults a crontab template with a job typed after its last
# line end, qz +3 on line 3, qz -- +12 on a file named +12, and qz -
# reading a pipe; a bad line of qz.conf reported once qz has ended.
. "$(dirname "$0")/lib/tmux.bash" "$@"

mkdir -p "$E2E_DIR/config/qz"
cp "$(dirname "$0")/../../examples/qz.conf" "$E2E_DIR/config/qz/qz.conf" || exit 1
conf="XDG_CONFIG_HOME=$E2E_DIR/config"
start_shell

# A new script, saved with LF line ends and a last one, runs in sh.
QZ_ENV=$conf start_qz new.sh
wait_for '^File not found \(press Esc\)'
t send-keys -t e2e Escape
wait_gone '^File not found'
t send-keys -t e2e -l '#!/bin/sh'
t send-keys -t e2e Enter
t send-keys -t e2e -l 'echo hi'
t send-keys -t e2e F2
wait_for "^A  L 2 +C 8 +$E2E_DIR/new.sh"
t send-keys -t e2e M-x
expect_terminal_back 0
[ "$(od -An -c "$E2E_DIR/new.sh" | tr -d ' \n')" = '#!/bin/sh\nechohi\n' ] ||
  fail "new.sh holds $(od -c "$E2E_DIR/new.sh")"
[ "$(sh "$E2E_DIR/new.sh")" = hi ] || fail "new.sh does not run"
screen | grep -q 'qz\.conf' && fail "the example qz.conf has a line qz cannot read"

# A rule extended: Tab types the TAB make needs, Enter copies it.
printf 'all:\n\techo one\n' >"$E2E_DIR/Makefile"
type_line clear
QZ_ENV=$conf start_qz Makefile
wait_for '^Unix text'
t send-keys -t e2e C-NPage Tab
t send-keys -t e2e -l 'echo two'
t send-keys -t e2e Enter
t send-keys -t e2e -l 'echo three'
t send-keys -t e2e F2
# The TAB shows as blanks to column 9, and the column counts its cells.
wait_for "^A  L 4 +C 19 +$E2E_DIR/Makefile"
screen | grep -qx '        echo three *' || fail "the TAB is not shown as blanks"
t send-keys -t e2e M-x
expect_terminal_back 0
[ "$(make -s -C "$E2E_DIR" 2>&1)" = "$(printf 'one\ntwo\nthree')" ] ||
  fail "make says: $(make -s -C "$E2E_DIR" 2>&1)"

# crontab -e: with the defaults, a job typed after the template's last
# line end still ends in one.
printf '# m h  dom mon dow   command\n' >"$E2E_DIR/crontab"
type_line clear
start_qz crontab
wait_for '^Unix text'
t send-keys -t e2e C-NPage
t send-keys -t e2e -l '0 5 * * * true'
t send-keys -t e2e F2
wait_for "^A  L 2 +C 15 +$E2E_DIR/crontab"
t send-keys -t e2e M-x
expect_terminal_back 0
[ "$(tail -c 1 "$E2E_DIR/crontab" | od -An -c | tr -d ' ')" = '\n' ] ||
  fail "crontab ends in $(tail -c 1 "$E2E_DIR/crontab" | od -An -c)"

# qz +3 FILE, as $EDITOR +LINE FILE is run.
printf 'one\ntwo\nthree\nfour\n' >"$E2E_DIR/lines"
type_line clear
start_qz +3 lines
wait_for '^Unix text'
wait_flag cursor_y 2
t send-keys -t e2e End
wait_for '^A  L 3 +C 6 '
t send-keys -t e2e M-x
expect_terminal_back 0

# After --, +12 is a file's name.
type_line clear
start_qz -- +12
wait_for '^File not found \(press Esc\)'
t send-keys -t e2e Escape
wait_for "^A  L 1 +C 1 +$E2E_DIR/\+12"
t send-keys -t e2e M-x
expect_terminal_back 0

# qz - reads a pipe; the keys still come from the terminal.
type_line clear
type_line "printf 'from a pipe\\n' | $QZ -; echo qz-exit=\$?"
wait_for '^from a pipe'
t send-keys -t e2e End
wait_for '^A  L 1 +C 12 +\* +Ins'
t send-keys -t e2e M-x
wait_for 'Save\?'
t send-keys -t e2e n
wait_for '^qz-exit=0$'

# A line qz.conf cannot read is named, with its number, after the end.
printf 'text = unix\ncolour = blue\n' >"$E2E_DIR/config/qz/qz.conf"
type_line clear
QZ_ENV=$conf start_qz
t send-keys -t e2e M-x
expect_terminal_back 0
wait_for "^qz: $E2E_DIR/config/qz/qz\.conf, line 2: unknown setting \"colour\""
echo "7 passed, 0 failed"
