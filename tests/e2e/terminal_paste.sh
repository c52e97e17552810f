#!/usr/bin/env bash
# A bracketed paste of an indented snippet goes into the text as it stands,
# auto-indent on: saved, the file holds exactly those lines with CR LF.
. "$(dirname "$0")/lib/tmux.bash" "$@"

snippet=""
expected=""
for i in $(seq 1 20); do
  line="$(printf '%*s' $(((i % 4) * 2)) '')if (x$i) { y = $i; }"
  snippet+="$line"$'\n'
  expected+="$line"$'\r\n'
done

start_shell
type_line ': >paste.txt'
start_qz paste.txt
wait_for 'paste\.txt'
t set-buffer -b snippet -- "$snippet"
t paste-buffer -p -b snippet -t e2e
wait_for '^      if \(x19\)'
t send-keys -t e2e F2
sleep 0.3
t send-keys -t e2e M-x
expect_terminal_back 0
printf '%s\x1a' "$expected" | cmp - "$E2E_DIR/paste.txt" >/dev/null ||
  fail "the saved file differs: $(od -c "$E2E_DIR/paste.txt" | head -5)"
echo "1 passed, 0 failed"
