// Saving: the name prompt, F2 and Shift+F2, backups beside the file, and
// what a save keeps of the file on disk: its length, its links and its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "console/prompts.h"
#include "files/save.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// A started editor whose current window holds `text`, changed, under the
// name `name` in the scenario's directory.
void Prepare(Scenario& s, const std::string& name, const std::string& text) {
  s.Start();
  s.SetText(text);
  // The name goes straight into the window, so F2 saves at once and no name prompt swallows the
  // keys that follow.
  s.Win().fileName = s.Path(name);
  s.Win().changed = true;
}

// Even an empty text gets its end mark, so the file is the single byte 1Ah. The typed name ends up
// in the window with the scenario's directory in front.
TEST(SaveTest, AnUnnamedEmptyWindowSavedAsATxtIsOneByteOfCtrlZ) {
  Scenario s;
  s.Start();
  s.Keys({"F2", "A.TXT", "Enter"});
  s.Run();
  EXPECT_EQ(s.ReadFile("A.TXT"), "\x1A");
  EXPECT_EQ(s.Win().fileName, s.Path("A.TXT"));
  EXPECT_FALSE(s.Win().changed);
}

TEST(SaveTest, TheNamePromptIsShownAndEscThereChangesNothing) {
  {
    Scenario s;
    s.Start();
    // No Enter or Esc follows, so Run stops with the prompt still open and row 25 can be read.
    s.Keys({"F2"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), "Saving file. Filename:");
  }
  Scenario s;
  s.Start();
  s.SetText("text");
  s.Win().changed = true;
  // A made-up time that a save would overwrite; the hour still being 1 afterwards shows that Esc
  // left savedAt alone.
  s.Win().savedAt = {1, 2, 3, 4};
  ShowMessage(s.ed, "shown before");
  // The key is queued by hand because SaveWindow is called directly, to get at its Outcome, which
  // a run of F2 does not hand to the test.
  s.platform.pushKey("Esc");
  EXPECT_EQ(SaveWindow(s.ed, 1), Outcome::kCancelled);
  EXPECT_TRUE(s.Win().changed);
  EXPECT_EQ(s.Win().fileName, "");
  EXPECT_EQ(s.Win().savedAt.hour, 1);
  EXPECT_TRUE(std::filesystem::is_empty(s.dir));  // nothing written
  // Row 25 shows again what it showed before the save.
  EXPECT_EQ(s.RowTrimmed(25), "shown before");
}

TEST(SaveTest, AWildcardNameIsIllegalAndTheFileSystemRefusesItLater) {
  auto setUp = [](Scenario& s) {
    s.Start();
    s.SetText("text");
    s.Win().changed = true;
    s.Keys({"F2", "*.TXT", "Enter"});
  };
  {
    Scenario s;
    setUp(s);
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), "Illegal file name (press Esc)");
  }
  Scenario s;
  s.Start();
  s.SetText("text");
  s.Win().changed = true;
  s.Keys({"*.TXT", "Enter", "Esc"});
  EXPECT_EQ(SaveWindow(s.ed, 1), Outcome::kFailed);
  // The refused name stays in the window just as typed, with no directory in front. The F2 below
  // therefore finds a named window, skips the prompt, and the same name now fails in the file
  // system with code 3.
  EXPECT_EQ(s.Win().fileName, "*.TXT");
  EXPECT_TRUE(s.Win().changed);
  s.Keys({"F2", "Esc"});
  s.Run();
  EXPECT_EQ(s.ed.console.lastIoResult, 3);  // "Path not found"
  EXPECT_TRUE(s.Win().changed);
}

TEST(SaveTest, TheFileHasExactlyTextEndBytesAfterEverySave) {
  Scenario s;
  Prepare(s, "F.TXT", std::string(5000, 'l'));
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(s.ReadFile("F.TXT"), std::string(5000, 'l') + "\x1A");
  // The second text is much shorter than the first. A save that overwrote the file without cutting
  // it would leave 5001 bytes where 6 are expected.
  s.SetText("short");
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(s.ReadFile("F.TXT"), "short\x1A");
  EXPECT_FALSE(s.Win().changed);
  EXPECT_TRUE(s.ed.console.statusLineOn);
}

TEST(SaveTest, SavedAtMovesOnEverySaveThatGotAName) {
  Scenario s;
  // NODIR does not exist, so the save has a name but cannot write, and the Esc below answers the
  // error report. The window stays changed, yet savedAt takes the platform's time, 9:30:15.
  Prepare(s, "NODIR/F.TXT", "text");
  s.platform.setTime({9, 30, 15, 0});
  s.Keys({"F2", "Esc"});
  s.Run();
  EXPECT_TRUE(s.Win().changed);
  EXPECT_EQ(s.Win().savedAt.hour, 9);
  EXPECT_EQ(s.Win().savedAt.minute, 30);
  EXPECT_EQ(s.Win().savedAt.second, 15);
}

