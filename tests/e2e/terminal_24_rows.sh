#!/usr/bin/env bash
# Started at 80 x 24, qz asks the terminal for 80 x 25; tmux does not grow,
# so the notice stays. Grown to 25 rows, the editor's screen comes back with
# no key pressed, again and again (that it comes within the wait for a key,
# not after it, terminal_resize_test shows on a pseudo-terminal).
. "$(dirname "$0")/lib/tmux.bash" "$@"

E2E_SIZE=80x24 start_shell
start_qz
wait_for '^This one is 80 x 24\.'
sleep 0.3
screen | grep -q '^This one is 80 x 24\.' || fail "the notice did not stay"
for round in 1 2 3 4 5 6 7 8 9 10; do
  t resize-window -t e2e -x 80 -y 25
  start=$(date +%s%N)
  while ! screen | grep -q '^Editor for Ostrelle'; do
    (($(date +%s%N) - start < 5000000000)) || fail "round $round: the editor did not come back"
    sleep 0.01
  done
  t resize-window -t e2e -x 80 -y 24
  wait_for '^This one is 80 x 24\.'
  sleep 0.$((RANDOM % 9))
done
t resize-window -t e2e -x 80 -y 25
wait_for '^Editor for Ostrelle'
t send-keys -t e2e M-x
expect_terminal_back 0
echo "1 passed, 0 failed"
