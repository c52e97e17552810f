// Ties the terminal pieces together: input is read and decoded in a ppoll
// loop, the video memory is rendered at each wait, and the noted signals
// are handled there.
#include "platform/terminal/terminal_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/cp437.h"
#include "platform/dos_codes.h"
#include "platform/terminal/signals.h"

namespace qz {

namespace {

using std::chrono::milliseconds;

// Progress during long work is shown at most this often.
constexpr milliseconds kFlushInterval{33};
// The terminal answers the keyboard probe within this, or never.
constexpr milliseconds kProbeTimeout{500};
// An unfinished sequence longer than ESC x waits at least this long.
constexpr int kSequenceDelayMs = 1000;

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

// Terminal types that show no colours at all.
bool MonochromeTerm(const std::string& term) {
  if (term.empty() || term == "dumb" || StartsWith(term, "vt1") || StartsWith(term, "vt2"))
    return true;
  auto ends = [&](const char* suffix) {
    size_t n = std::strlen(suffix);
    return term.size() >= n && term.compare(term.size() - n, n, suffix) == 0;
  };
  return ends("-mono") || ends("-m");
}

// The character set that the locale in force names (LC_ALL, else LC_CTYPE,
// else LANG). Read from the name: loading the locale costs start-up time,
// and the terminal's character set does not depend on whether the locale's
// own files are installed.
bool LocaleIsUtf8() {
  std::string name = Env("LC_ALL");
  if (name.empty()) name = Env("LC_CTYPE");
  if (name.empty()) name = Env("LANG");
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

int EscDelayFromEnvironment() {
  std::string v = Env("QZ_ESCDELAY");
  if (v.empty() || v.size() > 5 || v.find_first_not_of("0123456789") != std::string::npos)
    return 50;
  return std::min(std::atoi(v.c_str()), 10000);
}

// What gives the terminal back: the renderer's scroll region first, while
// the alternate screen is still the one shown, then the modes.
std::string GiveBack(const TerminalModes& modes, bool keyCheck) {
  return (keyCheck ? std::string() : std::string(Renderer::LeaveSequence())) + LeaveSequence(modes);
}

// The window-size request: the terminal's text area made columns x rows.
std::string SizeRequest(int columns, int rows) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

int MillisecondsUntil(std::chrono::steady_clock::time_point t) {
  return PollMilliseconds(std::chrono::steady_clock::now(), t);
}

}  // namespace

TerminalPlatform::TerminalPlatform()
    : PosixPlatform(220000), printer_([this] { endAtOnce(); }, [this] { return waitForKey(0); }) {
  for (size_t i = 0; i < video_.size(); i += 2) {
    video_[i] = ' ';
    video_[i + 1] = 0x07;
  }
}

TerminalPlatform::~TerminalPlatform() {
  close();
}

bool TerminalPlatform::open() {
  if (!tty_.open(STDIN_FILENO, STDOUT_FILENO)) {
    std::fputs("qz: standard input is not a terminal\n", stderr);
    return false;
  }
  std::string term = Env("TERM");
  bool consoleTerm = StartsWith(term, "linux");
  linuxConsole_ = consoleTerm && tty_.isLinuxConsole();
  modes_.cursorStyle = consoleTerm ? CursorStyle::LinuxConsole : CursorStyle::Decscusr;
  // The key check runs on the alternate screen too, where some terminals
  // give the program keys they keep for their scrollback elsewhere; its
  // lines wrap rather than lose their ends.
  modes_.alternateScreen = true;
  modes_.autowrap = keyCheck_;

  renderOptions_.utf8 = LocaleIsUtf8();
  if (!renderOptions_.utf8)
    std::fputs(
        "qz: the terminal's character set is not UTF-8; lines and pictures are shown as "
        "plain characters\n",
        stderr);
  std::string colourTerm = Env("COLORTERM");
  if (!Env("NO_COLOR").empty() || MonochromeTerm(term)) {
    renderOptions_.colours = ColourDepth::Mono;
  } else if (colourTerm == "truecolor" || colourTerm == "24bit") {
    renderOptions_.colours = ColourDepth::TrueColour;
  } else {
    renderOptions_.colours = ColourDepth::Ansi16;
  }
  renderOptions_.cursorStyle = modes_.cursorStyle;
  // screen and tmux erase in the default colours, not the current ones.
  renderOptions_.backgroundErase = !StartsWith(term, "screen") && !StartsWith(term, "tmux");
  renderer_.setOptions(renderOptions_);

  escDelayMs_ = EscDelayFromEnvironment();
  stream_.setSettings(DecoderSettingsFor(term, tty_.eraseChar()));

  InstallSignalHandlers();
  takeTerminal(kProbeSequence);
  probeKeyboard();
  // The key check shows no editor screen, and reports the protocol at once.
  if (keyCheck_) finishProbe();
  checkSize();
  // Too small a terminal is asked to grow (xterm, VTE terminals and Konsole
  // do; others leave the notice up until the user makes it larger).
  if (tooSmall_ && !keyCheck_) {
    askedFromColumns_ = columns_;
    askedFromRows_ = rows_;
    send(SizeRequest(std::max(columns_, kScreenColumns), std::max(rows_, kScreenRows)));
  }
  // The printer is opened at the first print, not here.
  printer_.setKeyboard(tty_.in());
  return true;
}

void TerminalPlatform::close() {
  if (taken_ && !released_) {
    flush(true);
    giveBackTerminal();
  }
  taken_ = false;
  if (askedFromColumns_ > 0) tty_.write(SizeRequest(askedFromColumns_, askedFromRows_));
  askedFromColumns_ = 0;
  UninstallSignalHandlers();
  printer_.close();
}

void TerminalPlatform::armRestore() {
  // Until the entry sequence is out there are no modes to undo.
  std::string leave = held_.empty() ? GiveBack(modes_, keyCheck_) : std::string();
  ArmTerminalRestore(tty_.in(), tty_.out(), tty_.original(), leave);
}

void TerminalPlatform::takeTerminal(std::string_view then) {
  tty_.makeRaw();
  // The entry sequence waits for the next write, normally the whole screen:
  // each write costs the terminal a wake-up, and one that brings the screen
  // with it is shown at once.
  held_ = EntrySequence(modes_) + KeyboardProtocolSequence(modes_);
  held_ += then;
  armRestore();
  renderer_.invalidate();
  // Start-up asks for waiting keys before its first screen is ready; that
  // half-built screen is not worth sending.
  lastFlush_ = Clock::now();
  taken_ = true;
  released_ = false;
}

void TerminalPlatform::undoModes() {
  // A terminal that never saw the entry sequence has nothing to undo.
  if (held_.empty()) tty_.write(GiveBack(modes_, keyCheck_));
  held_.clear();
}

void TerminalPlatform::giveBackTerminal() {
  undoModes();
  tty_.restore();
  DisarmTerminalRestore();
}

void TerminalPlatform::probeKeyboard() {
  // The probe itself goes out with the entry sequence.
  probeUntil_ = Clock::now() + kProbeTimeout;
  probing_ = true;
}

void TerminalPlatform::finishProbe() {
  // A wait for a key before the first screen: the probe goes out now.
  if (!held_.empty()) send({});
  probing_ = false;
  while (!probeDone_ && Clock::now() < probeUntil_) {
    pollfd p{tty_.in(), POLLIN, 0};
    if (::poll(&p, 1, MillisecondsUntil(probeUntil_)) <= 0) continue;
    uint8_t buffer[512];
    ssize_t n = tty_.read(buffer, sizeof buffer);
    if (n < 0) break;
    if (n > 0) {
      lastByte_ = Clock::now();
      stream_.feed(buffer, static_cast<size_t>(n));
      drainEvents();
    }
  }
  // Where the terminal knows kitty's protocol it tells every key apart;
  // elsewhere xterm's modifyOtherKeys does most of that, and is ignored by
  // terminals that do not know it.
  modes_.kittyKeys = kittyAnswered_;
  modes_.modifyOtherKeys = !kittyAnswered_;
  DecoderSettings settings = stream_.settings();
  settings.kittyKeys = kittyAnswered_;
  stream_.setSettings(settings);
  armRestore();
  send(KeyboardProtocolSequence(modes_));
}

bool TerminalPlatform::send(std::string_view bytes) {
  if (held_.empty()) return tty_.write(bytes);
  held_ += bytes;
  bool written = tty_.write(held_);
  held_.clear();
  armRestore();
  // The terminal's answer to the probe is timed from the probe's write.
  if (probing_) probeUntil_ = Clock::now() + kProbeTimeout;
  return written;
}

void TerminalPlatform::setKeyCheck(bool on) {
  keyCheck_ = on;
  checked_.clear();
}

bool TerminalPlatform::nextCheckedEvent(InputEvent& event, int milliseconds) {
  if (checked_.empty()) pump(milliseconds);
  if (checked_.empty()) return false;
  event = std::move(checked_.front());
  checked_.pop_front();
  return true;
}

void TerminalPlatform::writeRaw(const std::string& bytes) {
  send(bytes);
}

void TerminalPlatform::setEmergencyHandler(EmergencyHandler handler, void* context) {
  PosixPlatform::setEmergencyHandler(handler, context);
  ArmCrashSave(&TerminalPlatform::SaveAfterCrash, this);
}

size_t TerminalPlatform::SaveAfterCrash(void* self, char* report, size_t capacity) {
  return static_cast<TerminalPlatform*>(self)->runEmergencySave(report, capacity);
}

void TerminalPlatform::endAtOnce() {
  // The texts go to disk first: nothing after this may block on a terminal
  // that is dead or frozen before they are safe.
  char report[16384];
  size_t n = runEmergencySave(report, sizeof report);
  printer_.abandon();
  if (taken_ && !released_) {
    undoModes();
    tty_.restore(false);
  }
  DisarmTerminalRestore();
  WriteReport(report, n);
  ::_exit(1);
}

int TerminalPlatform::waitForChild(pid_t child) {
  // A descriptor for the child lets ppoll wait for it with the hang-up
  // signals let through; without one, a plain wait.
  int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  int status = 0;
  for (;;) {
    if (pidfd >= 0) {
      pollfd p{pidfd, POLLIN, 0};
      if (::ppoll(&p, 1, nullptr, WaitSignalMask()) < 0 && HangUpSignal() != 0) endAtOnce();
    }
    pid_t r = ::waitpid(child, &status, pidfd >= 0 ? WNOHANG : 0);
    if (r == child || (r < 0 && errno != EINTR)) break;
  }
  if (pidfd >= 0) ::close(pidfd);
  return status;
}

void TerminalPlatform::drainEvents() {
  for (; !stream_.empty(); stream_.pop()) {
    InputEvent e = stream_.front();
    if (e.kind == InputEvent::Kind::Reply) {
      if (e.reply == Reply::KittyFlags) kittyAnswered_ = true;
      if (e.reply == Reply::DeviceAttributes) probeDone_ = true;
      continue;
    }
    // The console sends Ctrl+Left as Left: ask it which modifiers are down.
    if (e.kind == InputEvent::Kind::Key && linuxConsole_ && ConsoleHidesModifiers(e.event)) {
      int state = tty_.consoleShiftState();
      uint8_t mods = static_cast<uint8_t>((state & 1 ? kModShift : 0) | (state & 4 ? kModCtrl : 0) |
                                          (state & 8 ? kModAlt : 0));
      if (mods != 0) {
        e.event.mods = mods;
        if (auto key = BiosKeyFor(e.event)) {
          e.key = *key;
        } else {
          e.kind = InputEvent::Kind::Dropped;
        }
      }
    }
    if (keyCheck_) {
      checked_.push_back(std::move(e));
      continue;
    }
    switch (e.kind) {
      case InputEvent::Kind::Key:
        keys_.push(e.key);
        break;
      case InputEvent::Kind::Refused:
        // A character code page 437 lacks comes with its character; a C1
        // control is no character, and the editor answers it with the bell
        // where the bell is on.
        if (e.event.code >= 0xA0)
          keys_.pushCharacter(e.event.code);
        else
          keys_.push(kRefusedKey);
        break;
      case InputEvent::Kind::Paste:
        keys_.pushPaste(PastedBytes(e.text));
        break;
      case InputEvent::Kind::Dropped:
      case InputEvent::Kind::Reply:
        break;
    }
  }
}

void TerminalPlatform::handleSignals() {
  if (HangUpSignal() != 0) endAtOnce();
  SignalNotes notes = TakeSignalNotes();
  bool active = taken_ && !released_;
  if (notes.stopRequested && active) {
    // Ctrl+Z cannot raise this in raw mode: someone sent it. Stop as asked,
    // with the terminal given back, and take it again after.
    giveBackTerminal();
    ::raise(SIGSTOP);
    DiscardPendingContinue();
    takeTerminal();
    notes.resized = true;
  } else if (notes.continued && active) {
    // Stopped from outside: whoever had the terminal meanwhile may have
    // changed its modes.
    giveBackTerminal();
    takeTerminal();
    notes.resized = true;
  }
  if (notes.resized && active) {
    bool wasTooSmall = tooSmall_;
    checkSize();
    // Grown large enough, the editor is drawn at once, not when the wait
    // for a key ends.
    if (wasTooSmall && !tooSmall_) {
      renderer_.invalidate();
      flush(true);
    }
  }
}

void TerminalPlatform::checkSize() {
  int columns = 80, rows = 25;
  if (!tty_.size(columns, rows)) {
    columns = 80;
    rows = 25;
  }
  columns_ = columns;
  rows_ = rows;
  renderer_.setTerminalSize(columns, rows);
  tooSmall_ = columns < kScreenColumns || rows < kScreenRows;
  if (!tooSmall_ || keyCheck_) return;
  char now[48];
  std::snprintf(now, sizeof now, "This one is %d x %d.", columns, rows);
  std::string lines[] = {"QZ needs a terminal", "of 80 x 25.", now};
  std::string out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  for (int i = 0; i < 3 && i < rows; ++i) {
    out += "\x1b[" + std::to_string(i + 1) + ";1H";
    out += lines[i].substr(0, static_cast<size_t>(columns));
  }
  send(out);
}

void TerminalPlatform::flush(bool force) {
  if (!taken_ || released_ || tooSmall_ || keyCheck_) return;
  auto now = Clock::now();
  if (!force && (now - lastFlush_ < kFlushInterval || now - lastKeyTaken_ < kFlushInterval)) return;
  // One buffer for every frame: it keeps the room the largest one needed.
  std::string& out = frame_;
  out.clear();
  renderer_.render(video_.data(), texts_.data(), cursorColumn_, cursorRow_, cursorShape_, out);
  // A hang-up that came while the screen waited for a frozen terminal ends
  // the editor here rather than after the work in hand.
  if (!out.empty() && !send(out) && HangUpSignal() != 0) endAtOnce();
  lastFlush_ = now;
}

void TerminalPlatform::pump(int milliseconds) {
  auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  bool polled = false;
  for (;;) {
    handleSignals();
    bool ready = keyCheck_ ? !checked_.empty() : (!keys_.empty() && !tooSmall_);
    if (ready) return;
    auto now = Clock::now();
    int wait = MillisecondsUntil(deadline);
    if (stream_.unfinished()) {
      // ESC alone or ESC x may be a key by itself; a longer start of a
      // sequence is given more time before it is dropped. A control string
      // comes in one burst: one that stalls for the Esc delay was typed.
      size_t n = stream_.unfinishedLength();
      int delay = n <= 2 || stream_.inControlString() ? escDelayMs_
                                                      : std::max(escDelayMs_, kSequenceDelayMs);
      auto due = lastByte_ + std::chrono::milliseconds(delay);
      if (now >= due) {
        stream_.timeOut();
        drainEvents();
        continue;
      }
      wait = std::min(wait, MillisecondsUntil(due) + 1);
    }
    if (polled && now >= deadline) return;
    polled = true;
    pollfd p{tty_.in(), POLLIN, 0};
    timespec ts{wait / 1000, static_cast<long>(wait % 1000) * 1000000L};
    int r = ::ppoll(&p, 1, &ts, WaitSignalMask());
    if (r <= 0) continue;  // timed out or interrupted by a noted signal
    uint8_t buffer[4096];
    ssize_t n = tty_.read(buffer, sizeof buffer);
    if (n < 0) endAtOnce();  // the terminal is gone: the same end as a hang-up
    if (n > 0) {
      lastByte_ = Clock::now();
      stream_.feed(buffer, static_cast<size_t>(n));
      drainEvents();
    }
  }
}

void TerminalPlatform::videoChanged() {
  flush(false);
}

void TerminalPlatform::setCursorPosition(int column, int row) {
  cursorColumn_ = column;
  cursorRow_ = row;
}

bool TerminalPlatform::keyWaiting() {
  pump(0);
  if (!keys_.empty() && !tooSmall_) return true;
  flush(false);
  return false;
}

bool TerminalPlatform::waitForKey(int milliseconds) {
  // Keys already read come first; a key still in the terminal is read by
  // the wait below, after the screen has gone out.
  if (!keys_.empty() && !tooSmall_) return true;
  flush(true);
  if (probing_) finishProbe();
  pump(milliseconds);
  return !keys_.empty() && !tooSmall_;
}

BiosKey TerminalPlatform::readKey() {
  if (probing_) finishProbe();
  while (keys_.empty() || (tooSmall_ && !keyCheck_)) waitForKey(1000);
  BiosKey key = keys_.pop();
  lastKeyTaken_ = Clock::now();
  return key;
}

std::string TerminalPlatform::takePaste() {
  return keys_.takePaste();
}

char32_t TerminalPlatform::takeCharacter() {
  return keys_.takeCharacter();
}

bool TerminalPlatform::takeWaitingKey(BiosKey key) {
  if (key == kPasteKey || key == kCharacterKey) return false;  // its text goes with it
  pump(0);
  return keys_.remove(key);
}

void TerminalPlatform::tone(uint16_t hertz, uint16_t) {
  // The bell stands for the error and refusal tones; a terminal cannot click.
  if (hertz == kErrorTone.hertz || hertz == kRefuseTone.hertz) send("\a");
}

TimeOfDay TerminalPlatform::timeOfDay() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  ::localtime_r(&ts.tv_sec, &tm);
  return {static_cast<uint16_t>(tm.tm_hour), static_cast<uint16_t>(tm.tm_min),
          static_cast<uint16_t>(tm.tm_sec), static_cast<uint16_t>(ts.tv_nsec / 10000000)};
}

void TerminalPlatform::releaseConsole() {
  if (!taken_ || released_) return;
  giveBackTerminal();
  tty_.write("\x1b[H\x1b[2J");
  released_ = true;
}

void TerminalPlatform::reclaimConsole() {
  if (!released_) return;
  takeTerminal();
  checkSize();
}

void TerminalPlatform::writeConsoleText(const std::string& text) {
  if (!released_) return;
  std::string out;
  for (unsigned char c : text) {
    if (c == '\r' || c == '\n') {
      out += static_cast<char>(c);
    } else {
      out += GlyphFor(c, renderOptions_.utf8);
    }
  }
  tty_.write(out);
}

int TerminalPlatform::execute(const std::string& program) {
  if (program.empty()) return DosCodeForExecErrno(ENOENT);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return DosCodeForExecErrno(errno);
  IgnoreKeyboardSignals(true);
  pid_t child = ::fork();
  if (child == 0) {
    ResetSignalsForChild();
    ::execlp(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    int error = errno;
    ssize_t ignored = ::write(report[1], &error, sizeof error);
    (void)ignored;
    ::_exit(127);
  }
  int error = child < 0 ? errno : 0;
  ::close(report[1]);
  if (child > 0) {
    ssize_t n;
    do {
      n = ::read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    if (n != sizeof error) error = 0;
    waitForChild(child);
    // A shell with job control may leave its own group in the foreground.
    struct sigaction ignore {
    }, found{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGTTOU, &ignore, &found);
    ::tcsetpgrp(tty_.in(), ::getpgrp());
    ::sigaction(SIGTTOU, &found, nullptr);
  }
  ::close(report[0]);
  IgnoreKeyboardSignals(false);
  return DosCodeForExecErrno(error);
}

void TerminalPlatform::printerBeginJob() {
  if (uint8_t error = printer_.beginJob()) recordError(error);
}

void TerminalPlatform::printerWrite(uint8_t byte) {
  if (uint8_t error = printer_.write(byte)) recordError(error);
}

void TerminalPlatform::printerEndJob() {
  printer_.endJob();
}

}  // namespace qz
