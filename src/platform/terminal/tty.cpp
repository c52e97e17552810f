// termios and ioctl on the two descriptors, and the escape sequences that
// take and leave the terminal, built from the modes asked for.
#include "platform/terminal/tty.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/terminal/signals.h"

namespace qz {

std::string EntrySequence(const TerminalModes& modes) {
  std::string s;
  if (modes.alternateScreen) s += "\x1b[?1049h";
  if (!modes.autowrap) s += "\x1b[?7l";  // column 80 of row 25 never scrolls
  // Keypad-transmit mode (terminfo's smkx): st, alacritty and tmux send the
  // editing keys and keypad Enter in the forms their entries name only then.
  s += "\x1b[?1h\x1b=";
  s += "\x1b[?2004h";             // bracketed paste
  s += "\x1b[?1036s\x1b[?1036h";  // save xterm's metaSendsEscape, then set it
  s += "\x1b[0m\x1b[H\x1b[2J";
  return s;
}

std::string KeyboardProtocolSequence(const TerminalModes& modes) {
  if (modes.kittyKeys) return "\x1b[>1u";
  if (modes.modifyOtherKeys) return "\x1b[>4;2m";
  return "";
}

std::string LeaveSequence(const TerminalModes& modes) {
  std::string s;
  // kitty keeps a stack per screen: pop before leaving the alternate one.
  if (modes.kittyKeys) s += "\x1b[<u";
  if (modes.modifyOtherKeys) s += "\x1b[>4m";
  s += "\x1b[?1036r";
  s += "\x1b[?2004l";
  s += "\x1b[?1l\x1b>";
  s += "\x1b[?7h";
  if (modes.cursorStyle == CursorStyle::Decscusr) s += "\x1b[0 q";
  if (modes.cursorStyle == CursorStyle::LinuxConsole) s += "\x1b[?0c";
  s += "\x1b[?25h\x1b[0m";
  if (modes.alternateScreen) s += "\x1b[?1049l";
  return s;
}

int PollMilliseconds(std::chrono::steady_clock::time_point now,
                     std::chrono::steady_clock::time_point until) {
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, 1000000));
}

bool Tty::open(int in, int out) {
  in_ = in;
  out_ = out;
  if (::tcgetattr(in_, &original_) != 0) return false;
  // Output goes through a description of its own that never blocks, so a
  // terminal that takes nothing is waited for where a hang-up gets through;
  // the shell's own description stays as it was. The descriptor's entry
  // under /proc opens the terminal in one call; without /proc, by its name.
  constexpr int kFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  char name[256];
  std::snprintf(name, sizeof name, "/proc/self/fd/%d", out);
  int fd = ::isatty(out) ? ::open(name, kFlags) : -1;
  if (fd < 0 && ::ttyname_r(out, name, sizeof name) == 0) fd = ::open(name, kFlags);
  if (fd >= 0) {
    out_ = fd;
    nonBlocking_ = true;
  }
  return true;
}

void Tty::makeRaw() {
  termios raw = original_;
  ::cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(in_, TCSAFLUSH, &raw);
}

void Tty::restore(bool drain) {
  // Normally after the output has gone out; on the way out after a hang-up
  // at once, since a frozen terminal never takes it.
  ::tcsetattr(in_, drain && HangUpSignal() == 0 ? TCSADRAIN : TCSANOW, &original_);
}

bool Tty::write(std::string_view bytes) {
  size_t done = 0;
  // Our own description never blocks, so the whole of a screen goes in one
  // write and only a full terminal is waited for. The shell's description,
  // where no other could be had, may block: there the wait comes first and
  // no more is written than the terminal takes at once.
  bool wait = !nonBlocking_;
  while (done < bytes.size()) {
    if (wait) {
      // The hang-up signals get through while waiting, so a frozen terminal
      // cannot keep the editor from ending; once one has come, nothing
      // waits any more.
      pollfd p{out_, POLLOUT, 0};
      timespec none{};
      int r = ::ppoll(&p, 1, HangUpSignal() != 0 ? &none : nullptr, WaitSignalMask());
      if (r < 0 && errno == EINTR && HangUpSignal() == 0) continue;
      if (r <= 0 || (p.revents & (POLLERR | POLLNVAL)) != 0) return false;
    }
    size_t chunk = bytes.size() - done;
    if (!nonBlocking_) chunk = std::min<size_t>(chunk, 512);
    ssize_t n = ::write(out_, bytes.data() + done, chunk);
    if (n > 0) {
      done += static_cast<size_t>(n);
      wait = !nonBlocking_;
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      wait = true;
    } else {
      return false;
    }
  }
  return true;
}

ssize_t Tty::read(uint8_t* buffer, size_t size) {
  for (;;) {
    ssize_t n = ::read(in_, buffer, size);
    if (n > 0) return n;
    if (n == 0) return -1;  // end of input: the terminal is gone
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return 0;
    return -1;
  }
}

bool Tty::size(int& columns, int& rows) const {
  winsize ws{};
  if (::ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  columns = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

bool Tty::isLinuxConsole() const {
  char type = 0;
  return ::ioctl(in_, KDGKBTYPE, &type) == 0;
}

int Tty::consoleShiftState() const {
  char arg = 6;  // TIOCL_GETSHIFTSTATE
  if (::ioctl(in_, TIOCLINUX, &arg) != 0) return 0;
  return static_cast<unsigned char>(arg);
}

}  // namespace qz
