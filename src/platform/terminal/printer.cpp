// The printer as a descriptor: a device or file opened once, or a pipe into
// a command started for each job and waited for at its end.
#include "platform/terminal/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/dos_codes.h"
#include "platform/platform.h"
#include "platform/terminal/signals.h"

namespace qz {

Printer::Printer(std::function<void(pid_t)> waitForChild, std::function<void()> hangUp)
    : waitForChild_(std::move(waitForChild)), hangUp_(std::move(hangUp)) {}

Printer::~Printer() {
  if (fd_ >= 0) ::close(fd_);
}

void Printer::open() {
  const char* named = std::getenv("QZ_PRINTER");
  std::string target = named == nullptr ? std::string() : std::string(named);
  bool given = !target.empty();
  if (!given) target = "/dev/lp0";
  if (target[0] == '|') {
    command_ = target.substr(1);
    return;
  }
  // A named file is created when missing; the parallel port device never is.
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | (given ? O_CREAT : 0);
  fd_ = ::open(target.c_str(), flags, 0644);
}

void Printer::close() {
  if (child_ > 0) endJob();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

uint8_t Printer::beginJob() {
  if (command_.empty()) return 0;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return DosCodeForPrinterErrno(errno);
  pid_t child = ::fork();
  if (child == 0) {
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
  child_ = child;
  fd_ = fds[1];
  // A full pipe is waited for with ppoll, where a hang-up gets through.
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return 0;
}

uint8_t Printer::write(uint8_t byte) {
  if (fd_ < 0) return dos::kDeviceWriteFault;  // the device could not be opened
  for (;;) {
    ssize_t n = ::write(fd_, &byte, 1);
    if (n == 1) return 0;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};
      if (::ppoll(&p, 1, nullptr, WaitSignalMask()) < 0 && HangUpSignal() != 0) hangUp_();
      continue;
    }
    return DosCodeForPrinterErrno(n < 0 ? errno : EIO);
  }
}

void Printer::endJob() {
  if (command_.empty() || child_ <= 0) return;
  ::close(fd_);
  fd_ = -1;
  waitForChild_(child_);
  child_ = -1;
}

}  // namespace qz
