#!/usr/bin/env bash
# A terminal that takes no more output: qz blocks writing to it, and a
# hang-up still saves the changed text and ends it with exit code 1.
set -euo pipefail
QZ=$(realpath "${1:?usage: $0 path/to/qz}")
command -v python3 >/dev/null 2>&1 || { echo "python3 is not installed: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for i in $(seq 1 300); do printf 'line %d of a text long enough to page through\r\n' "$i"; done >"$dir/f.txt"

python3 - "$QZ" "$dir" <<'PY'
import os, pty, signal, sys, time

qz, d = sys.argv[1], sys.argv[2]
pid, master = pty.fork()
if pid == 0:
    os.chdir(d)
    env = dict(os.environ, TERM="xterm", LANG="C.UTF-8")
    os.execve(qz, [qz, "f.txt"], env)

def read_for(seconds):
    end = time.time() + seconds
    while time.time() < end:
        try:
            os.read(master, 65536)
        except (BlockingIOError, OSError):
            time.sleep(0.01)

os.set_blocking(master, False)
def send(b):
    try:
        os.write(master, b)
    except BlockingIOError:
        pass

read_for(0.3)
send(b"\x1b[?62;c")   # the answer to the start-up probe
read_for(0.7)
send(b"Q")
read_for(0.5)
# From here on nothing is read: every redraw fills the terminal's buffer
# until qz can write no more.
for _ in range(150):
    send(b"\x1b[6;5~" if _ % 2 == 0 else b"\x1b[5;5~")
    time.sleep(0.02)
time.sleep(0.5)
os.kill(pid, signal.SIGHUP)
deadline = time.time() + 10
while time.time() < deadline:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
    time.sleep(0.05)
else:
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    sys.exit("FAIL: qz did not end after the hang-up")
if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 1:
    sys.exit("FAIL: qz ended with status %r" % status)
original = open(os.path.join(d, "f.txt"), "rb").read()
saved = open(os.path.join(d, "f.txt.save"), "rb").read()
if saved != b"Q" + original + b"\x1a":
    sys.exit("FAIL: f.txt.save does not hold the text")
PY
echo "1 passed, 0 failed"
