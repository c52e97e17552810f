#!/usr/bin/env bash
# The real program's command line and the files a Linux user hands it:
# -h, --, an unknown option, two files, a directory, a pipe, a file too
# large to be read whole, a file changed on disk, and the user's own QZ.CFG.
. "$(dirname "$0")/lib/tmux.bash" "$@"

# Without a terminal: the usage, and an unknown option that touches nothing.
cd "$E2E_DIR" || exit 1
"$QZ" -h >out </dev/null || fail "-h failed"
grep -q '^Usage: qz \[FILE\]' out || fail "-h printed $(cat out)"
"$QZ" -x </dev/null >out 2>err
code=$?
[ "$code" = 2 ] || fail "qz -x ended with $code"
[ "$(wc -l <err)" = 1 ] && grep -q -- '-x' err || fail "qz -x said: $(cat err)"
[ -s out ] && fail "qz -x wrote to standard output"
"$QZ" notes.txt -x </dev/null 2>/dev/null
[ $? = 2 ] || fail "an unknown option after a file is not refused"
rm -f out err
[ -z "$(ls -A)" ] || fail "qz -x left files: $(ls -A)"

start_shell
# -- ends the options: -h is a file's name.
start_qz -- -h
wait_for '^File not found \(press Esc\)'
t send-keys -t e2e Escape
wait_for "^A  L 1 +C 1 +$E2E_DIR/-h"
t send-keys -t e2e M-x
expect_terminal_back 0

# Two files: the first opens, the second is reported once qz has ended.
printf 'first\r\n' >a.txt
printf 'second\r\n' >b.txt
type_line "clear"
start_qz a.txt b.txt
wait_for '^first *$'
t send-keys -t e2e M-x
expect_terminal_back 0
wait_for '^qz: only the first file was opened; ignored: b\.txt$'

# A directory and a pipe are refused with a word, and the pipe never blocks.
mkdir sub
mkfifo pipe
start_qz sub
wait_for "^$E2E_DIR/sub is a directory \(press Esc\)"
t send-keys -t e2e Escape
wait_for '^A  L 1 +C 1 '
t send-keys -t e2e M-x
expect_terminal_back 0
start_qz pipe
wait_for "^$E2E_DIR/pipe is not a regular file \(press Esc\)"
t send-keys -t e2e Escape
wait_for '^A  L 1 +C 1 '
t send-keys -t e2e M-x
expect_terminal_back 0

# A file of 104,000 bytes: F2 asks, and No leaves the file as it was.
for i in $(seq 1 2000); do printf 'line %04d of a file too large to be read whole...\r\n' "$i"; done >big.txt
cp big.txt big.orig
start_qz big.txt
wait_for '^File too large\. Only partially read \(press Esc\)'
t send-keys -t e2e Escape
wait_for '^line 0001 of a file'
t send-keys -t e2e Delete
wait_for '^A  L 1 +C 1 +\*'
t send-keys -t e2e F2
wait_for '^File was only partially read\. Overwrite\? \(Y/N\)'
t send-keys -t e2e n
wait_for '^A  L 1 +C 1 +\*'
cmp -s big.txt big.orig || fail "big.txt was changed"
t send-keys -t e2e M-x
wait_for '^File in A has been changed\. Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0

# Changed by another program while loaded: F2 asks first.
printf 'mine\r\n' >c.txt
start_qz c.txt
wait_for '^mine *$'
printf 'theirs\n' >c.txt
t send-keys -t e2e -l '!'
t send-keys -t e2e F2
wait_for '^File changed on disk\. Overwrite\? \(Y/N\)'
t send-keys -t e2e y
wait_for "^A  L 1 +C 2 +$E2E_DIR/c.txt"
printf '!mine\r\n\032' >expected
cmp -s expected c.txt || fail "c.txt holds $(od -c c.txt | head -2)"
t send-keys -t e2e M-x
expect_terminal_back 0

# The user's own settings: spaces shown as dots, from ~/.config/qz/QZ.CFG.
mkdir -p home/.config/qz
{ printf '\001\000\003\001\000\000\000\000\000\000\000\000\000\000\000\001\001\001\000\000\000\000'
  head -c 2020 /dev/zero; } >home/.config/qz/QZ.CFG
QZ_ENV="HOME=$E2E_DIR/home" start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e -l 'a b'
wait_for '^a·b *$'
t send-keys -t e2e M-x
wait_for '^File in A has been changed\. Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0
echo "1 passed, 0 failed"
