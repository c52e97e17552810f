#!/usr/bin/env bash
# Too small a terminal shows the size needed and keeps the keys typed; back
# at 80 x 25 the editor's screen is drawn again. Started in too small a
# terminal, the notice comes on the alternate screen at once.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
start_qz
wait_for '^Editor for Ostrelle'
t resize-window -t e2e -x 70 -y 20
wait_for '^QZ needs a terminal'
wait_for '^of 80 x 25\.'
wait_for '^This one is 70 x 20\.'
t send-keys -t e2e M-z
sleep 0.2
t resize-window -t e2e -x 80 -y 25
wait_for '^QZ, the text editor for Ostrelle'
[ "$(row 25 | cut -c1-10)" = "QZ, the te" ] || fail "about line not on row 25 after the resize"
# Larger than 80 x 25: drawn at the top left, nothing beyond.
t resize-window -t e2e -x 100 -y 30
sleep 0.3
wait_for '^QZ, the text editor'
[ -z "$(screen | sed -n '26,30p' | tr -d ' \n')" ] || fail "rows beyond 25 not blank"
t resize-window -t e2e -x 80 -y 25
t send-keys -t e2e M-x
expect_terminal_back 0

stop_server
E2E_SIZE=60x20 start_shell
start_qz
wait_for '^QZ needs a terminal'
wait_for '^This one is 60 x 20\.'
t resize-window -t e2e -x 80 -y 25
wait_for '^Editor for Ostrelle v\. 1\.0\. Press F1 for help'
t send-keys -t e2e M-x
expect_terminal_back 0
echo "2 passed, 0 failed"
