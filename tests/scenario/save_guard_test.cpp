// Saves and loads against what the file system around them may hold: links
// planted by other users, a crash at any point of a save, default ACLs, a
// removed current directory and a QZ.CFG in a place others may write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "console/errors.h"
#include "files/config.h"
#include "files/load.h"
#include "files/save.h"
#include "files/settings.h"
#include "files/setup.h"
#include "platform/posix_platform.h"
#include "support/save_files.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

uid_t Nobody() {
  struct passwd* pw = ::getpwnam("nobody");
  return pw == nullptr ? 65534 : pw->pw_uid;
}

// --- A crash at any point of a save ----------------------------------------

class CrashDuringSaveTest : public ::testing::TestWithParam<SaveLayout> {};

// What the crash handler does at each file operation of the save, as if the
// program died just before it: the file is whole, old or new, and no
// temporary file of the save is left.
TEST_P(CrashDuringSaveTest, LeavesTheFileWholeAndNoTemporaryFile) {
  const SaveLayout& l = GetParam();
  size_t operations = 0;
  ASSERT_NO_FATAL_FAILURE(CountSaveOperations(l, operations));
  for (size_t n = 0; n < operations; ++n) {
    Scenario s;
    SetUpLayout(s, l);
    std::string disk, other;
    std::vector<std::string> temps;
    bool recovery = false;
    s.platform.atFileOp(static_cast<int>(n), [&] {
      UndoSaveInProgress();
      recovery = s.Exists("f.txt.qz-restore");
      disk = Contents(s, "f.txt");
      if (l.hardLink) other = Contents(s, "g.txt");
      temps = TempFiles(s.dir);
    });
    Save(s);
    const std::string where = "crash before operation " + std::to_string(n);
    EXPECT_TRUE(disk == (l.exists ? "old" : "missing") || disk == "new") << where << ": " << disk;
    if (l.hardLink) {
      EXPECT_EQ(other, disk) << where;
    }
    EXPECT_EQ(temps, std::vector<std::string>{}) << where;
    EXPECT_FALSE(recovery) << where << ": the file is whole, its recovery copy goes";
  }
}

// An overwrite in place keeps the old bytes in a synced file beside the
// target while it writes, for a kill no handler sees; they go once the new
// bytes are on the disk.
TEST(InPlaceSaveTest, TheOldBytesWaitBesideTheFileWhileItIsOverwritten) {
  for (bool backup : {false, true}) {
    Scenario s;
    SetUpLayout(
        s, SaveLayout{.label = "in_place", .exists = true, .backup = backup, .hardLink = true});
    std::string during = "never looked";
    s.platform.beforeFileOp(FileOp::Truncate, [&] { during = Contents(s, "f.txt.qz-restore"); });
    Save(s);
    EXPECT_FALSE(s.Win().changed);
    EXPECT_EQ(during, "old") << backup;
    EXPECT_FALSE(s.Exists("f.txt.qz-restore")) << backup;
    EXPECT_EQ(Contents(s, "g.txt"), "new") << backup;
  }
}

// A hard link of the user's own whose name looks like a temporary file of
// the save is no leftover: it stays, and shares the new text.
TEST(InPlaceSaveTest, TheUsersOwnLinkNamedLikeATemporaryFileStays) {
  Scenario s;
  s.WriteFile("notes.txt", kOld);
  ASSERT_EQ(::link(s.Path("notes.txt").c_str(), s.Path(".qz-mylink").c_str()), 0);
  Prepare(s, "notes.txt", false);
  Save(s);
  EXPECT_FALSE(s.Win().changed);
  ASSERT_TRUE(s.Exists(".qz-mylink"));
  EXPECT_EQ(Contents(s, ".qz-mylink"), "new");
}

// A backup made here is the first: no older f.BAK is there.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CrashDuringSaveTest,
    ::testing::Values(SaveLayout{.label = "new_file"},
                      SaveLayout{.label = "replace_with_backup", .exists = true, .backup = true},
                      SaveLayout{.label = "in_place", .exists = true, .hardLink = true},
                      SaveLayout{.label = "in_place_with_backup",
                                 .exists = true,
                                 .backup = true,
                                 .hardLink = true}),
    [](const auto& info) { return info.param.label; });

