// The platform's half of the emergency save: the registered handler, run
// once, and the async-signal-safe creation of a file that replaces nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_platform.h"

namespace qz {

namespace {

// Forces the directory entry of `path` to the disk. Only calls from the
// async-signal-safe list; the directory name is built on the stack.
void SyncDirectoryOf(const char* path) {
  char dir[4096] = ".";
  size_t slash = 0;
  bool found = false;
  for (size_t n = 0; path[n] != '\0'; ++n) {
    if (path[n] == '/') {
      slash = n;
      found = true;
    }
  }
  if (found && slash == 0) {
    dir[0] = '/';
  } else if (found && slash < sizeof dir) {
    for (size_t i = 0; i < slash; ++i) dir[i] = path[i];
    dir[slash] = '\0';
  }
  int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void PosixPlatform::setEmergencyHandler(EmergencyHandler handler, void* context) {
  emergencyContext_ = context;
  emergencyHandler_ = handler;
}

size_t PosixPlatform::runEmergencySave(char* report, size_t capacity) {
  // A save cut short leaves neither a mixed file nor a temporary one.
  size_t used = UndoSaveInProgress(report, capacity);
  if (emergencyHandler_ == nullptr || emergencyStarted_) return used;
  emergencyStarted_ = 1;
  return used + emergencyHandler_(emergencyContext_, report + used, capacity - used);
}

int PosixPlatform::writeNewFile(const char* path, const uint8_t* bytes, size_t count) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = 0;
  // Whatever the umask says, only the owner may read what was being edited.
  if (::fchmod(fd, 0600) != 0) error = errno;
  size_t done = 0;
  while (error == 0 && done < count) {
    ssize_t n = ::write(fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n == 0) error = EIO;
    if (n > 0) done += static_cast<size_t>(n);
  }
  // A failed fsync is never retried: the pages may already be lost.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) {
    // The file is ours (O_EXCL), and half a text on disk only misleads.
    ::unlink(path);
    return error;
  }
  SyncDirectoryOf(path);
  return 0;
}

}  // namespace qz
