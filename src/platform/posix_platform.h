// The services both platforms deliver the same way, from POSIX: files,
// directories, environment, the program's path and the memory budget.
#pragma once

#include <csignal>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace qz {

// The file operations a test can make fail. A save uses Probe (opening the
// old file for writing), Create (its temporary file), Write, Attributes
// (owner, mode, extended attributes), Sync, Link (naming the temporary file,
// linking the backup), Rename, SyncDir, Allocate and Truncate (in place),
// Read (the old bytes) and Close. Search is a directory search.
enum class FileOp {
  Open,
  Create,
  Read,
  Write,
  Size,
  Sync,
  Close,
  Rename,
  ChangeDir,
  Probe,
  Attributes,
  Link,
  SyncDir,
  Allocate,
  Truncate,
  Search,
};

// "*" is any run of characters and "?" one character, over the whole name;
// "*.*" matches every name.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// The file a path finally names, symbolic links followed (a dangling link
// gives its missing target). A link that another user planted in a sticky
// directory everyone may write, owned neither by us nor by the directory's
// owner, is refused (EACCES) whatever the system's own setting says, and so
// is any dangling link there. The errno, or 0.
int FollowLinksGuarded(const std::string& path, std::string& target);

// What a crash must put right in a save that is under way: a file being
// overwritten in place gets its old bytes back, and a temporary file of the
// save is removed; a backup link that already holds the only copy of the
// old text gets the backup name instead. A line for each old text that had
// to stay under another name goes into `report`; the length used.
// Async-signal-safe.
size_t UndoSaveInProgress(char* report = nullptr, size_t capacity = 0);

class PosixPlatform : public Platform {
 public:
  explicit PosixPlatform(size_t memoryBudget);
  ~PosixPlatform() override;

  TimeOfDay localTimeOf(int64_t seconds) override;

  uint8_t takeIoResult() override;
  FileHandle openFile(const std::string& path) override;
  FileHandle openFileForReading(const std::string& path) override;
  FileInfo fileInfo(const std::string& path) override;
  FileInfo fileInfo(FileHandle file) override;
  FileHandle openConfig(const std::string& path) override;
  size_t readFile(FileHandle file, uint8_t* buffer, size_t count) override;
  uint32_t fileSize(FileHandle file) override;
  void closeFile(FileHandle file) override;
  void saveFile(const std::string& path, const uint8_t* data, size_t count,
                const std::string& backupPath) override;
  SaveOutcome lastSave() override { return lastSave_; }
  std::string resolveLinks(const std::string& path) override;

  bool findFirst(const std::string& pattern, uint8_t attributes, DirEntry& entry) override;
  bool findNext(DirEntry& entry) override;
  std::string currentDirectory() override;
  void changeDirectory(const std::string& path) override;

  std::string environment(const std::string& name) override;
  std::string programPath() override;

  uint8_t* allocate(size_t bytes) override;
  void release(uint8_t* block, size_t bytes) override;
  size_t largestFreeBlock() override;

  void setEmergencyHandler(EmergencyHandler handler, void* context) override;
  int writeNewFile(const char* path, const uint8_t* bytes, size_t count) override;

 protected:
  // Runs the registered handler once; later calls (a crash inside it) and
  // calls without a handler give an empty report. Async-signal-safe.
  size_t runEmergencySave(char* report, size_t capacity);

  // The errno a test wants this operation to fail with, 0 for none.
  virtual int injectedError(FileOp) { return 0; }
  // Records the DOS code of a failure, keeping the first one until taken.
  void recordError(uint8_t code);
  void recordErrno(int error);

 private:
  bool failInjected(FileOp op);
  // Records why an open of `path` failed, telling a missing directory of
  // the path from a missing file.
  void recordOpenError(const std::string& path, int error);
  // A name holding a wildcard, or a relative name while the current
  // directory is unknown, names no file: recorded as "Path not found".
  bool refuseName(const std::string& path);
  // A link that someone else planted in a shared sticky directory is never
  // followed: recorded as access denied.
  bool refusePlantedLink(const std::string& path);

  uint8_t ioResult_ = 0;
  size_t memoryFree_;
  // The blocks handed out; what the editor keeps for the whole run is freed
  // with the platform.
  // They come zeroed; the large ones are mapped, so that their pages are
  // filled by the kernel on first use rather than all written up front.
  struct Block {
    uint8_t* data = nullptr;
    size_t size = 0;
    bool mapped = false;
    Block(uint8_t* d, size_t s, bool m) : data(d), size(s), mapped(m) {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block();
  };
  std::map<uint8_t*, Block> blocks_;
  unsigned tempSerial_ = 0;  // makes the names of temporary files differ
  SaveOutcome lastSave_;
  std::vector<DirEntry> search_;
  size_t searchNext_ = 0;
  EmergencyHandler emergencyHandler_ = nullptr;
  void* emergencyContext_ = nullptr;
  // Set once the handler has started; a signal handler reads it.
  volatile std::sig_atomic_t emergencyStarted_ = 0;
};

}  // namespace qz
