#!/usr/bin/env bash
# qz in tmux: a € typed into a UTF-8 text and taken back with Backspace
# leaves the file byte for byte as it was; a DOS text given a paste of ☺
# and → takes ☺ as its byte 01h and leaves out → with a message, so that no
# end mark lands inside the file.
. "$(dirname "$0")/lib/tmux.bash" "$@"

printf 'Caf\303\251 \342\202\254\nzwei\n' >"$E2E_DIR/u.txt"
cp "$E2E_DIR/u.txt" "$E2E_DIR/u.orig"
printf 'dos\r\n' >"$E2E_DIR/d.txt"
start_shell
start_qz u.txt
wait_for '^Unix text'
t send-keys -t e2e End
t send-keys -t e2e -l '€'
wait_for '^Café €€ *$'
wait_for '^A +L 1 +C 8 '
t send-keys -t e2e BSpace
wait_for '^Café € *$'
t send-keys -t e2e F2
wait_for "^A +L 1 +C 7 +[^*]*u\\.txt"
cmp -s "$E2E_DIR/u.orig" "$E2E_DIR/u.txt" || fail "u.txt holds $(od -c "$E2E_DIR/u.txt" | head -3)"
t send-keys -t e2e F3
wait_for '^Load file:'
t send-keys -t e2e C-u
for ((i = 0; i < 20; i++)); do t send-keys -t e2e BSpace; done
t send-keys -t e2e -l "$E2E_DIR/d.txt"
t send-keys -t e2e Enter
wait_for '^dos *$'
t set-buffer -b pictures -- '☺→'
t paste-buffer -p -b pictures -t e2e
wait_for '^1 character\(s\) without a CP437 glyph left out'
[ "$(row 1 | sed 's/ *$//')" = "☺dos" ] || fail "row 1 shows '$(row 1)'"
t send-keys -t e2e F2
sleep 0.3
t send-keys -t e2e M-x
expect_terminal_back 0
printf '\001dos\r\n\032' | cmp - "$E2E_DIR/d.txt" >/dev/null ||
  fail "d.txt holds $(od -c "$E2E_DIR/d.txt" | head -3)"
echo "1 passed, 0 failed"