// --- Links planted in a shared sticky directory -----------------------------

class PlantedLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
    shared = s.Path("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    s.WriteFile("victim.txt", kOld);
  }
  // A link in the shared directory owned by `owner`.
  void Plant(const std::string& name, const std::string& to, uid_t owner) {
    std::string link = shared + "/" + name;
    ASSERT_EQ(::symlink(to.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
  }
  Scenario s;
  std::string shared;
};

TEST_F(PlantedLinkTest, AnotherUsersLinkIsNeitherSavedThroughNorLoaded) {
  Plant("todo.txt", s.Path("victim.txt"), Nobody());
  Plant("notes.txt", s.Path("created.txt"), Nobody());
  for (const char* name : {"shared/todo.txt", "shared/notes.txt"}) {
    Prepare(s, name, true);
    Save(s);
    EXPECT_EQ(ErrorMessage(s.ed, Error::Io), "File acces denied") << name;
    EXPECT_TRUE(s.Win().changed) << name;
  }
  EXPECT_EQ(Contents(s, "victim.txt"), "old");
  EXPECT_FALSE(s.Exists("created.txt"));
  EXPECT_FALSE(s.Exists("victim.BAK"));
  s.platform.pushKey("Esc");
  LoadFile(s.ed, s.Path("shared/todo.txt"));
  EXPECT_EQ(s.ed.console.lastIoResult, 5);
  EXPECT_TRUE(s.Text().empty());
}

TEST_F(PlantedLinkTest, OurOwnLinkIsFollowedButNeverADanglingOne) {
  Plant("mine.txt", s.Path("victim.txt"), ::geteuid());
  Plant("gone.txt", s.Path("created.txt"), ::geteuid());
  Prepare(s, "shared/mine.txt", false);
  Save(s);
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(Contents(s, "victim.txt"), "new");
  Prepare(s, "shared/gone.txt", false);
  Save(s);
  EXPECT_EQ(ErrorMessage(s.ed, Error::Io), "File acces denied");
  EXPECT_FALSE(s.Exists("created.txt"));
}

TEST_F(PlantedLinkTest, TheSetupSaveAndTheConfigurationRefuseAPlantedLink) {
  s.WriteFile("victim.cfg", kOld);
  Plant("QZ.CFG", s.Path("victim.cfg"), Nobody());
  s.Start();
  std::filesystem::current_path(shared);
  s.ed.config.settings.colourScheme = 4;
  s.platform.pushKey("Esc");
  EXPECT_FALSE(SaveSetup(s.ed));
  EXPECT_EQ(s.ed.console.lastIoResult, 5);
  EXPECT_EQ(s.ReadFile("victim.cfg"), kOld);
  // A real record behind the link is not read either.
  ConfigRecord r;
  r.settings.colourScheme = 2;
  auto bytes = EncodeConfig(r);
  s.WriteFile("victim.cfg", std::string(bytes.begin(), bytes.end()));
  s.ed.config.settings.colourScheme = 3;
  LoadConfig(s.ed);
  EXPECT_EQ(s.ed.config.settings.colourScheme, 3);
}

// --- QZ.CFG ----------------------------------------------------------------

TEST(ConfigOpenTest, AReadOnlyFileIsReadAndOneOthersPlantedIsNot) {
  ConfigRecord r;
  r.settings.colourScheme = 2;
  auto bytes = EncodeConfig(r);
  const std::string record(bytes.begin(), bytes.end());
  {
    // Only read, so a file without write permission serves as well.
    Scenario s;
    s.WriteFile("QZ.CFG", record);
    ::chmod(s.Path("QZ.CFG").c_str(), 0444);
    s.Start();
    EXPECT_EQ(s.ed.config.settings.colourScheme, 2);
  }
  // A device or a pipe under the name is never opened as settings: the
  // pipe would hold the start-up for good.
  for (bool pipe : {false, true}) {
    Scenario s;
    if (pipe)
      ASSERT_EQ(::mkfifo(s.Path("QZ.CFG").c_str(), 0600), 0);
    else
      ASSERT_EQ(::symlink("/dev/null", s.Path("QZ.CFG").c_str()), 0);
    s.Start();
    EXPECT_EQ(s.ed.config.settings.colourScheme, 3) << (pipe ? "a pipe" : "a link to /dev/null");
  }
  if (::geteuid() != 0) return;
  for (bool ours : {true, false}) {
    Scenario s;
    ::chmod(s.dir.c_str(), 0777);
    s.WriteFile("QZ.CFG", record);
    if (!ours) ::chown(s.Path("QZ.CFG").c_str(), Nobody(), Nobody());
    s.Start();
    EXPECT_EQ(s.ed.config.settings.colourScheme, ours ? 2 : 3)
        << (ours ? "ours" : "another user's");
  }
  // A directory of another user's that no one else may write: neither that
  // user's file nor one of root's linked in there is used.
  for (uid_t owner : {Nobody(), uid_t{0}}) {
    Scenario s;
    ASSERT_EQ(::chmod(s.dir.c_str(), 0755), 0);
    s.WriteFile("QZ.CFG", record);
    ASSERT_EQ(::chown(s.Path("QZ.CFG").c_str(), owner, owner), 0);
    ASSERT_EQ(::chown(s.dir.c_str(), Nobody(), Nobody()), 0);
    s.Start();
    EXPECT_EQ(s.ed.config.settings.colourScheme, 3) << "a file of uid " << owner;
    ASSERT_EQ(::chown(s.dir.c_str(), 0, 0), 0);
  }
}

// --- Permissions of new and rewritten files ---------------------------------

bool Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Acl(const std::string& path) {
  std::string out;
  if (FILE* f = ::popen(("getfacl -cp '" + path + "' 2>/dev/null").c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) out += line;
    ::pclose(f);
  }
  return out;
}

TEST(AclTest, NewFilesFollowTheDefaultAclAndOldFilesKeepTheirOwn) {
  Scenario s;
  if (!Shell("command -v setfacl") || !Shell("setfacl -d -m g::rw,m::rw '" + s.dir + "'"))
    GTEST_SKIP() << "no ACLs here";
  mode_t old = ::umask(077);
  // What open(0666) gives in this directory is the measure.
  ::close(::open(s.Path("reference.txt").c_str(), O_WRONLY | O_CREAT, 0666));
  Prepare(s, "new.txt", false);
  Save(s);
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(Acl(s.Path("new.txt")), Acl(s.Path("reference.txt")));
  // A file without an ACL of its own stays without one.
  ASSERT_TRUE(Shell("setfacl -k '" + s.dir + "'"));
  s.WriteFile("plain.txt", kOld);
  ::chmod(s.Path("plain.txt").c_str(), 0640);
  const std::string before = Acl(s.Path("plain.txt"));
  ASSERT_TRUE(Shell("setfacl -d -m g::rw,m::rw '" + s.dir + "'"));
  Prepare(s, "plain.txt", true);
  Save(s);
  ::umask(old);
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(Contents(s, "plain.txt"), "new");
  EXPECT_EQ(Acl(s.Path("plain.txt")), before);
  struct stat st;
  ASSERT_EQ(::stat(s.Path("plain.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// --- A current directory that is gone ---------------------------------------

TEST(LostDirectoryTest, RelativeNamesArePathNotFoundNeverUnderTheRoot) {
  Scenario s;
  s.Start();
  std::filesystem::create_directory(s.Path("gone"));
  std::filesystem::current_path(s.Path("gone"));
  ASSERT_EQ(::rmdir(s.Path("gone").c_str()), 0);
  s.platform.pushKey("Esc");
  LoadFile(s.ed, "notes.txt");
  EXPECT_EQ(s.Win().fileName, "notes.txt");
  EXPECT_EQ(s.ed.console.lastIoResult, 3);
  s.SetText("x");
  s.Win().changed = true;
  Save(s);
  EXPECT_EQ(ErrorMessage(s.ed, Error::Io), "Path not found");
  EXPECT_TRUE(s.Win().changed);
  std::filesystem::current_path(s.dir);
}

}  // namespace
}  // namespace qz::test
