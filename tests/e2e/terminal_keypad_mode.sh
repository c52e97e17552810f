#!/usr/bin/env bash
# Keypad-transmit mode on a pseudo-terminal: turned on when qz takes the
# terminal, off around F10's shell and on again after it, and off after a
# terminate signal and after Alt+X.
QZ=$(realpath "${1:?usage: $0 path/to/qz}")
command -v python3 >/dev/null 2>&1 || { echo "python3 is not installed: skipped"; exit 77; }
exec python3 - "$QZ" <<'PY'
import fcntl, os, pty, select, struct, sys, termios, time

QZ = sys.argv[1]
SMKX, RMKX = b"\x1b[?1h\x1b=", b"\x1b[?1l\x1b>"

def start():
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, TERM="xterm-256color", QZ_ESCDELAY="300", LANG="C.UTF-8",
                   SHELL="/bin/sh", PS1="$ ")
        os.execve(QZ, [QZ], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd

def reader(fd):
    out = bytearray()
    def until(needle, start, seconds=5):
        end = time.time() + seconds
        while out.find(needle, start) < 0:
            left = end - time.time()
            if left <= 0:
                sys.exit("FAIL: no %r after byte %d: %r" % (needle, start, bytes(out[-200:])))
            if select.select([fd], [], [], left)[0]:
                try:
                    chunk = os.read(fd, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    sys.exit("FAIL: qz ended before %r" % needle)
                out.extend(chunk)
        return out.find(needle, start) + len(needle)
    return until

def finish(pid, fd):
    try:
        while os.read(fd, 65536):
            pass
    except OSError:
        pass
    os.waitpid(pid, 0)

# Taken, given back around the shell, taken again, and given back at the end.
pid, fd = start()
until = reader(fd)
at = until(SMKX, 0)
at = until(b"Editor for", at)
os.write(fd, b"\x1b[21~")
at = until(RMKX, at)
at = until(b"EXIT", at)
os.write(fd, b"exit\r")
at = until(SMKX, at)
time.sleep(0.3)
os.kill(pid, 15)
until(RMKX, at)
finish(pid, fd)

pid, fd = start()
until = reader(fd)
at = until(b"Editor for", until(SMKX, 0))
os.write(fd, b"\x1bx")
until(RMKX, at)
finish(pid, fd)
print("1 passed, 0 failed")
PY
