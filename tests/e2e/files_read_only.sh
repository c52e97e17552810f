#!/usr/bin/env bash
# qz run by a user who may read a file but not write it (root would write
# anyway, so the test runs qz as nobody): the file loads and shows, the user
# is told it is read-only, and F2 reports the refusal and keeps the text.
. "$(dirname "$0")/lib/tmux.bash" "$@"

if [ "$(id -u)" = 0 ]; then
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
  $as_user true 2>/dev/null || { echo "cannot run as nobody: skipped"; exit 77; }
  $as_user test -x "$QZ" || { echo "nobody may not run $QZ: skipped"; exit 77; }
else
  as_user=""
fi
chmod 755 "$E2E_DIR"
# Owned by root (or by the user with mode 0444): readable, not writable.
printf 'port 7\r\nport 9\r\n' >"$E2E_DIR/services"
if [ -n "$as_user" ]; then chmod 0644 "$E2E_DIR/services"; else chmod 0444 "$E2E_DIR/services"; fi
cp "$E2E_DIR/services" "$E2E_DIR/expected"

start_shell
QZ="$as_user $QZ" start_qz services
wait_for '^File is read-only *$'
if [ -n "$as_user" ]; then
  [ "$(ps -o user= -p "$(qz_pid)")" = nobody ] || fail "qz does not run as nobody"
fi
wait_for '^port 7 *$'
wait_for '^port 9 *$'
t send-keys -t e2e -l 'x'
wait_for '^A  L 1 +C 2 +\*'
t send-keys -t e2e F2
wait_for '^File acces denied \(press Esc\)'
t send-keys -t e2e Escape
wait_for '^A  L 1 +C 2 +\*'
wait_for '^xport 7 *$'
cmp -s "$E2E_DIR/expected" "$E2E_DIR/services" || fail "services was changed"
t send-keys -t e2e M-x
wait_for '^File in A has been changed\. Save\? \(Y/N\)'
t send-keys -t e2e n
expect_terminal_back 0
echo "1 passed, 0 failed"
