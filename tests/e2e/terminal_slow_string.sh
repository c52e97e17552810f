#!/usr/bin/env bash
# Alt+] and a letter sent at once open what looks like a control string;
# typing on slowly after it must not vanish into that string. A terminal
# sends a control string in one burst, so once the Esc delay passes without
# a byte, what came is typed.
. "$(dirname "$0")/lib/tmux.bash" "$@"

start_shell
printf '' >"$E2E_DIR/empty.txt"
start_qz empty.txt
wait_for '^A  L 1 '
t send-keys -t e2e -H 1b 5d 68   # ESC ] h
for c in e l l o ' ' w o r l d; do
  sleep 0.4
  t send-keys -t e2e -l "$c"
done
sleep 0.4
t send-keys -t e2e -l X
wait_for '^hello worldX *$' 5
t send-keys -t e2e M-x
wait_for 'Save\?'
t send-keys -t e2e n
expect_terminal_back 0
echo "1 passed, 0 failed"
