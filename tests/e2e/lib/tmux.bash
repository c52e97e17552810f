# Shared by the end-to-end tests: a private tmux server with a plain shell
# in an 80 x 25 pane, keys sent to it and its screen read back.
# At the top of a test:  . "$(dirname "$0")/lib/tmux.bash" "$@"
# $1 is the qz binary. Without tmux the test is skipped (exit 77).

QZ=$(realpath "${1:?usage: $0 path/to/qz}")
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

E2E_DIR=$(mktemp -d)
# The server's socket lives in the test's own directory, so nothing is left
# behind in tmux's shared socket folder.
E2E_SOCKET="$E2E_DIR/tmux.sock"
e2e_cleanup() {
  tmux -S "$E2E_SOCKET" kill-server >/dev/null 2>&1
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

t() { tmux -S "$E2E_SOCKET" "$@"; }

screen() { t capture-pane -p -t e2e; }
# Row N (1 to 25) of the pane, as text.
row() { screen | sed -n "${1}p"; }
# Row N with its colours as tmux's SGR sequences.
row_sgr() { t capture-pane -e -p -t e2e | sed -n "${1}p"; }
pane_flag() { t display -p -t e2e "#{$1}"; }

fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen 2>/dev/null | sed 's/^/|/'
  exit 1
}

# start_shell [TMUX_CONFIG_LINE...]: the pane runs bash in $E2E_DIR with a
# generous Esc delay for qz, 16 colours, a UTF-8 locale and /bin/sh as the
# shell that F10 starts.
# E2E_SIZE=COLUMNSxROWS gives the pane another size than 80 x 25.
start_shell() {
  { echo 'set -g status off'; printf '%s\n' "$@"; } >"$E2E_DIR/tmux.conf"
  local size=${E2E_SIZE:-80x25}
  t -f "$E2E_DIR/tmux.conf" new-session -d -x "${size%x*}" -y "${size#*x}" -s e2e -c "$E2E_DIR" \
    "env -u NO_COLOR -u COLORTERM -u TMUX LANG=C.UTF-8 QZ_ESCDELAY=300 SHELL=/bin/sh PS1='$ ' bash --norc --noprofile -i"
  wait_for '^\$'
}

# stop_server: ends the tmux server and waits until it is gone, so that the
# next start_shell gets a server of its own, not one still shutting down.
stop_server() {
  local pid i
  pid=$(t display -p '#{pid}' 2>/dev/null)
  t kill-server >/dev/null 2>&1
  for ((i = 0; i < 100 && ${pid:-0} > 0; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$E2E_SOCKET"
}

# wait_for PATTERN [SECONDS]: until a row of the pane matches (grep -E).
wait_for() {
  local pattern=$1 limit=${2:-5} i
  for ((i = 0; i < limit * 20; i++)); do
    screen | grep -Eq -- "$pattern" && return 0
    sleep 0.05
  done
  fail "no row matches /$pattern/ after ${limit}s"
}

# wait_row N PATTERN [SECONDS]: until row N matches (grep -E). A frame can
# reach the terminal in more than one read, so a row other than the one
# waited for is waited for too, never read once.
wait_row() {
  local i
  for ((i = 0; i < ${3:-5} * 20; i++)); do
    row "$1" | grep -Eq -- "$2" && return 0
    sleep 0.05
  done
  fail "row $1 does not match /$2/ after ${3:-5}s: $(row "$1")"
}

# wait_gone PATTERN [SECONDS]: until no row of the pane matches.
wait_gone() {
  local i
  for ((i = 0; i < ${2:-5} * 20; i++)); do
    screen | grep -Eq -- "$1" || return 0
    sleep 0.05
  done
  fail "a row still matches /$1/ after ${2:-5}s"
}

# wait_flag FORMAT VALUE [SECONDS]: until tmux's #{FORMAT} of the pane is VALUE.
wait_flag() {
  local i
  for ((i = 0; i < ${3:-5} * 20; i++)); do
    [ "$(pane_flag "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "#{$1} is $(pane_flag "$1"), not $2"
}

# type_line TEXT: types a shell command and Enter.
type_line() { t send-keys -t e2e -l "$1"; t send-keys -t e2e Enter; }

# start_qz [ARGS]: runs qz from the shell, which prints its exit code after;
# returns once qz has taken the alternate screen. qz runs under a plain sh,
# so that the interactive shell's job control does not see it stop.
# QZ_ENV may hold NAME=value words for qz's environment. The commands are
# read from a file, so that the line typed is short: a long one wraps, and
# a resize of the pane while qz runs may join or split it again and put
# what comes after qz on the row it ends.
start_qz() {
  printf '%s\n' "stty -g >stty.before; sh -c 'env ${QZ_ENV:-} $QZ $*; code=\$?; exit \$code'; echo qz-exit=\$?; stty -g >stty.after" >"$E2E_DIR/start-qz"
  type_line ". $E2E_DIR/start-qz"
  wait_flag alternate_on 1
}

qz_pid() { pgrep -x qz -t "$(pane_flag pane_tty | sed 's|^/dev/||')"; }

# expect_terminal_back EXIT_CODE: the shell's screen, a visible cursor and
# the terminal modes found before qz started.
expect_terminal_back() {
  wait_for "^qz-exit=$1\$"
  wait_for '^\$ ?$'
  [ "$(pane_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
  [ "$(pane_flag cursor_flag)" = 1 ] || fail "the cursor is hidden"
  [ "$(pane_flag wrap_flag)" = 1 ] || fail "auto-wrap is off"
  cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" || fail "terminal modes differ after qz"
}
