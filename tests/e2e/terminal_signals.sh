#!/usr/bin/env bash
# The terminal is given back when qz is ended by a hang-up or a terminate
# signal (exit code 1, after the emergency save), and after an outside stop
# and continue the screen is redrawn.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
for sig in HUP TERM; do
  start_qz
  wait_for '^Editor for Ostrelle'
  kill -"$sig" "$(qz_pid)"
  expect_terminal_back 1
  type_line clear
  wait_for '^\$ ?$'
done

start_qz
wait_for '^Editor for Ostrelle'
pid=$(qz_pid)
kill -STOP "$pid"
kill -CONT "$pid"
t send-keys -t e2e M-z
wait_for '^QZ, the text editor'
# Asked to stop (as by a job-control kill): gives the terminal back, stops,
# takes it again on continue.
kill -TSTP "$pid"
wait_flag alternate_on 0
kill -CONT "$pid"
wait_flag alternate_on 1
wait_for '^QZ, the text editor'
t send-keys -t e2e M-x
expect_terminal_back 0
echo "1 passed, 0 failed"
