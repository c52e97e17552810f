// The handlers reach only one struct at namespace scope; the noted signals
// are blocked except inside ppoll, so they arrive only at a wait.
#include "platform/terminal/signals.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace qz {

namespace {

// Signals whose default would end the editor and lose every text: noted,
// and blocked outside the waits, so that the emergency save runs where no
// command is half done. In raw mode SIGINT and SIGQUIT come only from kill.
constexpr int kHangUpSignals[] = {SIGHUP,  SIGTERM, SIGQUIT,   SIGINT,  SIGPWR, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};
// Crash signals: the emergency save runs inside the handler.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
// Signals noted for the next wait.
constexpr int kNotedSignals[] = {SIGWINCH, SIGCONT, SIGTSTP};
constexpr int kHandledCount =
    std::size(kHangUpSignals) + std::size(kCrashSignals) + std::size(kNotedSignals) + 1;
// The emergency save's lines for standard error after a crash.
constexpr size_t kReportBytes = 16384;

// A signal handler can reach nothing but state at namespace scope, so the
// little it needs lives here, written only outside the handlers.
struct SignalState {
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  volatile sig_atomic_t stopRequested = 0;
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t hangUp = 0;  // the hang-up signal that arrived, 0 none
  volatile sig_atomic_t crashing = 0;
  CrashSave crashSave = nullptr;
  void* crashSaveContext = nullptr;
  char report[kReportBytes] = {};
  // No descriptor until armed; set to -1 at installation, so that the whole
  // struct, alternate stack and report buffer with it, starts as zeros and
  // takes no room in the binary.
  int ttyFd = 0;
  int fd = 0;
  termios original{};
  char leave[512] = {};
  size_t leaveLength = 0;
  bool installed = false;
  bool atExitRegistered = false;  // an exit handler cannot be taken back
  sigset_t waitMask{};
  sigset_t foundMask{};
  int signals[kHandledCount] = {};
  struct sigaction found[kHandledCount] = {};
  int foundCount = 0;
  stack_t foundStack{};
  // A stack of its own, so that a stack overflow can still be reported.
  alignas(16) char altStack[64 * 1024] = {};
};

SignalState gSignals;

void RestoreTerminalNow() {
  if (!gSignals.armed) return;
  gSignals.armed = 0;
  // CAN ends whatever sequence our output was in the middle of.
  ssize_t ignored = ::write(gSignals.fd, "\x18", 1);
  ignored = ::write(gSignals.fd, gSignals.leave, gSignals.leaveLength);
  (void)ignored;
  ::tcsetattr(gSignals.ttyFd, TCSANOW, &gSignals.original);
}

void RaiseAgain(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
}

void OnCrashSignal(int sig) {
  // Inside the save a second fault goes straight to the default action.
  if (!gSignals.crashing) {
    gSignals.crashing = 1;
    size_t n = 0;
    if (gSignals.crashSave != nullptr)
      n = gSignals.crashSave(gSignals.crashSaveContext, gSignals.report, kReportBytes);
    RestoreTerminalNow();
    WriteReport(gSignals.report, n);
  }
  RaiseAgain(sig);
}

void OnHangUpSignal(int sig) {
  gSignals.hangUp = sig;
}

void OnNotedSignal(int sig) {
  if (sig == SIGWINCH) gSignals.resized = 1;
  if (sig == SIGCONT) gSignals.continued = 1;
  if (sig == SIGTSTP) gSignals.stopRequested = 1;
}

void AtExit() {
  RestoreTerminalNow();
}

void Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  for (int s : kNotedSignals) sigaddset(&sa.sa_mask, s);
  int i = gSignals.foundCount++;
  gSignals.signals[i] = sig;
  ::sigaction(sig, &sa, &gSignals.found[i]);
}

}  // namespace

void InstallSignalHandlers() {
  if (gSignals.installed) return;
  gSignals.installed = true;
  if (!gSignals.armed) {
    gSignals.ttyFd = -1;
    gSignals.fd = -1;
  }
  gSignals.foundCount = 0;
  stack_t stack{};
  stack.ss_sp = gSignals.altStack;
  stack.ss_size = sizeof gSignals.altStack;
  ::sigaltstack(&stack, &gSignals.foundStack);
  for (int s : kCrashSignals) Handle(s, OnCrashSignal, SA_ONSTACK);
  // No SA_RESTART: a wait that is not ppoll must see the interruption too.
  for (int s : kHangUpSignals) Handle(s, OnHangUpSignal, 0);
  for (int s : kNotedSignals) Handle(s, OnNotedSignal, SA_RESTART);
  // A printer command that ends early must be an error, not our end.
  Handle(SIGPIPE, SIG_IGN, 0);
  sigset_t noted;
  sigemptyset(&noted);
  for (int s : kNotedSignals) sigaddset(&noted, s);
  for (int s : kHangUpSignals) sigaddset(&noted, s);
  ::sigprocmask(SIG_BLOCK, &noted, &gSignals.foundMask);
  gSignals.waitMask = gSignals.foundMask;
  for (int s : kNotedSignals) sigdelset(&gSignals.waitMask, s);
  for (int s : kHangUpSignals) sigdelset(&gSignals.waitMask, s);
  if (!gSignals.atExitRegistered) {
    gSignals.atExitRegistered = true;
    std::atexit(AtExit);
  }
}

