// Descriptors as file handles with errno turned into DOS codes, the
// directory search by wildcard over readdir, and a counted memory budget.
#include "platform/posix_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/dos_codes.h"

namespace qz {

namespace {

bool HasWildcardChar(const std::string& path) {
  return path.find_first_of("*?") != std::string::npos;
}

// A relative name means nothing while the current directory cannot be
// read (it was removed, or a directory above it may not be searched).
bool NoDirectoryForRelative(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) == nullptr;
}

bool MatchFrom(const char* p, const char* n) {
  for (;;) {
    if (*p == '\0') return *n == '\0';
    if (*p == '*') {
      while (*p == '*') ++p;
      if (*p == '\0') return true;
      for (; *n != '\0'; ++n)
        if (MatchFrom(p, n)) return true;
      return false;
    }
    if (*n == '\0') return false;
    if (*p != '?' && *p != *n) return false;
    ++p;
    ++n;
  }
}

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  return MatchFrom(pattern.c_str(), name.c_str());
}

PosixPlatform::PosixPlatform(size_t memoryBudget) : memoryFree_(memoryBudget) {
  // A file size limit or a closed pipe must fail the write, not end the
  // editor with every window lost.
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

PosixPlatform::~PosixPlatform() = default;

void PosixPlatform::recordError(uint8_t code) {
  if (ioResult_ == 0) ioResult_ = code;
}

void PosixPlatform::recordErrno(int error) {
  uint8_t code = DosCodeForFileErrno(error);
  recordError(code == 0 ? dos::kDeviceWriteFault : code);
}

bool PosixPlatform::failInjected(FileOp op) {
  int error = injectedError(op);
  if (error == 0) return false;
  recordErrno(error);
  return true;
}

TimeOfDay PosixPlatform::localTimeOf(int64_t seconds) {
  time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  if (::localtime_r(&t, &tm) == nullptr) return TimeOfDay{};
  return TimeOfDay{static_cast<uint16_t>(tm.tm_hour), static_cast<uint16_t>(tm.tm_min),
                   static_cast<uint16_t>(tm.tm_sec), 0};
}

uint8_t PosixPlatform::takeIoResult() {
  uint8_t code = ioResult_;
  ioResult_ = 0;
  return code;
}

bool PosixPlatform::refuseName(const std::string& path) {
  if (!HasWildcardChar(path) && !NoDirectoryForRelative(path)) return false;
  recordError(dos::kPathNotFound);
  return true;
}

bool PosixPlatform::refusePlantedLink(const std::string& path) {
  std::string target;
  if (FollowLinksGuarded(path, target) != EACCES) return false;
  recordError(dos::kAccessDenied);
  return true;
}

FileHandle PosixPlatform::openFile(const std::string& path) {
  if (failInjected(FileOp::Open)) return kNoFile;
  if (refuseName(path) || refusePlantedLink(path)) return kNoFile;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    recordOpenError(path, errno);
    return kNoFile;
  }
  // A directory is no file; a file nobody may write has the read-only
  // attribute, which refuses this open for root too.
  struct stat st;
  if (::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || (st.st_mode & 0222) == 0)) {
    ::close(fd);
    recordError(dos::kAccessDenied);
    return kNoFile;
  }
  return fd;
}

void PosixPlatform::recordOpenError(const std::string& path, int error) {
  // DOS tells a missing directory of the path from a missing file.
  if (error == ENOENT) {
    std::string dir = path.substr(0, path.rfind('/') + 1);
    struct stat st;
    if (!dir.empty() && ::stat(dir.c_str(), &st) != 0) {
      recordError(dos::kPathNotFound);
      return;
    }
  }
  recordErrno(error);
}

FileHandle PosixPlatform::openFileForReading(const std::string& path) {
  if (failInjected(FileOp::Open)) return kNoFile;
  if (refuseName(path) || refusePlantedLink(path)) return kNoFile;
  // Without O_NONBLOCK the open of a pipe with no writer would wait for one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    recordOpenError(path, errno);
    return kNoFile;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    recordError(dos::kAccessDenied);
    return kNoFile;
  }
  return fd;
}

