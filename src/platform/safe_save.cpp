// Saving a file so that it is never left half-written: the new bytes go to
// a temporary file beside it that is renamed over the name; where replacing
// the file would be wrong it is overwritten in place and put back on failure,
// with its old bytes in a recovery file beside it until the new ones are on
// the disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix_platform.h"

namespace qz {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr size_t kMaxNameLength = 255;
constexpr size_t kWriteChunk = 16384;
constexpr const char* kTempPrefix = ".qz-";
constexpr int kTempNameTries = 100;
// The old bytes of a file overwritten in place are kept in memory to put
// back; a file larger than this is refused rather than risked.
constexpr off_t kMaxRestoreBytes = 256L * 1024 * 1024;
// Replace returns this when the file has to be written in place instead.
constexpr int kUseInPlace = -1;

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// For the calls of the undo paths, whose failure leaves nothing better to do.
void IgnoreResult(int) {}

// What a crash handler needs to put right a save that is under way. It is
// written only outside the handlers, and each entry is filled in before it
// is marked used.
struct TempEntry {
  volatile sig_atomic_t used = 0;
  volatile sig_atomic_t known = 0;  // dev and ino are those of our file
  // The backup link, once the new file (newDev, newIno) may have taken the
  // name `target`: from then on it holds the only copy of the old text,
  // which a crash renames to the backup name rather than remove it.
  volatile sig_atomic_t promote = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  dev_t newDev = 0;
  ino_t newIno = 0;
  char path[PATH_MAX + 1] = {};
  char target[PATH_MAX + 1] = {};
  char promoteTo[PATH_MAX + 1] = {};
};

struct SaveInProgress {
  // An in-place overwrite: the old bytes to put back into `fd`.
  volatile sig_atomic_t overwriting = 0;
  int fd = -1;
  const uint8_t* old = nullptr;
  size_t oldSize = 0;
  // The temporary names of a save: its new file and its backup link.
  TempEntry temps[2];
  // The recovery file of an in-place overwrite, made by this save.
  volatile sig_atomic_t recovering = 0;
  char recovery[PATH_MAX + 1] = {};
};

SaveInProgress gSave;

// Remembers a temporary name before it is made, so that a crash at any
// point after removes it; nullptr when the name does not fit.
TempEntry* NoteTemp(const std::string& name) {
  if (name.size() > PATH_MAX) return nullptr;
  for (TempEntry& t : gSave.temps) {
    if (t.used) continue;
    t.known = 0;
    name.copy(t.path, name.size());
    t.path[name.size()] = '\0';
    t.used = 1;
    return &t;
  }
  return nullptr;
}

void KnowTemp(TempEntry* t, int fd) {
  struct stat st;
  if (t == nullptr || ::fstat(fd, &st) != 0) return;
  t->dev = st.st_dev;
  t->ino = st.st_ino;
  t->known = 1;
}

void ForgetTemp(TempEntry*& t) {
  if (t != nullptr) {
    t->used = 0;
    t->promote = 0;
  }
  t = nullptr;
}

// Copies a name into a fixed buffer for the crash handler; false when it
// does not fit.
bool CopyName(const std::string& name, char (&to)[PATH_MAX + 1]) {
  if (name.size() > PATH_MAX) return false;
  name.copy(to, name.size());
  to[name.size()] = '\0';
  return true;
}

// Temporary names this process made and could not remove again. Only these
// are ever removed later on: a name of the same form may be the user's own.
std::vector<std::string>& LeftBehind() {
  static std::vector<std::string> names;
  return names;
}

// The file a path finally names, symbolic links followed; a dangling link
// gives its missing target. The errno of a loop, an unreadable link or a
// link refused as planted by someone else.
int FollowLinks(const std::string& path, std::string& target) {
  target = path;
  bool shared = false;  // a link in a sticky directory everyone may write was followed
  for (int hop = 0;; ++hop) {
    struct stat ls;
    if (::lstat(target.c_str(), &ls) != 0) {
      // Nothing is ever created through a dangling link in such a place.
      return shared && errno == ENOENT ? EACCES : 0;
    }
    if (!S_ISLNK(ls.st_mode)) return 0;
    if (hop == kMaxLinkHops) return ELOOP;
    // The rule of protected symbolic links, whatever the system's setting:
    // in a sticky directory everyone may write, only links of the user or
    // of the directory's owner are followed.
    struct stat ds;
    if (::stat(DirectoryOf(target).c_str(), &ds) == 0 && (ds.st_mode & S_ISVTX) != 0 &&
        (ds.st_mode & S_IWOTH) != 0) {
      shared = true;
      if (ls.st_uid != ::geteuid() && ls.st_uid != ds.st_uid) return EACCES;
    }
    std::vector<char> text(PATH_MAX + 1);
    ssize_t n = ::readlink(target.c_str(), text.data(), text.size() - 1);
    if (n <= 0) return n == 0 ? ENOENT : errno;
    std::string to(text.data(), static_cast<size_t>(n));
    target = to[0] == '/' ? to : DirectoryOf(target) + "/" + to;
  }
}

// A temporary file: closed, and removed unless kept, on every way out.
struct Temp {
  int fd = -1;
  bool unnamed = false;  // made with O_TMPFILE; no name until linked
  std::string name;
  bool kept = false;
  TempEntry* noted = nullptr;  // where a crash handler finds the name

