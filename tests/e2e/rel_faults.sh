#!/usr/bin/env bash
# Faults around the real binary: F10 with a SHELL that is not there and one
# that cannot be run, and a terminal that sends garbage. The editor reports
# what it must, keeps the text and goes on.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
printf 'alpha\r\n' >"$E2E_DIR/f.txt"
printf 'echo never\n' >"$E2E_DIR/notexec"
chmod 644 "$E2E_DIR/notexec"

# shell_fault SHELL MESSAGE: F10 shows MESSAGE; Esc brings the text back.
shell_fault() {
  type_line clear
  type_line "export SHELL=$1"
  start_qz f.txt
  wait_for '^alpha'
  t send-keys -t e2e X
  wait_for '^Xalpha'
  t send-keys -t e2e F10
  wait_for "^$2 \\(press Esc\\)"
  t send-keys -t e2e Escape
  wait_for '^Xalpha'
  t send-keys -t e2e M-x
  wait_for 'Save\?'
  t send-keys -t e2e n
  expect_terminal_back 0
  cmp -s "$E2E_DIR/f.txt" <(printf 'alpha\r\n') || fail "f.txt changed"
}
shell_fault /nonexistent/sh 'Can not find COMMAND.COM '
shell_fault "$E2E_DIR/notexec" 'DOS error  5'

# Garbage: sequences no terminal key sends, broken UTF-8 and answers to
# questions never asked. None of it is a key; the next key still is.
type_line clear
start_qz f.txt
wait_for '^alpha'
t send-keys -t e2e -H 1b 5b 39 39 39 39 7e   # CSI 9999 ~
t send-keys -t e2e -H ff fe c3 80 bf e2 82   # invalid UTF-8
t send-keys -t e2e -H 1b 5b 3f 36 32 3b 63   # a device attributes answer
t send-keys -t e2e -H 1b 5b 31 3b 32 3b 33 3b 34 3b 35 3b 36 3b 37 3b 38 7a
t send-keys -t e2e -H 1b 5b 3e 31 3b 32 3b 33 63     # a secondary attributes answer
t send-keys -t e2e -H 1b 5b 3c 30 3b 31 30 3b 35 4d  # a mouse report
sleep 0.5
t send-keys -t e2e Z
wait_for '^Zalpha'
kill -0 "$(qz_pid)" || fail "qz is gone"
t send-keys -t e2e M-x
wait_for 'Save\?'
t send-keys -t e2e n
expect_terminal_back 0
echo "1 passed, 0 failed"
