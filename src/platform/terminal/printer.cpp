// The printer as a non-blocking descriptor: a device or file opened at the
// first print, or a pipe into a command started for each job in a process
// group of its own; every wait for it also watches the keyboard and lets a
// hang-up through.
#include "platform/terminal/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/dos_codes.h"
#include "platform/platform.h"
#include "platform/posix_platform.h"
#include "platform/terminal/signals.h"

namespace qz {

namespace {

// How long a device that claims to be ready but takes nothing is left
// alone before it is tried again.
constexpr long kBusyRetryNs = 20L * 1000 * 1000;

}  // namespace

std::string DefaultPrinter(const std::string& device, const std::string& path) {
  struct stat st;
  if (::stat(device.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) return device;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find(':', at);
    if (end == std::string::npos) end = path.size();
    // An empty entry is the current directory, as the shell takes it.
    std::string dir = end == at ? "." : path.substr(at, end - at);
    std::string lp = dir + "/lp";
    if (::stat(lp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(lp.c_str(), X_OK) == 0)
      return "|lp";
    at = end + 1;
  }
  return device;
}

Printer::Printer(std::function<void()> hangUp, std::function<bool()> keyArrived)
    : hangUp_(std::move(hangUp)), keyArrived_(std::move(keyArrived)) {}

Printer::~Printer() {
  if (fd_ >= 0) ::close(fd_);
}

void Printer::open() {
  const char* named = std::getenv("QZ_PRINTER");
  std::string target = named == nullptr ? std::string() : std::string(named);
  if (target.empty()) target = configured_;
  bool given = !target.empty();
  if (!given) {
    const char* path = std::getenv("PATH");
    target = DefaultPrinter(defaultDevice_, path == nullptr ? "/usr/bin:/bin" : path);
  }
  if (target[0] == '|') {
    command_ = target.substr(1);
    opened_ = true;
    return;
  }
  // A named file is created when missing; the parallel port device never
  // is. A pipe without a reader or a printer that is off-line refuses at
  // once instead of holding the editor.
  // Links are followed by the rule of the saves: one that another user
  // planted in a shared sticky directory is not, and a missing file is
  // created only under the name given, never through a dangling link.
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  std::string file;
  if (FollowLinksGuarded(target, file) == 0) {
    fd_ = ::open(file.c_str(), flags | O_NOFOLLOW);
    if (fd_ < 0 && errno == ENOENT && given && file == target)
      fd_ = ::open(target.c_str(), flags | O_CREAT | O_EXCL, 0644);
  }
  // One that could not be opened is tried again at the next print.
  opened_ = fd_ >= 0;
}

void Printer::close() {
  if (child_ > 0) {
    queued_.clear();
    abandon();
    endJob();
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Printer::abandon() {
  if (child_ > 0) ::kill(-child_, SIGTERM);
}

uint8_t Printer::beginJob() {
  if (!opened_) open();
  queued_.clear();
  interrupted_ = false;
  if (command_.empty()) return 0;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return DosCodeForPrinterErrno(errno);
  pid_t child = ::fork();
  if (child == 0) {
    // A group of its own, so that the command and whatever it starts can
    // be ended together.
    ::setpgid(0, 0);
    ResetSignalsForChild();
    ::dup2(fds[0], STDIN_FILENO);
    // The command's own chatter must not land on the editor's screen.
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[0]);
  if (child < 0) {
    uint8_t code = DosCodeForPrinterErrno(errno);
    ::close(fds[1]);
    return code;
  }
  ::setpgid(child, child);
  child_ = child;
  fd_ = fds[1];
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return 0;
}

bool Printer::waitFor(int fd, short events) {
  for (;;) {
    if (keyArrived_ && keyArrived_()) return false;
    pollfd p[2] = {{fd, events, 0}, {keyboard_, POLLIN, 0}};
    nfds_t n = keyboard_ >= 0 && keyArrived_ ? 2 : 1;
    // A device that took nothing although it said it could is given a
    // moment rather than asked again at once.
    timespec pause{0, kBusyRetryNs};
    if (busyDevice_) p[0].fd = -1;
    int r = ::ppoll(p, n, busyDevice_ ? &pause : nullptr, WaitSignalMask());
    busyDevice_ = false;
    if (r < 0) {
      if (HangUpSignal() != 0) hangUp_();
      continue;
    }
    if (n == 2 && (p[1].revents & POLLIN) != 0) continue;  // read by keyArrived_
    if (r == 0 || p[0].revents != 0) return true;
  }
}

bool Printer::drain(uint8_t& error) {
  error = 0;
  while (!queued_.empty()) {
    ssize_t n = ::write(fd_, queued_.data(), queued_.size());
    if (n > 0) {
      queued_.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(fd_, POLLOUT)) {
        interrupted_ = true;
        return false;
      }
      continue;
    }
    error = DosCodeForPrinterErrno(n < 0 ? errno : EIO);
    queued_.clear();
    return true;
  }
  interrupted_ = false;
  return true;
}

uint8_t Printer::write(uint8_t byte) {
  if (fd_ < 0) return dos::kDeviceWriteFault;  // the device could not be opened
  queued_ += static_cast<char>(byte);
  uint8_t error = 0;
  // A key leaves the byte queued; the print asks whether to stop.
  drain(error);
  return error;
}

void Printer::waitForChild() {
  // A descriptor for the child lets ppoll wait for it with the keyboard
  // and the hang-up signals; a key ends a command that does not finish.
  int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child_, 0));
  bool ended = false;
  for (;;) {
    int status;
    pid_t r = ::waitpid(child_, &status, pidfd >= 0 ? WNOHANG : 0);
    if (r == child_ || (r < 0 && errno != EINTR)) break;
    if (r < 0) continue;
    if (!waitFor(pidfd, POLLIN) && !ended) {
      ended = true;
      ::kill(-child_, SIGTERM);
      keyArrived_ = nullptr;  // only the first key; the end is waited for
    }
  }
  if (pidfd >= 0) ::close(pidfd);
}

void Printer::endJob() {
  uint8_t error;
  // What a key held back stays unprinted: the job was asked to stop.
  if (interrupted_) queued_.clear();
  if (fd_ >= 0) drain(error);
  queued_.clear();
  interrupted_ = false;
  if (command_.empty() || child_ <= 0) return;
  ::close(fd_);
  fd_ = -1;
  std::function<bool()> keys = keyArrived_;
  waitForChild();
  keyArrived_ = std::move(keys);
  child_ = -1;
}

}  // namespace qz