  Temp() = default;
  Temp(const Temp&) = delete;
  Temp& operator=(const Temp&) = delete;
  ~Temp() {
    if (fd >= 0) ::close(fd);
    if (!name.empty() && !kept && ::unlink(name.c_str()) != 0 && errno != ENOENT)
      LeftBehind().push_back(name);
    ForgetTemp(noted);
  }
  // Once renamed to its final name the file is no longer ours to remove.
  void Keep() {
    kept = true;
    ForgetTemp(noted);
  }
};

// Closes a descriptor on every way out unless it was closed already.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Removes the access ACL a new file got from its directory's default ACL.
int DropInheritedAcl(int fd) {
  if (::fremovexattr(fd, "system.posix_acl_access") == 0) return 0;
  return errno == ENODATA || errno == ENOTSUP ? 0 : errno;
}

// Puts the old bytes back into a file overwritten in place; true when they
// are all back on the disk.
bool PutBack(int fd, const uint8_t* old, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd, old + done, size - done, static_cast<off_t>(done));
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n == 0 || errno != EINTR)
      break;
  }
  return done == size && ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0;
}

// Removes the recovery file of an in-place overwrite once the file is whole
// again, old or new.
void DropRecovery() {
  if (!gSave.recovering) return;
  gSave.recovering = 0;
  ::unlink(gSave.recovery);
}

class SafeSave {
 public:
  SafeSave(const std::function<int(FileOp)>& injected, unsigned& serial, SaveOutcome& outcome)
      : injected_(injected), serial_(serial), outcome_(outcome) {}

  // The errno of the failure, 0 when the file holds the new bytes.
  int Run(const std::string& path, const uint8_t* data, size_t count,
          const std::string& backupPath);

 private:
  int Fail(FileOp op) { return quiet_ ? 0 : injected_(op); }
  // The saved file as its own descriptor shows it, before it takes the name.
  void Remember(int fd);
  // The directory entry after the new file took the name: a failure there
  // leaves the text written, only not sure to survive a crash.
  void SyncAfterRename(const std::string& dir) {
    if (SyncDirectory(dir) != 0) outcome_.durable = false;
  }
  // The old bytes of a file about to be overwritten in place, synced under
  // NAME.qz-restore beside it; false when no such file could be made.
  bool MakeRecovery(const std::string& target, const std::string& dir,
                    const std::vector<uint8_t>& old);
  std::string NextTempName(const std::string& dir);
  // `mode` as open(2) takes it: the umask or the directory's default ACL
  // applies.
  int CreateTemp(const std::string& dir, Temp& t, mode_t mode = 0600);
  int NameTemp(const std::string& dir, Temp& t);
  int CloseTemp(Temp& t);
  int WriteAll(int fd, const uint8_t* data, size_t count, bool positioned);
  int Sync(int fd);
  int SyncDirectory(const std::string& dir);
  int ReadAll(const std::string& path, std::vector<uint8_t>& bytes);
  int CopyMetadata(int from, const struct stat& st, int to);
  int WriteTempCopy(const std::string& dir, const uint8_t* data, size_t count,
                    const struct stat* like, Temp& t);
  int LinkBackup(const std::string& target, const std::string& dir, const std::string& backupPath,
                 Temp& bak);
  void RemoveStaleTempLinks(const std::string& dir, const struct stat& st);
  int SaveNew(const std::string& target, const std::string& dir, const uint8_t* data, size_t count);
  int Replace(const std::string& target, const std::string& dir, int fd0, const struct stat& st,
              const uint8_t* data, size_t count, const std::string& backupPath);
  int InPlace(const std::string& target, const std::string& dir, Descriptor& fd0,
              const uint8_t* data, size_t count, const std::string& backupPath);

