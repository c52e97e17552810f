#!/usr/bin/env bash
# qz on a shell script with LF line ends and UTF-8: told it is a Unix text,
# shown as lines with its letters, and written back with LF line ends, UTF-8
# and no ^Z, so the shell still runs it.
. "$(dirname "$0")/lib/tmux.bash" "$@"

printf '#!/bin/sh\necho Caf\303\251\n' >"$E2E_DIR/script.sh"
start_shell
start_qz script.sh
wait_for '^Unix text \(LF line ends, UTF-8\)'
[ "$(row 2 | sed 's/ *$//')" = "echo Café" ] || fail "row 2"
t send-keys -t e2e Down Down
t send-keys -t e2e -l 'echo ½ é'
wait_for '^A  L 3 +C 9 +\*'
t send-keys -t e2e F2
wait_for "^A  L 3 +C 9 +$E2E_DIR/script.sh"
t send-keys -t e2e M-x
expect_terminal_back 0
# Typed after the file's last line end, the line still gets one.
printf '#!/bin/sh\necho Caf\303\251\necho \302\275 \303\251\n' >"$E2E_DIR/expected"
cmp -s "$E2E_DIR/expected" "$E2E_DIR/script.sh" ||
  fail "script.sh holds $(od -c "$E2E_DIR/script.sh" | head -3)"
[ "$(sh "$E2E_DIR/script.sh")" = "$(printf 'Caf\303\251\n\302\275 \303\251')" ] ||
  fail "the script no longer runs: $(sh "$E2E_DIR/script.sh" 2>&1)"
echo "1 passed, 0 failed"
