// Saves that fail: whatever goes wrong, the right message is shown, the
// window stays changed with its text in memory, the file on disk is as it
// was (or its old bytes are the backup), and no temporary file is left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/errors.h"
#include "files/save.h"
#include "platform/dos_codes.h"
#include "support/read_only_directory.h"
#include "support/save_files.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// lstat looks at the name itself, where stat would follow the link and describe its target. A
// missing name gives false as well, so a true result proves both that the name is there and that
// it is still a link.
bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// What must hold after a save that failed with `message`.
void ExpectFailedSafely(Scenario& s, const std::string& message, const std::string& file) {
  // The text in memory is compared inside EXPECT_TRUE, so a mismatch does not print two long
  // texts. The disk is checked through the short words of Contents, and the list of temporary
  // files must be empty.
  EXPECT_EQ(ErrorMessage(s.ed, Error::Io), message);
  EXPECT_TRUE(s.Win().changed);
  EXPECT_TRUE(s.Text() == kNew);
  EXPECT_EQ(Contents(s, file), "old");
  EXPECT_EQ(TempFiles(s.dir), std::vector<std::string>{});
}

// One failure to inject: `skip` operations of kind `op` pass first, then one fails with `error`.
// Rename with skip 1, for example, lets the first rename through and fails the second.
struct Fault {
  FileOp op;
  int error;
  int skip;
};

// A case may need two faults, since running out of room beside the old file makes the save try
// again in place. `message` is the bare text, without the "(press Esc)" that row 25 adds.
struct InjectedCase {
  const char* label;
  std::vector<Fault> faults;
  const char* message;
};

class InjectedFaultTest : public ::testing::TestWithParam<InjectedCase> {};

// The faults are set after Prepare, so nothing done to set up the case can use them up. The backup
// that is already there matters: a save that replaced it and failed afterwards would have to put
// it back.
TEST_P(InjectedFaultTest, LeavesTheFileAndItsBackupAsTheyWere) {
  Scenario s;
  s.WriteFile("f.txt", kOld);
  s.WriteFile("f.BAK", "older backup");
  Prepare(s, "f.txt", true);
  for (const Fault& f : GetParam().faults) s.platform.failFileOp(f.op, f.error, f.skip);
  Save(s);
  ExpectFailedSafely(s, GetParam().message, "f.txt");
  EXPECT_EQ(s.ReadFile("f.BAK"), "older backup");
}

// ENOSPC and EDQUOT come with an Allocate fault that also blocks the second try in place. EFBIG
// has a Write fault alone, because the save gives up on it at once. EIO gives the same message
// whether the sync, the close, a rename or the link fails.
INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedFaultTest,
    ::testing::Values(
        // Out of room for the new file beside the old, and for the growth in place.
        InjectedCase{"disk_full_part_way",
                     {{FileOp::Write, ENOSPC, 1}, {FileOp::Allocate, ENOSPC, 0}},
                     "Disk write error"},
        InjectedCase{"quota",
                     {{FileOp::Write, EDQUOT, 0}, {FileOp::Allocate, EDQUOT, 0}},
                     "Disk write error"},
        InjectedCase{"file_size_limit", {{FileOp::Write, EFBIG, 2}}, "Disk write error"},
        InjectedCase{"fsync_io_error", {{FileOp::Sync, EIO, 0}}, "Device write fault"},
        InjectedCase{"close_io_error", {{FileOp::Close, EIO, 0}}, "Device write fault"},
        InjectedCase{"rename_io_error", {{FileOp::Rename, EIO, 0}}, "Device write fault"},
        InjectedCase{"backup_rename_error", {{FileOp::Rename, EIO, 1}}, "Device write fault"},
        InjectedCase{"link_io_error", {{FileOp::Link, EIO, 0}}, "Device write fault"},
        InjectedCase{"not_writable", {{FileOp::Probe, EACCES, 0}}, "File acces denied"},
        InjectedCase{
            "read_only_file_system", {{FileOp::Probe, EROFS, 0}}, "Disk is write-protected"}),
    [](const auto& info) { return info.param.label; });

// The save is started with F2, as a user would, and no Esc is sent, so the report is still on the
// screen when the row is read.
TEST(InjectedFaultTest, TheReportIsOnRow25UntilEsc) {
  Scenario s;
  s.WriteFile("f.txt", kOld);
  Prepare(s, "f.txt", false);
  s.platform.failFileOp(FileOp::Sync, EIO);
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Device write fault (press Esc)");
  EXPECT_EQ(Contents(s, "f.txt"), "old");
}