  const std::function<int(FileOp)>& injected_;
  unsigned& serial_;
  SaveOutcome& outcome_;
  bool quiet_ = false;  // no faults injected: the recovery file is no step of the save
};

void SafeSave::Remember(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return;
  FileInfo& info = outcome_.written;
  info.kind = FileKind::Regular;
  info.writable = true;
  info.device = static_cast<uint64_t>(st.st_dev);
  info.inode = static_cast<uint64_t>(st.st_ino);
  info.size = static_cast<uint64_t>(st.st_size);
  info.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  info.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
}

std::string SafeSave::NextTempName(const std::string& dir) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  unsigned long v = static_cast<unsigned long>(now.tv_nsec) ^
                    (static_cast<unsigned long>(::getpid()) << 16) ^ (++serial_ * 2654435761u);
  std::string name = kTempPrefix;
  for (int i = 0; i < 6; ++i) {
    name += kDigits[v % 36];
    v /= 36;
  }
  return dir + "/" + name;
}

int SafeSave::CreateTemp(const std::string& dir, Temp& t, mode_t mode) {
  if (int e = Fail(FileOp::Create)) return e;
  // An unnamed file leaves nothing behind if the editor dies before it is
  // named.
  int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd >= 0) {
    t.fd = fd;
    t.unnamed = true;
    return 0;
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  for (int i = 0; i < kTempNameTries; ++i) {
    std::string name = NextTempName(dir);
    t.noted = NoteTemp(name);
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      KnowTemp(t.noted, fd);
      t.fd = fd;
      t.name = name;
      return 0;
    }
    ForgetTemp(t.noted);
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int SafeSave::NameTemp(const std::string& dir, Temp& t) {
  if (!t.unnamed) return 0;
  if (int e = Fail(FileOp::Link)) return e;
  std::string self = "/proc/self/fd/" + std::to_string(t.fd);
  for (int i = 0; i < kTempNameTries; ++i) {
    std::string name = NextTempName(dir);
    t.noted = NoteTemp(name);
    KnowTemp(t.noted, t.fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      t.name = name;
      t.unnamed = false;
      return 0;
    }
    ForgetTemp(t.noted);
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int SafeSave::CloseTemp(Temp& t) {
  int fd = t.fd;
  t.fd = -1;
  if (int e = Fail(FileOp::Close)) {
    ::close(fd);
    return e;
  }
  // A network file system reports write-behind failures here.
  if (::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

int SafeSave::WriteAll(int fd, const uint8_t* data, size_t count, bool positioned) {
  size_t done = 0;
  while (done < count) {
    if (int e = Fail(FileOp::Write)) return e;
    size_t chunk = count - done < kWriteChunk ? count - done : kWriteChunk;
    ssize_t n = positioned ? ::pwrite(fd, data + done, chunk, static_cast<off_t>(done))
                           : ::write(fd, data + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;  // no progress counts as a short write
    done += static_cast<size_t>(n);
  }
  return 0;
}

int SafeSave::Sync(int fd) {
  if (int e = Fail(FileOp::Sync)) return e;
  // Never retried: after a failed fsync the kernel may have dropped the data.
  if (::fsync(fd) != 0 && errno != EINVAL) return errno;
  return 0;
}

int SafeSave::SyncDirectory(const std::string& dir) {
  if (int e = Fail(FileOp::SyncDir)) return e;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int e = ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0;
  ::close(fd);
  return e;
}

int SafeSave::ReadAll(const std::string& path, std::vector<uint8_t>& bytes) {
  if (int e = Fail(FileOp::Read)) return e;
  int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  Descriptor guard(fd);
  struct stat st;
  if (::fstat(fd, &st) != 0) return errno;
  if (st.st_size > kMaxRestoreBytes) return EFBIG;
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return 0;
}

// Owner, mode and extended attributes (ACLs among them) of the old file on
// the new one; kUseInPlace when one of them cannot be kept that way.
int SafeSave::CopyMetadata(int from, const struct stat& st, int to) {
  if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
    if (Fail(FileOp::Attributes) != 0 || ::fchown(to, st.st_uid, st.st_gid) != 0)
      return kUseInPlace;
  }
  // After the owner: fchown clears the set-id bits.
  if (int e = Fail(FileOp::Attributes)) return e;
  if (::fchmod(to, st.st_mode & 07777) != 0) return errno;
  // The new file inherited the directory's default ACL; the old file's own
  // ACL, or none, is what it keeps.
  if (int e = DropInheritedAcl(to)) return e;
  ssize_t size = ::flistxattr(from, nullptr, 0);
  if (size < 0) return errno == ENOTSUP ? 0 : kUseInPlace;
  std::vector<char> names(static_cast<size_t>(size));
  size = ::flistxattr(from, names.data(), names.size());
  if (size < 0) return kUseInPlace;
  for (size_t i = 0; i < static_cast<size_t>(size);) {
    const char* name = names.data() + i;
    i += std::char_traits<char>::length(name) + 1;
    ssize_t length = ::fgetxattr(from, name, nullptr, 0);
    if (length < 0) return kUseInPlace;
    std::vector<char> value(static_cast<size_t>(length));
    length = ::fgetxattr(from, name, value.data(), value.size());
    if (length < 0 || ::fsetxattr(to, name, value.data(), static_cast<size_t>(length), 0) != 0)
      return kUseInPlace;
  }
  return 0;
}

// A named temporary file in `dir` holding the bytes, synced and closed.
// With `like`, it gets that file's mode (and owner where allowed).
int SafeSave::WriteTempCopy(const std::string& dir, const uint8_t* data, size_t count,
                            const struct stat* like, Temp& t) {
  if (int e = CreateTemp(dir, t)) return e;
  if (int e = WriteAll(t.fd, data, count, true)) return e;
  if (like != nullptr) {
    // Where the owner cannot be given away the copy stays the user's.
    if (like->st_uid != ::geteuid() || like->st_gid != ::getegid())
      IgnoreResult(::fchown(t.fd, like->st_uid, like->st_gid));
    if (int e = Fail(FileOp::Attributes)) return e;
    if (::fchmod(t.fd, like->st_mode & 07777) != 0) return errno;
    if (int e = DropInheritedAcl(t.fd)) return e;
  }
  if (int e = Sync(t.fd)) return e;
  if (int e = NameTemp(dir, t)) return e;
  return CloseTemp(t);
}

// The old file under a temporary name in its directory: a second link to
// its inode, or a copy where links are refused. Renamed to the backup name
// once the new file is in place.
int SafeSave::LinkBackup(const std::string& target, const std::string& dir,
                         const std::string& backupPath, Temp& bak) {
  struct stat bs;
  if (::lstat(backupPath.c_str(), &bs) == 0 && S_ISDIR(bs.st_mode)) return EISDIR;
  if (BaseOf(backupPath).size() > kMaxNameLength) return ENAMETOOLONG;
  int e = Fail(FileOp::Link);
  struct stat was;
  if (e == 0 && ::stat(target.c_str(), &was) != 0) e = errno;
  for (int i = 0; e == 0 && i < kTempNameTries; ++i) {
    std::string name = NextTempName(dir);
    bak.noted = NoteTemp(name);
    if (bak.noted != nullptr) {
      bak.noted->dev = was.st_dev;
      bak.noted->ino = was.st_ino;
      bak.noted->known = 1;
    }
    if (::link(target.c_str(), name.c_str()) == 0) {
      bak.name = name;
      return 0;
    }
    ForgetTemp(bak.noted);
    if (errno != EEXIST) e = errno;
  }
  if (e != EPERM && e != EMLINK && e != EOPNOTSUPP && e != EXDEV) return e == 0 ? EEXIST : e;
  // File systems without hard links, or links refused for this user.
  std::vector<uint8_t> old;
  if (int r = ReadAll(target, old)) return r;
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) return errno;
  return WriteTempCopy(dir, old.data(), old.size(), &st, bak);
}

// A temporary link this process could not remove must not make the file
// look hard-linked. Names of the same form that it did not make may be the
// user's own links, and stay.
void SafeSave::RemoveStaleTempLinks(const std::string& dir, const struct stat& st) {
  std::vector<std::string>& names = LeftBehind();
  for (size_t i = 0; i < names.size();) {
    struct stat ts;
    bool gone = ::lstat(names[i].c_str(), &ts) != 0;
    if (!gone && DirectoryOf(names[i]) == dir && SameFile(ts, st))
      gone = ::unlink(names[i].c_str()) == 0;
    if (gone)
      names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

int SafeSave::SaveNew(const std::string& target, const std::string& dir, const uint8_t* data,
                      size_t count) {
  Temp tmp;
  // Created as open(0666) would create the file: the directory's default
  // ACL decides where it has one, the umask elsewhere.
  if (int e = CreateTemp(dir, tmp, 0666)) return e == ENOENT ? ENOTDIR : e;  // no directory
  if (int e = WriteAll(tmp.fd, data, count, true)) return e;
  if (int e = Sync(tmp.fd)) return e;
  Remember(tmp.fd);
  if (int e = NameTemp(dir, tmp)) return e;
  if (int e = CloseTemp(tmp)) return e;
  if (int e = Fail(FileOp::Rename)) return e;
  if (::rename(tmp.name.c_str(), target.c_str()) != 0) return errno;
  tmp.Keep();
  SyncAfterRename(dir);
  return 0;
}

int SafeSave::Replace(const std::string& target, const std::string& dir, int fd0,
                      const struct stat& st, const uint8_t* data, size_t count,
                      const std::string& backupPath) {
  Temp tmp;
  if (int e = CreateTemp(dir, tmp)) {
    // A directory that cannot be written, or out of inodes: the old file
    // can still take the bytes.
    if (e == EACCES || e == EPERM || e == EROFS || e == ENOSPC || e == EDQUOT) return kUseInPlace;
    return e;
  }
  int e = WriteAll(tmp.fd, data, count, true);
  if (e == 0) e = CopyMetadata(fd0, st, tmp.fd);
  if (e == 0) e = Sync(tmp.fd);
  // Replacing needs room for old and new at once; in place needs only the
  // growth.
  if (e == ENOSPC || e == EDQUOT) return kUseInPlace;
  if (e != 0) return e;
  Remember(tmp.fd);
  if (int r = NameTemp(dir, tmp)) return r;
  if (int r = CloseTemp(tmp)) return r;
  Temp bak;
  if (!backupPath.empty())
    if (int r = LinkBackup(target, dir, backupPath, bak)) return r;
  // A crash from the rename on finds out whether the new file got the name;
  // if it did, the backup link is the old text.
  if (bak.noted != nullptr && tmp.noted != nullptr && tmp.noted->known &&
      CopyName(backupPath, bak.noted->promoteTo) && CopyName(target, bak.noted->target)) {
    bak.noted->newDev = tmp.noted->dev;
    bak.noted->newIno = tmp.noted->ino;
    bak.noted->promote = 1;
  }
  e = Fail(FileOp::Rename);
  if (e == 0 && ::rename(tmp.name.c_str(), target.c_str()) != 0) e = errno;
  if (e != 0) {
    // A mount point, another device, a sticky directory or a file system
    // that will not rename over a file: the old file takes the bytes.
    if (e == EBUSY || e == EXDEV || e == EPERM) return kUseInPlace;
    return e;
  }
  tmp.Keep();
  if (!bak.name.empty()) {
    e = Fail(FileOp::Rename);
    if (e == 0 && ::rename(bak.name.c_str(), backupPath.c_str()) != 0) e = errno;
    if (e != 0) {
      // The old file goes back under its name; the new one is dropped.
      if (::rename(bak.name.c_str(), target.c_str()) == 0) bak.name.clear();
      return e;
    }
    bak.Keep();
  }
  SyncAfterRename(dir);
  return 0;
}

bool SafeSave::MakeRecovery(const std::string& target, const std::string& dir,
                            const std::vector<uint8_t>& old) {
  const std::string name = target + ".qz-restore";
  if (BaseOf(name).size() > kMaxNameLength || !CopyName(name, gSave.recovery)) return false;
  quiet_ = true;
  Temp copy;
  // Made as a new name, never over an older recovery file: that one may hold
  // the text from before an earlier overwrite that was cut short.
  bool made = WriteTempCopy(dir, old.data(), old.size(), nullptr, copy) == 0 &&
              ::link(copy.name.c_str(), name.c_str()) == 0;
  if (made) {
    gSave.recovering = 1;
    SyncDirectory(dir);
  }
  quiet_ = false;
  return made;
}

int SafeSave::InPlace(const std::string& target, const std::string& dir, Descriptor& fd0,
                      const uint8_t* data, size_t count, const std::string& backupPath) {
  std::vector<uint8_t> old;
  if (int e = ReadAll(target, old)) return e;
  const off_t oldSize = static_cast<off_t>(old.size());
  // Puts the old bytes back after a failure part-way.
  auto restore = [&] { PutBack(fd0.fd, old.data(), old.size()); };
  // The room first, so that a full disk shows before any byte changes.
  if (static_cast<off_t>(count) > oldSize) {
    int e = Fail(FileOp::Allocate);
    if (e == 0 && ::fallocate(fd0.fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(count)) != 0)
      e = errno;
    if (e != 0 && e != EOPNOTSUPP && e != ENOSYS) {
      IgnoreResult(::ftruncate(fd0.fd, oldSize));  // gives back what was allocated
      return e;
    }
  }
  if (!backupPath.empty()) {
    struct stat bs;
    int e = 0;
    if (::lstat(backupPath.c_str(), &bs) == 0 && S_ISDIR(bs.st_mode)) e = EISDIR;
    if (e == 0 && BaseOf(backupPath).size() > kMaxNameLength) e = ENAMETOOLONG;
    struct stat st;
    if (e == 0 && ::fstat(fd0.fd, &st) != 0) e = errno;
    Temp bak;
    if (e == 0) e = WriteTempCopy(dir, old.data(), old.size(), &st, bak);
    if (e == 0) e = Fail(FileOp::Rename);
    if (e == 0 && ::rename(bak.name.c_str(), backupPath.c_str()) != 0) e = errno;
    if (e != 0) {
      IgnoreResult(::ftruncate(fd0.fd, oldSize));
      return e;
    }
    bak.Keep();
  }
  // A kill that cannot be caught still leaves the old bytes on the disk.
  // Where no recovery file can be made (a directory that may not be
  // written is one reason to save in place) the save goes on without it.
  MakeRecovery(target, dir, old);
  // From the first byte written to the sync, a crash puts the old bytes
  // back before the program ends.
  gSave.fd = fd0.fd;
  gSave.old = old.data();
  gSave.oldSize = old.size();
  gSave.overwriting = 1;
  int e = WriteAll(fd0.fd, data, count, true);
  if (e == 0) e = Fail(FileOp::Truncate);
  if (e == 0 && ::ftruncate(fd0.fd, static_cast<off_t>(count)) != 0) e = errno;
  if (e == 0) e = Sync(fd0.fd);
  if (e == 0) Remember(fd0.fd);
  // Whole again, old or new: the recovery file is no longer needed, unless
  // the old bytes could not all be put back.
  bool whole = e == 0 || PutBack(fd0.fd, old.data(), old.size());
  gSave.overwriting = 0;
  if (whole) DropRecovery();
  gSave.recovering = 0;
  if (e != 0) return e;
  int fd = fd0.fd;
  fd0.fd = -1;
  e = Fail(FileOp::Close);
  if (e != 0) {
    ::close(fd);
  } else if (::close(fd) != 0 && errno != EINTR) {
    e = errno;
  }
  if (e != 0) {
    fd0.fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd0.fd >= 0) restore();
    outcome_.written = FileInfo{};
  }
  return e;
}

int SafeSave::Run(const std::string& path, const uint8_t* data, size_t count,
                  const std::string& backupPath) {
  // The file itself, links followed: a link stays a link.
  std::string target;
  if (int e = FollowLinks(path, target)) return e;
  const std::string dir = DirectoryOf(target);
  // What is there now: nothing, a directory, a device or a file.
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;
    return SaveNew(target, dir, data, count);
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // A pipe, a device or a socket is no file to save a text into: a write
  // there could wait for ever, or go to a printer or a disk.
  if (!S_ISREG(st.st_mode)) return EACCES;
  // May the file itself be written? A read-only file stays refused even
  // where its directory would let it be replaced.
  if (int e = Fail(FileOp::Probe)) return e;
  int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  Descriptor fd0(fd);
  if (::fstat(fd, &st) != 0) return errno;
  // No write permission at all is the read-only attribute, for root too.
  if ((st.st_mode & 0222) == 0) return EACCES;
  if (st.st_nlink > 1) {
    RemoveStaleTempLinks(dir, st);
    if (::fstat(fd, &st) != 0) return errno;
  }
  // A file that is its own backup name gets no backup.
  const std::string backup = backupPath == target ? std::string() : backupPath;
  // Replace when the new file can take the old one's place unnoticed.
  struct stat ds;
  bool replace = st.st_nlink == 1 && ::stat(dir.c_str(), &ds) == 0 && ds.st_dev == st.st_dev;
  if (replace) {
    int e = Replace(target, dir, fd, st, data, count, backup);
    if (e != kUseInPlace) return e;
  }
  // Otherwise the old file takes the bytes.
  return InPlace(target, dir, fd0, data, count, backup);
}

}  // namespace

int FollowLinksGuarded(const std::string& path, std::string& target) {
  return FollowLinks(path, target);
}

size_t UndoSaveInProgress(char* report, size_t capacity) {
  size_t used = 0;
  auto note = [&](const char* text) {
    for (; *text != '\0' && used < capacity; ++text) report[used++] = *text;
  };
  bool whole = true;
  if (gSave.overwriting) {
    gSave.overwriting = 0;
    whole = PutBack(gSave.fd, gSave.old, gSave.oldSize);
  }
  if (whole) {
    DropRecovery();
  } else if (gSave.recovering) {
    note(gSave.recovery);
    note(": the text from before the save\n");
  }
  for (TempEntry& t : gSave.temps) {
    if (!t.used) continue;
    t.used = 0;
    // Only the file this save made: a name taken by someone else between
    // noting it and creating it stays.
    struct stat st;
    if (::lstat(t.path, &st) != 0) continue;
    bool ours = t.known ? st.st_dev == t.dev && st.st_ino == t.ino
                        : S_ISREG(st.st_mode) && st.st_size == 0 && st.st_uid == ::geteuid();
    if (!ours) continue;
    struct stat now;
    bool replaced = t.promote && ::lstat(t.target, &now) == 0 && now.st_dev == t.newDev &&
                    now.st_ino == t.newIno;
    if (!replaced) {
      ::unlink(t.path);
    } else if (::rename(t.path, t.promoteTo) != 0) {
      // The old text stays under the temporary name; the report says where.
      note(t.path);
      note(": the text from before the save\n");
    }
  }
  return used;
}

void PosixPlatform::saveFile(const std::string& path, const uint8_t* data, size_t count,
                             const std::string& backupPath) {
  // A name holding a wildcard is no valid file name.
  if (path.find_first_of("*?") != std::string::npos ||
      backupPath.find_first_of("*?") != std::string::npos) {
    recordError(dos::kPathNotFound);
    return;
  }
  // A relative name while the current directory is unknown names nothing.
  char cwd[PATH_MAX];
  if (!path.empty() && path[0] != '/' && ::getcwd(cwd, sizeof cwd) == nullptr) {
    recordError(dos::kPathNotFound);
    return;
  }
  std::function<int(FileOp)> injected = [this](FileOp op) { return injectedError(op); };
  lastSave_ = SaveOutcome{};
  SafeSave save(injected, tempSerial_, lastSave_);
  if (int e = save.Run(path, data, count, backupPath)) {
    recordErrno(e);
    lastSave_ = SaveOutcome{};
  }
}

std::string PosixPlatform::resolveLinks(const std::string& path) {
  // On a loop the name stays as it is; the save reports it.
  std::string target;
  return FollowLinks(path, target) == 0 ? target : path;
}

}  // namespace qz
