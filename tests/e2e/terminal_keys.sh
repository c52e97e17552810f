#!/usr/bin/env bash
# Every bound key of the key table, pressed in tmux, reaches the editor as
# its key code (seen through `qz --keys`): with tmux's default options and
# with its extended keys on. After qz, inside F10's shell and after a
# terminate signal the keyboard is plain again.
. "$(dirname "$0")/lib/tmux.bash" "$@"

# tmux key name, then the key code the editor must see.
KEYS=(
  BSpace 264 Tab 265 Enter 269 BTab 271
  M-w 273 M-e 274 M-r 275 M-t 276 M-i 279 M-p 281 M-a 286 M-s 287 M-d 288 M-f 289
  M-g 290 M-j 292 M-l 294 M-z 300 M-x 301 M-c 302 M-n 305 M-m 306
  F1 315 F2 316 F3 317 F4 318 F5 319 F6 320 F7 321 F8 322 F9 323 F10 324
  Home 327 Up 328 PPage 329 Left 331 Right 333 End 335 Down 336 NPage 337 IC 338 DC 339
  S-F1 340 S-F2 341 S-F3 342 S-F4 343 S-F5 344 S-F6 345 S-F7 346 S-F8 347 S-F9 348
  C-Left 371 C-Right 372 C-End 373 C-NPage 374 C-Home 375
  M-1 376 M-2 377 M-3 378 M-4 379 M-5 380 M-6 381 M-7 382 M-8 383 M-9 384 M-0 385
  C-PPage 388
  a 97 Z 90 C-a 1 C-h 8 C-j 10 C-z 26 C-s 19 C-q 17 C-c 3 'C-\' 28 C-2 0
  S-F10 349 C-F1 350 M-F10 369 S-Up 328 S-Home 327
)

# run_key_check EXTRA_KEYS... : presses every key and compares the codes.
run_key_check() {
  local keys=("${KEYS[@]}" "$@") names=() want=() i
  for ((i = 0; i < ${#keys[@]}; i += 2)); do
    names+=("${keys[i]}")
    want+=("${keys[i + 1]}")
  done
  # The key check runs on the alternate screen, which keeps no history: a
  # window tall enough for every line shows them all at once.
  t resize-window -t e2e -x 80 -y 120
  type_line "$QZ --keys"
  wait_for '^TERM='
  local sent=0
  for ((i = 0; i < ${#names[@]}; i += 12)); do
    t send-keys -t e2e "${names[@]:i:12}"
    sent=$((i + 12 > ${#names[@]} ? ${#names[@]} : i + 12))
    wait_lines "$sent"
  done
  t send-keys -t e2e -l 'é'
  wait_lines $((sent + 1))
  local got
  got=$(t capture-pane -J -p -t e2e | grep '^bytes ' | sed -n 's/.*  code \([0-9]*\) .*/\1/p' | tr '\n' ' ')
  [ "$got" = "${want[*]} 130 " ] || {
    t capture-pane -J -p -t e2e | grep '^bytes '
    fail "key codes differ: want '${want[*]} 130 ', got '$got'"
  }
  t send-keys -t e2e Escape
  wait_lines $((sent + 2))
  t send-keys -t e2e Escape
  wait_for '^\$ ?$'
  t resize-window -t e2e -x 80 -y 25
}

wait_lines() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(t capture-pane -J -p -t e2e | grep -c '^bytes ')" -ge "$1" ] && return 0
    sleep 0.05
  done
  fail "fewer than $1 keys shown"
}

# After qz, a Ctrl+Enter reaches a plain program as nothing or as Enter,
# never as an extended-key sequence.
expect_plain_keyboard() {
  type_line clear
  wait_for '^\$ ?$'
  type_line 'echo cat-ready; cat -v'
  wait_for '^cat-ready$'
  t send-keys -t e2e C-Enter C-i x Enter C-d
  wait_for '^\$ ?$'
  screen | grep -q '\^\[\[' && fail "an extended-key sequence reached cat"
  screen | grep -q 'x$' || fail "cat did not see the keys"
}

start_shell
run_key_check
expect_plain_keyboard
stop_server

start_shell "set -s extended-keys on" "set -as terminal-features 'xterm*:extkeys'"
run_key_check C-Enter 266
expect_plain_keyboard
# The same inside F10's shell, and after it.
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e F10
wait_for '^Type EXIT to return to QZ \.\.\.'
wait_flag alternate_on 0
expect_plain_keyboard
type_line exit
wait_flag alternate_on 1
t send-keys -t e2e M-z
wait_for '^QZ, the text editor'
kill -TERM "$(qz_pid)"
expect_terminal_back 1
expect_plain_keyboard
# And after the editor's own exit.
start_qz
wait_for '^Editor for Ostrelle'
t send-keys -t e2e M-x
expect_terminal_back 0
expect_plain_keyboard
echo "1 passed, 0 failed"