// The counterpart of disk_full_part_way: the same Write fault, but Allocate succeeds. The save
// removes its partial new file and overwrites the old one. Backups are off here; the small tmpfs
// test below shows that a full disk fails the save when a backup is wanted.
TEST(InjectedFaultTest, RoomForTheGrowthInPlaceStillSaves) {
  Scenario s;
  s.WriteFile("f.txt", kOld);
  Prepare(s, "f.txt", false);
  s.platform.failFileOp(FileOp::Write, ENOSPC, 1);
  Save(s);
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(Contents(s, "f.txt"), "new");
  EXPECT_EQ(TempFiles(s.dir), std::vector<std::string>{});
}

// --- Faults of the real file system -----------------------------------------

struct RealCase {
  const char* label;
  const char* name;
  const char* message;
};

class RealFaultTest : public ::testing::TestWithParam<RealCase> {};

// All the obstacles are made for each name, so the checks after the loop also prove that a save to
// one name left the others alone. Both backup settings are tried, because making a backup adds
// steps that could fail differently or leave an ro.BAK behind.
TEST_P(RealFaultTest, IsReportedAndChangesNothing) {
  Scenario s;
  ::mkdir(s.Path("dir.txt").c_str(), 0755);
  s.WriteFile("notdir", "a file");
  s.WriteFile("ro.txt", kOld);
  ::chmod(s.Path("ro.txt").c_str(), 0444);
  ::symlink("loop.txt", s.Path("loop.txt").c_str());
  for (bool backup : {false, true}) {
    Prepare(s, GetParam().name, backup);
    Save(s);
    EXPECT_EQ(ErrorMessage(s.ed, Error::Io), GetParam().message) << "backup " << backup;
    EXPECT_TRUE(s.Win().changed);
    EXPECT_TRUE(s.Text() == kNew);
    EXPECT_EQ(TempFiles(s.dir), std::vector<std::string>{});
  }
  EXPECT_EQ(Contents(s, "ro.txt"), "old");
  EXPECT_FALSE(s.Exists("ro.BAK"));
  struct stat st;
  EXPECT_TRUE(::stat(s.Path("dir.txt").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// The system reports a missing directory, a file used as a directory and a link loop with three
// different errors (ENOENT, ENOTDIR, ELOOP), and all three must end in the same message.
INSTANTIATE_TEST_SUITE_P(
    Names, RealFaultTest,
    ::testing::Values(RealCase{"missing_directory", "nodir/f.txt", "Path not found"},
                      RealCase{"file_as_directory", "notdir/f.txt", "Path not found"},
                      RealCase{"directory_at_the_name", "dir.txt", "File acces denied"},
                      RealCase{"read_only_file", "ro.txt", "File acces denied"},
                      RealCase{"link_loop", "loop.txt", "Path not found"}),
    [](const auto& info) { return info.param.label; });

// A device or a pipe, named directly or through a link, is refused: a
// write there could wait for ever or reach a disk or a printer.
TEST(RealFaultTest, ADeviceOrAPipeIsRefusedAndLeftAlone) {
  for (const char* kind : {"device", "fifo"}) {
    Scenario s;
    if (std::string(kind) == "device") {
      // A write to /dev/full fails with ENOSPC, so a save that got as far as writing would report
      // "Disk write error" instead of the refusal expected below.
      if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
      ::symlink("/dev/full", s.Path("f.txt").c_str());
    } else {
      // Nothing reads this pipe, so a plain open for writing would block. The save has to look at
      // the kind of file first, or the test hangs here.
      ASSERT_EQ(::mkfifo(s.Path("f.txt").c_str(), 0644), 0);
    }
    Prepare(s, "f.txt", true);
    Save(s);
    EXPECT_EQ(ErrorMessage(s.ed, Error::Io), "File acces denied") << kind;
    EXPECT_TRUE(s.Win().changed) << kind;
    EXPECT_FALSE(s.Exists("f.BAK")) << kind;
    EXPECT_EQ(TempFiles(s.dir), std::vector<std::string>{}) << kind;
  }
}

// By default a write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process. The save must see a
// failed write instead. There is no old file, so big.txt must not exist afterwards, not even in
// part.
TEST(RealFaultTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheEditor) {
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  Scenario s;
  Prepare(s, "big.txt", false);
  // Only the soft limit is lowered, so it can be raised again without privileges. It holds for the
  // whole process, which is why it is set just before the save and restored before the checks,
  // whose output may itself go to a file.
  struct rlimit small = old;
  small.rlim_cur = 16384;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Save(s);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(ErrorMessage(s.ed, Error::Io), "Disk write error");
  EXPECT_FALSE(s.Exists("big.txt"));
  EXPECT_EQ(TempFiles(s.dir), std::vector<std::string>{});
}

// Three saves share one window. The two refused ones leave it changed, so the last still has text
// to save without another Prepare; only the file name and the backup setting differ between them.
TEST(RealFaultTest, AReadOnlyDirectoryStillTakesTheFileInPlaceButNoBackup) {
  Scenario s;
  ::mkdir(s.Path("d").c_str(), 0755);
  s.WriteFile("d/f.txt", kOld);
  ReadOnlyDirectory guard(s.Path("d"));
  if (!guard.ok()) GTEST_SKIP() << "cannot make a read-only directory here";
  // With a backup to make, the save stops before any byte changes.
  Prepare(s, "d/f.txt", true);
  Save(s);
  EXPECT_EQ(ErrorMessage(s.ed, Error::Io), "File acces denied");
  EXPECT_TRUE(s.Win().changed);
  EXPECT_EQ(Contents(s, "d/f.txt"), "old");
  EXPECT_FALSE(s.Exists("d/f.BAK"));
  // A new file cannot be made there.
  s.Win().fileName = s.Path("d/new.txt");
  Save(s);
  EXPECT_EQ(ErrorMessage(s.ed, Error::Io), "File acces denied");
  EXPECT_FALSE(s.Exists("d/new.txt"));
  // Without a backup the old file takes the new bytes.
  s.Win().fileName = s.Path("d/f.txt");
  s.ed.config.settings.makeBackup = false;
  Save(s);
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(Contents(s, "d/f.txt"), "new");
  // Temporary files are made beside the target, so the directory to search is d, not the
  // scenario's own.
  EXPECT_EQ(TempFiles(s.Path("d")), std::vector<std::string>{});
}

// Mounts of this process's own, gone with it: false where that is not
// allowed (no root, no mount namespaces).
bool PrivateMounts() {
  // From here on the process has its own view of the mounts. That alone is not enough: where "/"
  // is shared, new mounts would still spread to the rest of the system, so the whole tree is
  // marked private next.
  if (::unshare(CLONE_NEWNS) != 0) return false;
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Unmounts on every way out of a test.
struct Mounted {
  std::string at;
  ~Mounted() {
    // MNT_DETACH takes the mount away at once even if something in it is still open. A guard is
    // created only after its mount succeeded and is declared after the Scenario, so it unmounts
    // before the Scenario is destroyed.
    if (!at.empty()) ::umount2(at.c_str(), MNT_DETACH);
  }
};

// The old file, its backup and a complete new copy do not fit into 64k together, so the save with
// a backup fails. Overwriting the old file needs less room, and the second save succeeds.
TEST(MountedFaultTest, ADiskFullDuringTheWriteKeepsTheOldFile) {
  Scenario s;
  std::string small = s.Path("small");
  ::mkdir(small.c_str(), 0755);
  if (!PrivateMounts() || ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  Mounted guard{small};
  s.WriteFile("small/f.txt", kOld);
  s.WriteFile("small/f.BAK", "older backup");
  Prepare(s, "small/f.txt", true);
  Save(s);
  EXPECT_EQ(ErrorMessage(s.ed, Error::Io), "Disk write error");
  EXPECT_TRUE(s.Win().changed);
  EXPECT_EQ(Contents(s, "small/f.txt"), "old");
  EXPECT_EQ(s.ReadFile("small/f.BAK"), "older backup");
  EXPECT_EQ(TempFiles(small), std::vector<std::string>{});
  // Without a backup there is room to write the file in place.
  s.ed.config.settings.makeBackup = false;
  Save(s);
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(Contents(s, "small/f.txt"), "new");
  EXPECT_EQ(TempFiles(small), std::vector<std::string>{});
}

TEST(MountedFaultTest, AReadOnlyFileSystemIsWriteProtected) {
  Scenario s;
  std::string ro = s.Path("ro");
  ::mkdir(ro.c_str(), 0755);
  s.WriteFile("ro/f.txt", kOld);
  // Binding the directory onto itself makes it a mount of its own. The read-only flag takes effect
  // only in a second, remounting call, and f.txt has to be written before that.
  if (!PrivateMounts() || ::mount(ro.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "cannot bind-mount here";
  Mounted guard{ro};
  if (::mount(nullptr, ro.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    GTEST_SKIP() << "cannot remount read-only here";
  for (const char* name : {"ro/f.txt", "ro/new.txt"}) {
    Prepare(s, name, true);
    Save(s);
    EXPECT_EQ(ErrorMessage(s.ed, Error::Io), "Disk is write-protected") << name;
    EXPECT_TRUE(s.Win().changed);
  }
  EXPECT_EQ(Contents(s, "ro/f.txt"), "old");
  EXPECT_FALSE(s.Exists("ro/new.txt"));
  EXPECT_FALSE(s.Exists("ro/f.BAK"));
}

// --- Every file operation of a save failing in turn -------------------------

class EveryOperationFailsTest : public ::testing::TestWithParam<SaveLayout> {};

TEST_P(EveryOperationFailsTest, TheFileIsEitherOldOrNewAndTheWindowSaysWhich) {
  const SaveLayout& l = GetParam();
  size_t operations = 0;
  // A fatal failure inside the helper returns only from the helper. Without this check the count
  // could stay 0 and the loops below would pass without testing anything.
  ASSERT_NO_FATAL_FAILURE(CountSaveOperations(l, operations));
  const std::string before = l.exists ? "old" : "missing";
  for (size_t n = 0; n < operations; ++n) {
    for (int error : {ENOSPC, EIO, EACCES, EPERM}) {
      // A single failure lets the save's fallback and cleanup work; a lasting one strikes them
      // too.
      for (bool persistent : {false, true}) {
        Scenario s;
        SetUpLayout(s, l);
        size_t start = s.platform.fileOps().size();
        s.platform.failFileOpsFrom(static_cast<int>(n), error, persistent);
        Save(s);
        const auto& ops = s.platform.fileOps();
        // The log also holds operations from before the save, hence the offset: with start 5 and n
        // 2 the failed one is ops[7]. Open merely stands in if the log is shorter.
        FileOp failed = start + n < ops.size() ? ops[start + n] : FileOp::Open;
        std::string where = "operation " + std::to_string(n) + " (kind " +
                            std::to_string(static_cast<int>(failed)) + ") errno " +
                            std::to_string(error) + (persistent ? " from then on" : " once");
        std::string disk = Contents(s, "f.txt");
        EXPECT_TRUE(s.Text() == kNew) << where;
        EXPECT_EQ(TempFiles(s.dir), std::vector<std::string>{}) << where;
        if (l.hardLink) {
          EXPECT_EQ(Contents(s, "g.txt"), disk) << where;
        }
        if (l.symlink) {
          EXPECT_TRUE(IsLink(s.Path("link.txt"))) << where;
        }
        // The save may survive a fault, for instance by writing in place. An unchanged window then
        // promises the new text on disk and, where asked for, the old text as backup.
        if (!s.Win().changed) {
          EXPECT_EQ(disk, "new") << where;
          if (l.backup) {
            EXPECT_EQ(Contents(s, "f.BAK"), "old") << where;
          }
          continue;
        }
        EXPECT_EQ(s.ed.console.lastIoResult, DosCodeForFileErrno(error)) << where;
        // Syncing the directory comes after the rename: the new file is
        // there, but the save is still reported as failed.
        EXPECT_EQ(disk, failed == FileOp::SyncDir ? "new" : before) << where;
        // The fault may strike before or after the backup was replaced, so both contents are
        // right, but f.BAK must not be missing or partly written.
        if (l.backup) {
          std::string bak = Contents(s, "f.BAK");
          EXPECT_TRUE(bak == "older backup" || bak == "old") << where << ": backup " << bak;
        }
      }
    }
  }
}

// With a backup to make, an older f.BAK is there to be replaced.
INSTANTIATE_TEST_SUITE_P(Layouts, EveryOperationFailsTest,
                         ::testing::Values(SaveLayout{.label = "new_file"},
                                           SaveLayout{.label = "replace", .exists = true},
                                           SaveLayout{.label = "replace_with_backup",
                                                      .exists = true,
                                                      .backup = true,
                                                      .olderBackup = true},
                                           SaveLayout{.label = "hard_link_with_backup",
                                                      .exists = true,
                                                      .backup = true,
                                                      .olderBackup = true,
                                                      .hardLink = true},
                                           SaveLayout{.label = "symlink_with_backup",
                                                      .exists = true,
                                                      .backup = true,
                                                      .olderBackup = true,
                                                      .symlink = true}),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace qz::test