FileHandle PosixPlatform::openConfig(const std::string& path) {
  if (failInjected(FileOp::Open)) return kNoFile;
  if (refuseName(path)) return kNoFile;
  std::string target;
  if (int e = FollowLinksGuarded(path, target)) {
    recordErrno(e);
    return kNoFile;
  }
  // Read only, and never waiting: a pipe or a device planted under the
  // name must not hold the start-up.
  int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    recordErrno(errno);
    return kNoFile;
  }
  struct stat st, ds;
  size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::stat(dir.c_str(), &ds) == 0;
  // Settings can bring macros and save on exit unasked: only a file of the
  // user's or root's in a directory of the user's or root's counts, and
  // where others may put files there, only the user's own.
  const uid_t me = ::geteuid();
  if (ok && ((st.st_uid != me && st.st_uid != 0) || (ds.st_uid != me && ds.st_uid != 0)))
    ok = false;
  if (ok && (ds.st_mode & (S_IWGRP | S_IWOTH)) != 0 && st.st_uid != me) ok = false;
  if (!ok) {
    ::close(fd);
    recordError(dos::kAccessDenied);
    return kNoFile;
  }
  return fd;
}

namespace {

FileInfo InfoOf(const struct stat& st) {
  FileInfo info;
  info.kind = S_ISREG(st.st_mode)   ? FileKind::Regular
              : S_ISDIR(st.st_mode) ? FileKind::Directory
                                    : FileKind::Other;
  info.device = static_cast<uint64_t>(st.st_dev);
  info.inode = static_cast<uint64_t>(st.st_ino);
  info.size = static_cast<uint64_t>(st.st_size);
  info.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  info.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  // A file that nobody may write is read-only to root too; saving refuses it.
  info.writable = (st.st_mode & 0222) != 0;
  return info;
}

}  // namespace

FileInfo PosixPlatform::fileInfo(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileInfo{};
  FileInfo info = InfoOf(st);
  info.writable = info.writable && ::access(path.c_str(), W_OK) == 0;
  return info;
}

FileInfo PosixPlatform::fileInfo(FileHandle file) {
  struct stat st;
  if (file == kNoFile || ::fstat(file, &st) != 0) return FileInfo{};
  FileInfo info = InfoOf(st);
  info.writable = false;  // an open file does not say who may write it
  return info;
}

