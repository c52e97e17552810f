#!/usr/bin/env bash
# The emergency save of the real binary: a hang-up with three changed
# windows, the other signals that would end qz, a closed terminal and a
# crash. Every changed text is in its .save file with its ^Z, the files
# themselves are untouched and the terminal is given back.
. "$(dirname "$0")/lib/tmux.bash" "$@"

# same FILE BYTES: FILE holds exactly the bytes printf makes of BYTES.
same() { cmp -s "$E2E_DIR/$1" <(printf "$2") || fail "$1 is not $(printf %q "$2"): $(od -c "$E2E_DIR/$1" 2>&1 | head -3)"; }
mode_of() { stat -c %a "$E2E_DIR/$1"; }

start_shell
printf 'alpha\r\n' >"$E2E_DIR/one.txt"
printf 'beta\032' >"$E2E_DIR/two.txt"

# Two named windows and an unnamed one, all changed, then kill -HUP.
start_qz one.txt
wait_for '^alpha'
t send-keys -t e2e X
wait_for '^Xalpha'
t send-keys -t e2e F9 F3
wait_for 'Load file:'
t send-keys -t e2e -l two.txt
t send-keys -t e2e Enter
wait_for '^beta'
t send-keys -t e2e Y F9
wait_for '^ *$'
t send-keys -t e2e -l third
wait_for '^third'
kill -HUP "$(qz_pid)"
expect_terminal_back 1
wait_for "^qz: window A saved to $E2E_DIR/one.txt.save\$"
wait_for "^qz: window B saved to $E2E_DIR/two.txt.save\$"
wait_for "^qz: window C saved to $E2E_DIR/QZ-C.save\$"
same one.txt.save 'Xalpha\r\n\032'
same two.txt.save 'Ybeta\032'
same QZ-C.save 'third\032'
same one.txt 'alpha\r\n'
same two.txt 'beta\032'
for f in one.txt.save two.txt.save QZ-C.save; do
  [ "$(mode_of "$f")" = 600 ] || fail "$f has mode $(mode_of "$f")"
done
# The shell works as before.
type_line clear
type_line 'echo usable'
wait_for '^usable$'

# Each other signal: one changed window, a new .save beside the earlier
# ones; SEGV takes the crash path and ends qz as the signal would.
n=0
for sig in TERM QUIT INT USR1 SEGV BUS ABRT FPE ILL; do
  n=$((n + 1))
  type_line clear
  start_qz one.txt
  wait_for '^alpha'
  t send-keys -t e2e -l "$sig"
  wait_for "^${sig}alpha"
  kill -"$sig" "$(qz_pid)"
  code=1
  case $sig in SEGV | BUS | ABRT | FPE | ILL) code=$((128 + $(kill -l "$sig"))) ;; esac
  expect_terminal_back "$code"
  wait_for "^qz: window A saved to $E2E_DIR/one.txt.save.$n\$"
  same "one.txt.save.$n" "${sig}alpha\\r\\n\\032"
done
same one.txt 'alpha\r\n'

# A hang-up while F10's shell runs: saved at once, and the shell that was
# started is left to the user.
type_line clear
type_line 'export SHELL=/bin/sh'
start_qz one.txt
wait_for '^alpha'
t send-keys -t e2e -l F
wait_for '^Falpha'
t send-keys -t e2e F10
wait_for '^Type EXIT to return to QZ'
wait_flag alternate_on 0
kill -HUP "$(qz_pid)"
for ((i = 0; i < 100; i++)); do
  [ -s "$E2E_DIR/one.txt.save.10" ] && break
  sleep 0.05
done
same one.txt.save.10 'Falpha\r\n\032'
wait_for '^qz-exit=1$'
wait_for "qz: window A saved to $E2E_DIR/one.txt.save.10\$"
# The shell F10 started outlives qz; it is ended here by its own id.
inner=$(pgrep -x sh -t "$(pane_flag pane_tty | sed 's|^/dev/||')" || true)
[ -n "$inner" ] && kill -KILL $inner

# The terminal closes under qz: its session is killed.
printf 'gamma' >"$E2E_DIR/three.txt"
t new-session -d -x 80 -y 25 -s gone -c "$E2E_DIR" \
  "env LANG=C.UTF-8 $QZ three.txt"
for ((i = 0; i < 100; i++)); do
  t capture-pane -p -t gone 2>/dev/null | grep -q '^gamma' && break
  sleep 0.05
done
t send-keys -t gone -l Z
for ((i = 0; i < 100; i++)); do
  t capture-pane -p -t gone 2>/dev/null | grep -q '^Zgamma' && break
  sleep 0.05
done
t kill-session -t gone
for ((i = 0; i < 100; i++)); do
  [ -s "$E2E_DIR/three.txt.save" ] && break
  sleep 0.05
done
same three.txt.save 'Zgamma\032'
same three.txt 'gamma'
echo "1 passed, 0 failed"
