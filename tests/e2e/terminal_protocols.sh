#!/usr/bin/env bash
# The keyboard protocols against scripted terminals on a pseudo-terminal: one
# that answers the kitty query gets flag 1 pushed on the alternate screen and
# popped before leaving it, and its keys (Esc, Alt+X in kitty's form) work;
# one that answers only the attributes query gets modifyOtherKeys, as does
# one that answers nothing. Every request is undone at the end. The cursor
# types have shapes of their own, and the terminal's shape comes back. A
# terminal that stops reading cannot keep a terminate signal from working.
QZ=$(realpath "${1:?usage: $0 path/to/qz}")
command -v python3 >/dev/null 2>&1 || { echo "python3 is not installed: skipped"; exit 77; }
exec python3 - "$QZ" <<'EOF'
import fcntl, os, pty, select, struct, sys, termios, time

QZ = sys.argv[1]

def run(answer_kitty, answer_da):
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, TERM="xterm-256color", QZ_ESCDELAY="300", LANG="C.UTF-8")
        for name in ("NO_COLOR", "COLORTERM", "TMUX"):
            env.pop(name, None)
        os.execve(QZ, [QZ], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    out = bytearray()

    def read_until(needle, seconds=5):
        end = time.time() + seconds
        while needle not in out:
            left = end - time.time()
            if left <= 0:
                sys.exit("FAIL: no %r in what qz wrote: %r" % (needle, bytes(out[-300:])))
            if select.select([fd], [], [], left)[0]:
                try:
                    out.extend(os.read(fd, 65536))
                except OSError:
                    sys.exit("FAIL: qz ended early")

    read_until(b"\x1b[?u\x1b[c")
    if answer_kitty:
        os.write(fd, b"\x1b[?0u")
    if answer_da:
        os.write(fd, b"\x1b[?62;c")
    read_until(b"Editor for Ostrelle", 3)
    if answer_kitty:
        # F3 opens the load prompt, kitty's Esc closes it, Alt+Z and Alt+X work.
        os.write(fd, b"\x1b[13~")
        read_until(b"Load file")
        mark = len(out)
        os.write(fd, b"\x1b[27u\x1b[122;3u")
        read_until(b"QZ, the text editor")
        os.write(fd, b"\x1b[120;3u")
    else:
        os.write(fd, b"\x1b[27;3;122~")
        read_until(b"QZ, the text editor")
        os.write(fd, b"\x1bx")
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        out.extend(chunk)
    _, status = os.waitpid(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit("FAIL: qz ended with status %d" % status)
    data = bytes(out)
    enter, leave = data.index(b"\x1b[?1049h"), data.rindex(b"\x1b[?1049l")
    if answer_kitty:
        push, pop = data.find(b"\x1b[>1u"), data.rfind(b"\x1b[<u")
        if not enter < push < pop < leave:
            sys.exit("FAIL: kitty flags not pushed and popped inside the alternate screen")
        if b"\x1b[>4;2m" in data:
            sys.exit("FAIL: modifyOtherKeys asked of a kitty terminal")
    else:
        ask, undo = data.find(b"\x1b[>4;2m"), data.rfind(b"\x1b[>4m")
        if not enter < ask < undo < leave:
            sys.exit("FAIL: modifyOtherKeys not asked for and undone")
        if b"\x1b[>1u" in data:
            sys.exit("FAIL: kitty flags pushed without an answer")
    # The rest of the modes are given back after the last screen, before
    # the alternate screen is left.
    last = data.rindex(b"QZ, the text editor")
    for undo in (b"\x1b[?2004l", b"\x1b[?25h", b"\x1b[0 q", b"\x1b[?7h", b"\x1b[?1036r"):
        if not last < data.rfind(undo) < leave:
            sys.exit("FAIL: %r not sent on leaving" % undo)
    os.close(fd)

def cursor_shapes():
    """Cursor types 1 to 3 as three different DECSCUSR shapes, 4 hidden (the
    attribute cursor instead), the terminal's own shape back at the end."""
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, TERM="xterm-256color", QZ_ESCDELAY="300", LANG="C.UTF-8")
        env.pop("TMUX", None)
        os.execve(QZ, [QZ], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    out = bytearray()

    def read_until(needle, start=0, seconds=5):
        end = time.time() + seconds
        while out.find(needle, start) < 0:
            left = end - time.time()
            if left <= 0:
                sys.exit("FAIL: no %r in what qz wrote: %r" % (needle, bytes(out[-300:])))
            if select.select([fd], [], [], left)[0]:
                out.extend(os.read(fd, 65536))

    read_until(b"\x1b[c")
    os.write(fd, b"\x1b[?62;c")
    read_until(b"Editor for Ostrelle")
    read_until(b"\x1b[3 q")  # type 1: blinking underline
    # Shift+F1, Display, cursorType: types 2, 3 and 4 in turn.
    def drain(seconds):
        end = time.time() + seconds
        while time.time() < end:
            if select.select([fd], [], [], max(0, end - time.time()))[0]:
                out.extend(os.read(fd, 65536))

    for shape in (b"\x1b[4 q", b"\x1b[1 q", None):
        mark = len(out)
        os.write(fd, b"\x1b[1;2PDT")
        drain(0.4)
        step = bytes(out[mark:])
        if shape is not None and shape not in step:
            sys.exit("FAIL: no %r for the next cursor type: %r" % (shape, step))
        # Type 4: the terminal's cursor stays hidden after the menu.
        if shape is None and not step.rfind(b"\x1b[?25h") < step.rfind(b"\x1b[?25l"):
            sys.exit("FAIL: the cursor of type 4 is not hidden: %r" % step)
    mark = len(out)
    os.write(fd, b"\x1b[1;2PDT")  # and back to type 1
    read_until(b"\x1b[3 q", mark)
    os.write(fd, b"\x1bx")
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        out.extend(chunk)
    os.waitpid(pid, 0)
    data = bytes(out)
    if not data.rfind(b"\x1b[3 q") < data.rfind(b"\x1b[0 q") < data.rfind(b"\x1b[?1049l"):
        sys.exit("FAIL: the terminal's own cursor shape not given back")
    os.close(fd)

def frozen_terminal():
    """A terminal that stops reading: the editor's output fills it up, and a
    terminate signal still ends the editor at once."""
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, TERM="xterm-256color", QZ_ESCDELAY="300", LANG="C.UTF-8")
        env.pop("TMUX", None)
        os.chdir(os.environ.get("TMPDIR", "/tmp"))
        os.execve(QZ, [QZ], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    out = bytearray()
    answered = False
    end = time.time() + 5
    while b"Editor for Ostrelle" not in out and time.time() < end:
        if select.select([fd], [], [], 0.1)[0]:
            out.extend(os.read(fd, 65536))
        if b"\x1b[c" in out and not answered:
            os.write(fd, b"\x1b[?62;c")
            answered = True
    # Help page and back, over and over, and nothing read meanwhile.
    for _ in range(80):
        os.write(fd, b"\x1bOPx")
        time.sleep(0.01)
    time.sleep(0.3)
    os.kill(pid, 15)
    end = time.time() + 3
    status = None
    while time.time() < end:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        time.sleep(0.05)
    else:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        sys.exit("FAIL: a terminate signal did not end qz writing to a frozen terminal")
    os.close(fd)

run(answer_kitty=True, answer_da=True)
run(answer_kitty=False, answer_da=True)
run(answer_kitty=False, answer_da=False)
cursor_shapes()
frozen_terminal()
print("1 passed, 0 failed")
EOF
