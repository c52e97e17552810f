#!/usr/bin/env bash
# Every bound key, typed as X key events into a real xterm, reaches the
# editor as its key code (through `qz --keys`); with modifyOtherKeys the
# twins Ctrl+Enter and Ctrl+J, Ctrl+I and Tab, Ctrl+M and Enter, Ctrl+[ and
# Esc, Ctrl+H and Backspace are told apart. After qz the keyboard is plain.
. "$(dirname "$0")/lib/x11.bash" "$1" xterm

# The key check runs in the terminal; script keeps a copy of what qz writes,
# and cat -v then shows what a plain program gets after qz.
x11_start "env QZ_ESCDELAY=300 LANG=C.UTF-8 $QZ --keys"

shown() { tr -d '\r' <"$dir/log" 2>/dev/null | grep -ac '^bytes '; }
wait_text() {
  local i
  for ((i = 0; i < 100; i++)); do grep -aq -- "$1" "$dir/log" 2>/dev/null && return 0; sleep 0.05; done
  fail "qz never wrote '$1'"
}
wait_shown() {
  local i
  for ((i = 0; i < 100; i++)); do [ "$(shown)" -ge "$1" ] && return 0; sleep 0.05; done
  fail "fewer than $1 keys shown"
}

wait_text '^TERM='

KEYS=(
  BackSpace 264 Tab 265 ctrl+Return 266 Return 269 shift+Tab 271
  alt+w 273 alt+e 274 alt+r 275 alt+t 276 alt+i 279 alt+p 281 alt+a 286 alt+s 287
  alt+d 288 alt+f 289 alt+g 290 alt+j 292 alt+l 294 alt+z 300 alt+x 301 alt+c 302
  alt+n 305 alt+m 306
  F1 315 F2 316 F3 317 F4 318 F5 319 F6 320 F7 321 F8 322 F9 323 F10 324
  Home 327 Up 328 Prior 329 Left 331 Right 333 End 335 Down 336 Next 337 Insert 338 Delete 339
  shift+F1 340 shift+F2 341 shift+F3 342 shift+F4 343 shift+F5 344 shift+F6 345
  shift+F7 346 shift+F8 347 shift+F9 348
  ctrl+Left 371 ctrl+Right 372 ctrl+End 373 ctrl+Next 374 ctrl+Home 375
  alt+1 376 alt+2 377 alt+3 378 alt+4 379 alt+5 380 alt+6 381 alt+7 382 alt+8 383
  alt+9 384 alt+0 385 ctrl+Prior 388
  ctrl+j 10 ctrl+i 9 ctrl+m 13 ctrl+h 8 ctrl+bracketleft 27 ctrl+2 0
  a 97 ctrl+a 1 ctrl+z 26 shift+F10 349 ctrl+F1 350 alt+F10 369 shift+Home 327
  Escape 283
)
names=()
want=()
for ((i = 0; i < ${#KEYS[@]}; i += 2)); do
  names+=("${KEYS[i]}")
  want+=("${KEYS[i + 1]}")
done
for ((i = 0; i < ${#names[@]}; i += 10)); do
  xdotool key --delay 20 "${names[@]:i:10}"
  wait_shown $((i + 10 > ${#names[@]} ? ${#names[@]} : i + 10))
done
got=$(tr -d '\r' <"$dir/log" | grep -a '^bytes ' | sed -n 's/.*  code \([0-9]*\) .*/\1/p' | tr '\n' ' ')
[ "$got" = "${want[*]} " ] || fail "key codes differ: want '${want[*]} ', got '$got'"

# The second Esc ends the key check; then a plain program reads the keys.
xdotool key Escape
wait_text 'cat-ready'
sleep 0.2
xdotool key --delay 20 ctrl+Return ctrl+i alt+a x Return
for ((i = 0; i < 100; i++)); do
  tr -d '\r' <"$dir/log" | sed -n '/cat-ready/,$p' | grep -aq 'x$' && break
  sleep 0.05
done
after=$(tr -d '\r' <"$dir/log" | sed -n '/cat-ready/,$p' | cat -v)
echo "$after" | grep -q '\^\[\[27;' && fail "modifyOtherKeys still on after qz: $after"
echo "$after" | grep -q 'x$' || fail "cat saw nothing after qz: $after"
echo "1 passed, 0 failed"