TEST(SaveAsTest, OffersTheNameAndSavesUnderTheNewOne) {
  {
    Scenario s;
    Prepare(s, "OLD.TXT", "text");
    s.Keys({"Shift+F2"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), "New file name: " + s.Path("OLD.TXT"));
  }
  Scenario s;
  Prepare(s, "OLD.TXT", "text");
  // Typing replaces the offered name instead of adding to it, so the window's path ends in New.txt
  // alone.
  s.Keys({"Shift+F2", "New.txt", "Enter"});
  s.Run();
  EXPECT_EQ(s.ReadFile("New.txt"), "text\x1A");
  EXPECT_FALSE(s.Exists("OLD.TXT"));
  EXPECT_EQ(s.Win().fileName, s.Path("New.txt"));
  EXPECT_FALSE(s.Win().changed);
}

TEST(SaveAsTest, EscKeepsTheOldNameAndWritesNothing) {
  Scenario s;
  Prepare(s, "OLD.TXT", "text");
  s.Keys({"Shift+F2", "New.txt", "Esc"});
  s.Run();
  EXPECT_EQ(s.Win().fileName, s.Path("OLD.TXT"));
  EXPECT_FALSE(s.Exists("New.txt"));
  EXPECT_TRUE(s.Win().changed);
}

TEST(SaveAsTest, AWildcardNameGoesToTheFileSystemAndStays) {
  Scenario s;
  Prepare(s, "OLD.TXT", "text");
  s.Keys({"Shift+F2", "*.TXT", "Enter", "Esc"});
  s.Run();
  EXPECT_EQ(s.ed.console.lastIoResult, 3);
  // Unlike F2 in an unnamed window, this prompt lets the wildcard through. The new name replaces
  // OLD.TXT before the write fails and is not taken back afterwards.
  EXPECT_EQ(s.Win().fileName, s.Path("*.TXT"));
  EXPECT_TRUE(s.Win().changed);
}

