# Shared by the tests that drive qz in a real terminal under Xvfb with
# xdotool: the terminal runs qz inside `script`, which keeps a copy of all
# that qz writes, and `cat -v` after it, which shows what a plain program
# gets from the keyboard once qz has given the terminal back.
# Source it with the path of qz and the terminal's command name.
QZ=$(realpath "${1:?usage: $0 path/to/qz}")
X11_TERMINAL=${2:?terminal}
for tool in Xvfb xdotool script "$X11_TERMINAL"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done

dir=$(mktemp -d)
xvfb=
term_pid=
cleanup() {
  # script outlives its terminal and keeps what runs inside going: end those
  # first, by the shell's own process id.
  if [ -s "$dir/inner.pid" ]; then
    local inner script_pid
    inner=$(cat "$dir/inner.pid")
    script_pid=$(ps -o ppid= -p "$inner" 2>/dev/null | tr -d ' ')
    kill $(pgrep -P "$inner") "$inner" ${script_pid:+"$script_pid"} 2>/dev/null
  fi
  [ -n "$term_pid" ] && kill "$term_pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($X11_TERMINAL): $*"
  echo "--- what the terminal showed, through cat -v:"
  tr -d '\r' <"$dir/log" | cat -v | tail -c 3000
  exit 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
xvfb=$!
for ((i = 0; i < 100; i++)); do [ -s "$dir/display" ] && break; sleep 0.05; done
[ -s "$dir/display" ] || { echo "Xvfb did not start: skipped"; exit 77; }
export DISPLAY=":$(cat "$dir/display")"


# x11_start COMMAND: starts the terminal at 80 x 25 running COMMAND, and
# waits for its window; a terminal that cannot open one here is skipped.
x11_start() {
  local inner="echo \$\$ >'$dir/inner.pid'; cd '$dir'; $1; printf 'cat-%s\\n' ready; exec cat -v"
  local run=(script -q -f -c "$inner" "$dir/log")
  case "$X11_TERMINAL" in
    st) st -g 80x25 -e "${run[@]}" >"$dir/terminal.err" 2>&1 & ;;
    urxvt) urxvt -geometry 80x25 -e "${run[@]}" >"$dir/terminal.err" 2>&1 & ;;
    alacritty)
      LIBGL_ALWAYS_SOFTWARE=1 alacritty -o window.dimensions.columns=80 \
        -o window.dimensions.lines=25 -e "${run[@]}" >"$dir/terminal.err" 2>&1 &
      ;;
    xterm) xterm -geometry 80x25 -e "${run[@]}" >"$dir/terminal.err" 2>&1 & ;;
  esac
  term_pid=$!
  window=
  for ((i = 0; i < 200; i++)); do
    window=$(xdotool search --pid "$term_pid" 2>/dev/null | tail -1)
    [ -n "$window" ] && break
    kill -0 "$term_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$window" ]; then
    echo "$X11_TERMINAL could not open a window here: skipped"
    sed 's/^/| /' "$dir/terminal.err" | head -5
    exit 77
  fi
  # Keys go to the window that has the input focus, and a window can take it
  # only once it is mapped: on a busy machine that comes well after the
  # window exists, and keys sent before it are lost. The focus is asked for
  # without waiting for it (a wait for a focus the window already has only
  # times out) and looked at again; some terminals give it on to another
  # window of their own.
  local focus
  for ((i = 0; i < 200; i++)); do
    focus=$(xdotool getwindowfocus 2>/dev/null)
    [ "$focus" = "$window" ] && break
    [ -n "$focus" ] && [ "$(xdotool getwindowpid "$focus" 2>/dev/null)" = "$term_pid" ] && break
    xdotool windowfocus "$window" >/dev/null 2>&1
    sleep 0.05
  done
}

# wait_log TEXT: waits until qz or cat has written TEXT (a grep pattern).
wait_log() {
  local i
  for ((i = 0; i < 100; i++)); do tr -d '\r' 2>/dev/null <"$dir/log" | grep -aq -- "$1" && return 0; sleep 0.05; done
  fail "never shown: '$1'"
}

# after_qz: what cat -v showed after qz ended.
after_qz() { tr -d '\r' <"$dir/log" | sed -n '/cat-ready/,$p'; }

# x11_check_editing MODIFIERS ENTER: the editing keys in the terminal:
# Delete deletes, Insert toggles Ins and Ovr, Ctrl+End goes to the last
# line, keypad Enter (or the key ENTER names) breaks the line, F1 opens the
# help; then the terminal sends its normal bytes again. MODIFIERS "no" where
# the terminal does not see xdotool's modifiers: Ctrl+End is then Down Home,
# and qz ends by SIGTERM rather than Alt+X.
x11_check_editing() {
  local modifiers=$1 enter=${2:-KP_Enter}
  printf 'abc\r\ndef' >"$dir/f.txt"
  x11_start "env QZ_ESCDELAY=300 LANG=C.UTF-8 $QZ f.txt"
  wait_log 'def'
  sleep 0.3
  xdotool key --delay 80 Delete Insert
  wait_log 'Ovr'
  xdotool key --delay 80 Z Insert
  if [ "$modifiers" = yes ]; then xdotool key ctrl+End; else xdotool key --delay 80 Down Home; fi
  xdotool key --delay 80 X "$enter" Y F2
  local i want got
  want=$(printf 'Zc\r\nX\r\nYdef\032' | od -An -c)
  for ((i = 0; i < 100; i++)); do
    got=$(od -An -c "$dir/f.txt")
    [ "$got" = "$want" ] && break
    sleep 0.05
  done
  [ "$got" = "$want" ] || fail "the file holds$got, not$want"
  xdotool key F1
  wait_log 'PREVIOUS CHARACTER'
  xdotool key Escape
  if [ "$modifiers" = yes ]; then
    xdotool key alt+x
  else
    sleep 0.3
    kill -TERM "$(pgrep -x qz -P "$(cat "$dir/inner.pid")")"
  fi
  wait_log 'cat-ready'
  sleep 0.2
  xdotool key --delay 40 Up Delete x Return
  for ((i = 0; i < 100; i++)); do after_qz | grep -q 'x$' && break; sleep 0.05; done
  local seen
  seen=$(after_qz | cat -v)
  echo "$seen" | grep -q '\^\[\[A' || fail "Up is not CSI A after qz: $seen"
  echo "$seen" | grep -q '\^\[O' && fail "keypad-transmit mode still on after qz: $seen"
  echo "1 passed, 0 failed"
}
