// A directory made read-only for the time of a test: by its mode for an
// ordinary user, and by the immutable flag for root, whom modes do not stop.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace qz::test {

class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const std::string& dir) : dir_(dir) {
    if (::geteuid() != 0) {
      ok_ = ::chmod(dir.c_str(), 0555) == 0;
      return;
    }
    ok_ = SetImmutable(true);
  }
  ~ReadOnlyDirectory() {
    if (!ok_) return;
    if (::geteuid() != 0)
      ::chmod(dir_.c_str(), 0755);
    else
      SetImmutable(false);
  }
  ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
  ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;
  // False when this file system or user cannot make it read-only.
  bool ok() const { return ok_; }

 private:
  bool SetImmutable(bool on) {
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  std::string dir_;
  bool ok_ = false;
};

}  // namespace qz::test