TEST(SaveAsTest, AnEmptiedFieldAsksForANameInstead) {
  Scenario s;
  Prepare(s, "OLD.TXT", "text");
  // The x replaces the whole offered name and Backspace removes the x, which leaves the field
  // empty. Enter then leads to the prompt that an unnamed window gets.
  s.Keys({"Shift+F2", "x", "Backspace", "Enter"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Saving file. Filename:");
}

struct BackupCase {
  const char* label;
  const char* file;
  const char* backup;  // empty: no backup expected
};

class BackupTest : public ::testing::TestWithParam<BackupCase> {};

TEST_P(BackupTest, TheOldFileBecomesTheBackupBesideIt) {
  Scenario s;
  ::mkdir(s.Path("MY.DIR").c_str(), 0755);
  s.WriteFile(GetParam().file, "old bytes");
  std::string backup = GetParam().backup;
  // An older backup stands in the way, so the save has to replace it rather than stop at it or
  // keep it.
  if (!backup.empty()) s.WriteFile(backup, "an older backup");
  Prepare(s, GetParam().file, "new text");
  s.ed.config.settings.makeBackup = true;
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(s.ReadFile(GetParam().file), "new text\x1A");
  if (!backup.empty()) {
    EXPECT_EQ(s.ReadFile(backup), "old bytes");
  }
  EXPECT_FALSE(s.Win().changed);
  // This is what cutting MY.DIR/FILE.TXT at the directory's dot would produce.
  EXPECT_FALSE(s.Exists("MY.BAK"));
}

// The extension starts at the first dot of the last path component: DATA.OLD.TXT gives DATA.BAK,
// and README, without a dot, gets .BAK added. NOTES.BAK would be its own backup, so it is simply
// overwritten.
INSTANTIATE_TEST_SUITE_P(Names, BackupTest,
                         ::testing::Values(BackupCase{"extension", "LETTER.TXT", "LETTER.BAK"},
                                           BackupCase{"no_dot", "README", "README.BAK"},
                                           BackupCase{"two_dots", "DATA.OLD.TXT", "DATA.BAK"},
                                           BackupCase{"dotted_directory", "MY.DIR/FILE.TXT",
                                                      "MY.DIR/FILE.BAK"},
                                           BackupCase{"own_backup_name", "NOTES.BAK", ""}),
                         [](const auto& info) { return info.param.label; });

TEST(BackupTest, NoBackupForANewFileOrWithBackupsOff) {
  Scenario s;
  Prepare(s, "NEW.TXT", "new");
  s.ed.config.settings.makeBackup = true;
  s.Keys({"F2"});
  s.Run();
  EXPECT_FALSE(s.Exists("NEW.BAK"));
  // NEW.TXT exists by now, so this time the setting alone keeps the backup from being made. The
  // first save had no old file to keep.
  s.ed.config.settings.makeBackup = false;
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(s.ReadFile("NEW.TXT"), "new\x1A");
  EXPECT_FALSE(s.Exists("NEW.BAK"));
}

// Uses lstat, so a symbolic link is described itself and not its target. The result starts zeroed:
// for a path that cannot be read, mode and link count stay 0 and the callers' checks fail.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}

TEST(SaveKeepsTest, ASymbolicLinkStaysALinkAndTheBackupLiesBesideItsTarget) {
  Scenario s;
  ::mkdir(s.Path("real").c_str(), 0755);
  s.WriteFile("real/f.txt", "old");
  ::symlink("real/f.txt", s.Path("link.txt").c_str());
  Prepare(s, "link.txt", "new");
  s.ed.config.settings.makeBackup = true;
  s.Keys({"F2"});
  s.Run();
  EXPECT_TRUE(S_ISLNK(StatOf(s.Path("link.txt")).st_mode));
  EXPECT_EQ(s.ReadFile("real/f.txt"), "new\x1A");
  // The backup takes its directory and its name from the link's target, not from the link that the
  // window is named after.
  EXPECT_EQ(s.ReadFile("real/f.BAK"), "old");
  EXPECT_FALSE(s.Exists("link.BAK"));
}

TEST(SaveKeepsTest, ADanglingLinkGetsItsTargetCreated) {
  Scenario s;
  ::symlink("target.txt", s.Path("dl.txt").c_str());
  Prepare(s, "dl.txt", "new");
  s.Keys({"F2"});
  s.Run();
  EXPECT_TRUE(S_ISLNK(StatOf(s.Path("dl.txt")).st_mode));
  EXPECT_EQ(s.ReadFile("target.txt"), "new\x1A");
}

TEST(SaveKeepsTest, HardLinksStayShared) {
  Scenario s;
  s.WriteFile("f.txt", "old and longer");
  ::link(s.Path("f.txt").c_str(), s.Path("g.txt").c_str());
  // Taken before the save. Writing a new file and renaming it over f.txt would change this number
  // and leave g.txt with the old bytes.
  ino_t inode = StatOf(s.Path("f.txt")).st_ino;
  Prepare(s, "f.txt", "new");
  s.ed.config.settings.makeBackup = true;
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(s.ReadFile("g.txt"), "new\x1A");
  EXPECT_EQ(StatOf(s.Path("f.txt")).st_ino, inode);
  EXPECT_EQ(StatOf(s.Path("f.txt")).st_nlink, 2u);
  // The backup is a copy of its own.
  EXPECT_EQ(s.ReadFile("f.BAK"), "old and longer");
  EXPECT_EQ(StatOf(s.Path("f.BAK")).st_nlink, 1u);
}

TEST(SaveKeepsTest, ModeAndOwnerStay) {
  Scenario s;
  s.WriteFile("f.txt", "old");
  ::chmod(s.Path("f.txt").c_str(), 0640);
  // Giving a file away needs root; the mode is checked either way.
  bool root = ::geteuid() == 0 && ::chown(s.Path("f.txt").c_str(), 65534, 65534) == 0;
  Prepare(s, "f.txt", "new");
  s.ed.config.settings.makeBackup = true;
  s.Keys({"F2"});
  s.Run();
  struct stat st = StatOf(s.Path("f.txt"));
  // The mask drops the file type bits and keeps the permission bits together with set-user-ID,
  // set-group-ID and sticky.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(s.ReadFile("f.txt"), "new\x1A");
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  EXPECT_EQ(StatOf(s.Path("f.BAK")).st_mode & 07777, 0640u);
}

TEST(SaveKeepsTest, ANewFileGetsTheUsualModeForTheUmask) {
  Scenario s;
  // The umask can be read only by setting it, so a value is set for a moment and the old one put
  // back at once.
  mode_t mask = ::umask(022);
  ::umask(mask);
  Prepare(s, "new.txt", "x");
  s.Keys({"F2"});
  s.Run();
  // With a umask of 022 this is 0666 & ~022 = 0644.
  EXPECT_EQ(StatOf(s.Path("new.txt")).st_mode & 07777, 0666u & ~mask);
}

}  // namespace
}  // namespace qz::test