void UninstallSignalHandlers() {
  if (!gSignals.installed) return;
  gSignals.installed = false;
  for (int i = 0; i < gSignals.foundCount; ++i)
    ::sigaction(gSignals.signals[i], &gSignals.found[i], nullptr);
  gSignals.foundCount = 0;
  ::sigprocmask(SIG_SETMASK, &gSignals.foundMask, nullptr);
  ::sigaltstack(&gSignals.foundStack, nullptr);
}

void ArmTerminalRestore(int ttyFd, int fd, const termios& original, std::string_view leave) {
  gSignals.armed = 0;
  gSignals.ttyFd = ttyFd;
  gSignals.fd = fd;
  gSignals.original = original;
  size_t n = leave.size() < sizeof gSignals.leave ? leave.size() : sizeof gSignals.leave;
  std::memcpy(gSignals.leave, leave.data(), n);
  gSignals.leaveLength = n;
  gSignals.armed = 1;
}

void DisarmTerminalRestore() {
  gSignals.armed = 0;
}

void ArmCrashSave(CrashSave save, void* context) {
  gSignals.crashSaveContext = context;
  gSignals.crashSave = save;
}

void WriteReport(const char* text, size_t length) {
  // Standard error is often the terminal, which may take nothing: a small
  // piece only once it has room, and nothing more after a tenth of a second.
  for (size_t done = 0; done < length;) {
    pollfd p{STDERR_FILENO, POLLOUT, 0};
    if (::poll(&p, 1, 100) <= 0 || (p.revents & POLLOUT) == 0) return;
    size_t piece = length - done < 128 ? length - done : 128;
    ssize_t w = ::write(STDERR_FILENO, text + done, piece);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    done += static_cast<size_t>(w);
  }
}

int HangUpSignal() {
  return gSignals.hangUp;
}

SignalNotes TakeSignalNotes() {
  SignalNotes notes;
  notes.resized = gSignals.resized != 0;
  notes.continued = gSignals.continued != 0;
  notes.stopRequested = gSignals.stopRequested != 0;
  // The noted signals are blocked outside the waits, so none is lost here.
  gSignals.resized = 0;
  gSignals.continued = 0;
  gSignals.stopRequested = 0;
  return notes;
}

void DiscardPendingContinue() {
  sigset_t cont;
  sigemptyset(&cont);
  sigaddset(&cont, SIGCONT);
  timespec none{};
  while (::sigtimedwait(&cont, nullptr, &none) == SIGCONT) {
  }
}

const sigset_t* WaitSignalMask() {
  return gSignals.installed ? &gSignals.waitMask : nullptr;
}

void IgnoreKeyboardSignals(bool ignore) {
  for (int s : {SIGINT, SIGQUIT, SIGTSTP}) {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    if (ignore) {
      sa.sa_handler = SIG_IGN;
    } else if (s == SIGTSTP) {
      sa.sa_handler = OnNotedSignal;
      sa.sa_flags = SA_RESTART;
      for (int n : kNotedSignals) sigaddset(&sa.sa_mask, n);
    } else {
      sa.sa_handler = OnHangUpSignal;
      for (int n : kNotedSignals) sigaddset(&sa.sa_mask, n);
    }
    ::sigaction(s, &sa, nullptr);
  }
}

void ResetSignalsForChild() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int s : kCrashSignals) ::sigaction(s, &dfl, nullptr);
  for (int s : kHangUpSignals) ::sigaction(s, &dfl, nullptr);
  for (int s : kNotedSignals) ::sigaction(s, &dfl, nullptr);
  // The editor ignores these so that a write fails instead of ending it;
  // a child program gets the usual behaviour back.
  ::sigaction(SIGPIPE, &dfl, nullptr);
  ::sigaction(SIGXFSZ, &dfl, nullptr);
  ::sigprocmask(SIG_SETMASK, gSignals.installed ? &gSignals.foundMask : &dfl.sa_mask, nullptr);
}

}  // namespace qz
