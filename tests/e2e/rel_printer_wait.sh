#!/usr/bin/env bash
# A printer that takes nothing never holds qz: a pipe without a reader is
# not opened before the first screen and fails the print; one whose reader
# never reads is interrupted by a key; a print command that never ends is
# ended by a key, and by the hang-up that ends qz.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
mkfifo "$E2E_DIR/lp"
printf 'some text\r\n' >"$E2E_DIR/short.txt"

# No reader at all: the first screen comes, the print fails at once.
QZ_ENV="QZ_PRINTER=$E2E_DIR/lp" start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e -l text
t send-keys -t e2e M-p
wait_for '^Print entire file buffer\? \(Y/N\)'
t send-keys -t e2e y
wait_for '^Device write fault \(press Esc\)'
t send-keys -t e2e Escape
wait_for '^Printing aborted'
t send-keys -t e2e M-x
wait_for 'Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0

# A reader that never reads, and a pipe already full: a key interrupts the
# print.
# The reader is the sleep itself, with no hold on the test's output, so that
# ending it leaves nothing behind.
sh -c 'exec 3<"$1"; exec sleep 60' sh "$E2E_DIR/lp" >/dev/null 2>&1 &
reader=$!
head -c 65536 /dev/zero >"$E2E_DIR/lp"
type_line clear
QZ_ENV="QZ_PRINTER=$E2E_DIR/lp" start_qz short.txt
wait_for '^some text'
t send-keys -t e2e M-p
wait_for '^Print entire file buffer\? \(Y/N\)'
t send-keys -t e2e y
wait_for '^Printing\. Press any key to interrupt'
sleep 0.3
t send-keys -t e2e z
wait_for '^Abort printing\? \(Y/N\)'
t send-keys -t e2e y
wait_for '^Printing aborted'
t send-keys -t e2e M-x
expect_terminal_back 0
kill "$reader" 2>/dev/null

# A command that never ends: a key ends it, and a hang-up ends it with qz.
type_line "clear; export QZ_PRINTER='|exec sleep 4711'"
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e -l abc
t send-keys -t e2e M-p
wait_for '^Print entire file buffer\? \(Y/N\)'
t send-keys -t e2e y
sleep 0.5
pgrep -f 'sleep 4711' >/dev/null || fail "the print command is not running"
t send-keys -t e2e Right
for ((i = 0; i < 50; i++)); do pgrep -f 'sleep 4711' >/dev/null || break; sleep 0.1; done
pgrep -f 'sleep 4711' >/dev/null && fail "a key did not end the print command"
t send-keys -t e2e M-p
wait_for '^Print entire file buffer\? \(Y/N\)'
t send-keys -t e2e y
sleep 0.5
child=$(pgrep -f 'sleep 4711') || fail "the print command is not running"
kill -HUP "$(qz_pid)"
expect_terminal_back 1
for ((i = 0; i < 50; i++)); do kill -0 "$child" 2>/dev/null || break; sleep 0.1; done
kill -0 "$child" 2>/dev/null && { kill "$child"; fail "the print command outlived the hang-up"; }
echo "1 passed, 0 failed"