size_t PosixPlatform::readFile(FileHandle file, uint8_t* buffer, size_t count) {
  // EIO on input is a read fault, not the write fault of the table.
  auto fail = [this](int error) {
    recordError(error == EIO ? dos::kDiskReadError : DosCodeForFileErrno(error));
  };
  if (int error = injectedError(FileOp::Read)) {
    fail(error);
    return 0;
  }
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(file, buffer + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

uint32_t PosixPlatform::fileSize(FileHandle file) {
  if (failInjected(FileOp::Size)) return 0;
  struct stat st;
  if (::fstat(file, &st) != 0) {
    recordErrno(errno);
    return 0;
  }
  if (st.st_size > static_cast<off_t>(UINT32_MAX)) return UINT32_MAX;
  return static_cast<uint32_t>(st.st_size);
}

void PosixPlatform::closeFile(FileHandle file) {
  if (file == kNoFile) return;
  if (failInjected(FileOp::Close)) {
    ::close(file);
    return;
  }
  if (::close(file) != 0 && errno != EINTR) recordErrno(errno);
}

bool PosixPlatform::findFirst(const std::string& pattern, uint8_t attributes, DirEntry& entry) {
  search_.clear();
  searchNext_ = 0;
  if (failInjected(FileOp::Search)) return false;
  size_t slash = pattern.rfind('/');
  std::string dir = slash == std::string::npos ? "./" : pattern.substr(0, slash + 1);
  std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  if (dir.empty()) dir = "/";
  if (!HasWildcardChar(namePattern) && (attributes & kAttrDirectory) == 0) {
    // One name: no need to read the whole directory.
    struct stat st;
    if (namePattern.empty() || namePattern == ".." ||
        ::stat((dir + namePattern).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
      return false;
    bool hidden = namePattern[0] == '.';
    if ((hidden && (attributes & 0x02) == 0) || (!S_ISREG(st.st_mode) && (attributes & 0x04) == 0))
      return false;
    search_.push_back({namePattern, 0});
    return findNext(entry);
  }
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) {
    recordErrno(errno == ENOENT ? ENOTDIR : errno);
    return false;
  }
  // The root is its own parent.
  struct stat self, parent;
  bool isRoot = ::stat(dir.c_str(), &self) == 0 && ::stat((dir + "..").c_str(), &parent) == 0 &&
                self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == ".") continue;
    // Every entry listed but ".." matches the pattern: one that does not is
    // passed over before it costs a stat, which in a large directory is
    // most of the search.
    if (name != ".." && !WildcardMatch(namePattern, name)) continue;
    std::string full = dir + name;
    // A symbolic link counts as what it names; a dangling one as nothing.
    struct stat st;
    if (name != ".." && ::stat(full.c_str(), &st) != 0) continue;
    bool isDir = name == ".." || S_ISDIR(st.st_mode);
    bool hidden = name[0] == '.' && name != "..";
    if (name == "..") {
      if (isRoot || (attributes & kAttrDirectory) == 0) continue;
      search_.push_back({name, kAttrDirectory});
      continue;
    }
    if (isDir) {
      if ((attributes & kAttrDirectory) == 0 || hidden) continue;
      if (!WildcardMatch(namePattern, name)) continue;
      search_.push_back({name, kAttrDirectory});
      continue;
    }
    if (hidden && (attributes & 0x02) == 0) continue;
    // Devices, pipes and sockets are "system" entries, not plain files.
    if (!S_ISREG(st.st_mode) && (attributes & 0x04) == 0) continue;
    if (!WildcardMatch(namePattern, name)) continue;
    search_.push_back({name, 0});
  }
  ::closedir(d);
  std::sort(search_.begin(), search_.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return findNext(entry);
}

bool PosixPlatform::findNext(DirEntry& entry) {
  if (searchNext_ >= search_.size()) return false;
  entry = search_[searchNext_++];
  return true;
}

std::string PosixPlatform::currentDirectory() {
  char buffer[PATH_MAX];
  // Unknown is empty, never a guess such as "/".
  if (::getcwd(buffer, sizeof buffer) == nullptr) return std::string();
  return buffer;
}

void PosixPlatform::changeDirectory(const std::string& path) {
  if (failInjected(FileOp::ChangeDir)) return;
  if (::chdir(path.c_str()) != 0) recordErrno(errno == ENOENT ? ENOTDIR : errno);
}

std::string PosixPlatform::environment(const std::string& name) {
  // The command processor of this system is the user's shell.
  const char* value = std::getenv(name == "COMSPEC" ? "SHELL" : name.c_str());
  return value == nullptr ? std::string() : std::string(value);
}

std::string PosixPlatform::programPath() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  return std::string(buffer, static_cast<size_t>(n));
}

namespace {

constexpr size_t kMappedBlock = 16384;  // from this size on, a mapping of its own

}  // namespace

uint8_t* PosixPlatform::allocate(size_t bytes) {
  if (bytes > memoryFree_) return nullptr;
  const size_t size = bytes == 0 ? 1 : bytes;
  const bool mapped = size >= kMappedBlock;
  uint8_t* p = nullptr;
  if (mapped) {
    void* m = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m != MAP_FAILED) p = static_cast<uint8_t*>(m);
  } else {
    p = static_cast<uint8_t*>(std::calloc(size, 1));
  }
  if (p == nullptr) return nullptr;
  blocks_.try_emplace(p, p, size, mapped);
  memoryFree_ -= bytes;
  return p;
}

PosixPlatform::Block::~Block() {
  if (mapped)
    ::munmap(data, size);
  else
    std::free(data);
}

void PosixPlatform::release(uint8_t* block, size_t bytes) {
  if (block == nullptr || blocks_.erase(block) == 0) return;
  memoryFree_ += bytes;
}

size_t PosixPlatform::largestFreeBlock() {
  return memoryFree_;
}

}  // namespace qz
