#!/usr/bin/env bash
# Started at 80 x 24, qz asks the terminal for 80 x 25; tmux does not grow,
# so the notice stays. Grown to 25 rows, the editor's screen comes back at
# once with no key pressed, not when the wait for a key ends (it waits in
# slices of up to a second).
. "$(dirname "$0")/lib/tmux.bash" "$@"

E2E_SIZE=80x24 start_shell
start_qz
wait_for '^This one is 80 x 24\.'
sleep 0.3
screen | grep -q '^This one is 80 x 24\.' || fail "the notice did not stay"
# The wait slice is half a second, so a screen that waits for its end
# comes back after 0.25 s in about half the rounds, and in one of ten
# rounds or more all but certainly.
for round in 1 2 3 4 5 6 7 8 9 10; do
  t resize-window -t e2e -x 80 -y 25
  start=$(date +%s%N)
  while ! screen | grep -q '^Editor for Ostrelle'; do
    (($(date +%s%N) - start < 2000000000)) || fail "round $round: the editor did not come back"
    sleep 0.01
  done
  took=$((($(date +%s%N) - start) / 1000000))
  ((took < 250)) || fail "round $round: the editor came back after $took ms"
  echo "round $round: $took ms"
  t resize-window -t e2e -x 80 -y 24
  wait_for '^This one is 80 x 24\.'
  sleep 0.$((RANDOM % 9))
done
t resize-window -t e2e -x 80 -y 25
wait_for '^Editor for Ostrelle'
t send-keys -t e2e M-x
expect_terminal_back 0
echo "1 passed, 0 failed"
