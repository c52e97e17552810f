// What a name stands for on a Linux disk: a file the user may only read, a
// directory, a pipe, a file another program changed since it was loaded,
// and a bare "~".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/scenario.h"

namespace qz::test {
namespace {

constexpr const char* kChangedQuestion = "File changed on disk. Overwrite? (Y/N)";

// A file nobody may write: the open for reading that loads it works for
// root too, and the save refuses it for root too.
TEST(ReadOnlyFileTest, LoadsWithAWordAndItsSaveFailsKeepingTheText) {
  for (bool fromCommandLine : {true, false}) {
    Scenario s;
    s.WriteFile("ro.txt", "read me\r\n\x1A");
    ASSERT_EQ(::chmod(s.Path("ro.txt").c_str(), 0444), 0);
    if (fromCommandLine) {
      s.Start("ro.txt");
    } else {
      s.Start();
      s.Keys({"F3", "ro.txt", "Enter"});
    }
    s.Run();
    EXPECT_EQ(s.Text(), "read me\r\n");
    EXPECT_EQ(s.RowTrimmed(1), "read me");
    EXPECT_EQ(s.RowTrimmed(25), "File is read-only");
    EXPECT_TRUE(s.platform.tones().empty());
    EXPECT_FALSE(s.Win().changed);
    // Told once: the next key brings the status line back.
    s.Keys({"x"});
    s.Run();
    EXPECT_TRUE(s.RowTrimmed(25).starts_with("A  L 1")) << s.RowTrimmed(25);
    s.Keys({"F2", "Esc"});
    s.Run();
    EXPECT_EQ(s.ed.console.lastIoResult, 5);  // "File acces denied"
    EXPECT_EQ(s.ReadFile("ro.txt"), "read me\r\n\x1A");
    EXPECT_EQ(s.Text(), "xread me\r\n");
    EXPECT_TRUE(s.Win().changed);
    EXPECT_NE(s.RowTrimmed(25).find('*'), std::string::npos) << s.RowTrimmed(25);
  }
}

TEST(ReadOnlyFileTest, AWritableFileLoadsWithoutAWord) {
  Scenario s;
  s.WriteFile("rw.txt", "free");
  s.Start("rw.txt");
  s.Run();
  EXPECT_TRUE(s.RowTrimmed(25).starts_with("A  L 1")) << s.RowTrimmed(25);
}

struct NotATextCase {
  const char* label;
  const char* name;
  const char* says;
};

class NotATextTest : public ::testing::TestWithParam<NotATextCase> {};

// A directory and a pipe that no program writes: opened as a text, the
// pipe would keep the load waiting for ever.
void MakeNotTexts(Scenario& s) {
  ASSERT_EQ(::mkdir(s.Path("dir").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(s.Path("pipe").c_str(), 0644), 0);
}

TEST_P(NotATextTest, ALoadSaysWhatItIsAndLeavesAnEmptyUnnamedWindow) {
  for (bool fromCommandLine : {true, false}) {
    Scenario s;
    MakeNotTexts(s);
    std::string says = s.Path(GetParam().name) + GetParam().says + " (press Esc)";
    if (fromCommandLine) {
      // Start-up throws away the keys typed before it, so the report waits.
      EXPECT_THROW(s.Start(GetParam().name), OutOfKeys);
      EXPECT_EQ(s.RowTrimmed(25), says);
      continue;
    }
    s.Start();
    s.SetText("old");
    s.Keys({"F3", GetParam().name, "Enter"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), says);
    s.Keys({"F3", GetParam().name, "Enter", "Esc"});
    s.Run();
    EXPECT_EQ(s.Text(), "");
    EXPECT_EQ(s.Win().fileName, "");
    EXPECT_FALSE(s.Win().changed);
  }
}

TEST_P(NotATextTest, AnInsertSaysSoAndChangesNothing) {
  Scenario s;
  MakeNotTexts(s);
  s.Start();
  s.SetText("kept");
  s.Keys({"Shift+F3", GetParam().name, "Enter"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), std::string(GetParam().name) + GetParam().says + " (press Esc)");
  s.Keys({"Shift+F3", GetParam().name, "Enter", "Esc"});
  s.Run();
  EXPECT_EQ(s.Text(), "kept");
  EXPECT_FALSE(s.Win().changed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotATextTest,
                         ::testing::Values(NotATextCase{"directory", "dir", " is a directory"},
                                           NotATextCase{"pipe", "pipe", " is not a regular file"}),
                         [](const auto& info) { return info.param.label; });

TEST(NotATextTest, ALongNameKeepsItsEndInTheMessage) {
  Scenario s;
  std::string name(70, 'd');
  ASSERT_EQ(::mkdir(s.Path(name).c_str(), 0755), 0);
  s.Start();
  s.Keys({"F3", name, "Enter"});
  s.Run();
  std::string row = s.RowTrimmed(25);
  EXPECT_EQ(row.size(), 80u) << row;
  EXPECT_TRUE(row.starts_with("...ddd")) << row;
  EXPECT_TRUE(row.ends_with("ddd is a directory (press Esc)")) << row;
}

// The file a.txt loaded, then changed by "another program" with `change`,
// then the text edited, F2 pressed and `answer` given.
template <typename Change>
void ChangeThenSave(Scenario& s, Change change, const std::string& answer = "") {
  s.WriteFile("a.txt", "first\x1A");
  s.Start("a.txt");
  s.Run();
  change(s);
  s.Keys({"End", "!", "F2"});
  if (!answer.empty()) s.Keys({answer});
  s.Run();
}

struct ChangeCase {
  const char* label;
  void (*change)(Scenario&);
};

class ChangedOnDiskTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedOnDiskTest, ASaveAsksBeforeItOverwrites) {
  {
    Scenario s;
    ChangeThenSave(s, GetParam().change);
    EXPECT_EQ(s.RowTrimmed(25), kChangedQuestion);
  }
  {
    Scenario s;
    std::string theirs;
    ChangeThenSave(
        s,
        [&](Scenario& t) {
          GetParam().change(t);
          theirs = t.ReadFile("a.txt");
        },
        "n");
    EXPECT_EQ(s.ReadFile("a.txt"), theirs);
    EXPECT_EQ(s.Text(), "first!");
    EXPECT_TRUE(s.Win().changed);
    // Asked again at the next save: nothing changed that.
    s.Keys({"F2"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), kChangedQuestion);
  }
  Scenario s;
  ChangeThenSave(s, GetParam().change, "y");
  EXPECT_EQ(s.ReadFile("a.txt"), "first!\x1A");
  EXPECT_FALSE(s.Win().changed);
  // After our own save there is nothing to ask.
  s.Keys({"?", "F2"});
  s.Run();
  EXPECT_EQ(s.ReadFile("a.txt"), "first!?\x1A");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedOnDiskTest,
    ::testing::Values(ChangeCase{"rewritten", [](Scenario& s) { s.WriteFile("a.txt", "theirs"); }},
                      // Same size, only the time differs.
                      ChangeCase{"touched",
                                 [](Scenario& s) {
                                   struct timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
                                   ASSERT_EQ(
                                       ::utimensat(AT_FDCWD, s.Path("a.txt").c_str(), times, 0), 0);
                                 }},
                      // Another file put in its place, as many editors save.
                      ChangeCase{
                          "replaced",
                          [](Scenario& s) {
                            s.WriteFile("new", "first\x1A");
                            struct stat st;
                            ASSERT_EQ(::stat(s.Path("a.txt").c_str(), &st), 0);
                            struct timespec times[2] = {st.st_atim, st.st_mtim};
                            ASSERT_EQ(::utimensat(AT_FDCWD, s.Path("new").c_str(), times, 0), 0);
                            ASSERT_EQ(::rename(s.Path("new").c_str(), s.Path("a.txt").c_str()), 0);
                          }}),
    [](const auto& info) { return info.param.label; });

TEST(ChangedOnDiskTest, NothingIsAskedForAnUnchangedOrDeletedFileOrAnotherName) {
  Scenario s;
  ChangeThenSave(s, [](Scenario&) {});
  EXPECT_EQ(s.ReadFile("a.txt"), "first!\x1A");
  // Deleted meanwhile: there is nothing to lose, so it is written again.
  ASSERT_EQ(::unlink(s.Path("a.txt").c_str()), 0);
  s.Keys({"1", "F2"});
  s.Run();
  EXPECT_EQ(s.ReadFile("a.txt"), "first!1\x1A");
  // A save under another name replaces that file as ever.
  s.WriteFile("b.txt", "other");
  s.WriteFile("a.txt", "theirs");
  s.Keys({"Shift+F2", "b.txt", "Enter"});
  s.Run();
  EXPECT_EQ(s.ReadFile("b.txt"), "first!1\x1A");
  EXPECT_EQ(s.ReadFile("a.txt"), "theirs");
}

TEST(ChangedOnDiskTest, AnotherNameOfTheSameFileAsksToo) {
  for (const char* name : {"link.txt", "hard.txt", "dirlink/a.txt"}) {
    Scenario s;
    s.WriteFile("a.txt", "first\x1A");
    ASSERT_EQ(::symlink("a.txt", s.Path("link.txt").c_str()), 0);
    ASSERT_EQ(::link(s.Path("a.txt").c_str(), s.Path("hard.txt").c_str()), 0);
    ASSERT_EQ(::symlink(".", s.Path("dirlink").c_str()), 0);
    s.Start("a.txt");
    s.Run();
    s.WriteFile("a.txt", "theirs");
    s.Keys({"End", "!", "Shift+F2", name, "Enter"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), kChangedQuestion) << name;
    s.Keys({"n"});
    s.Run();
    EXPECT_EQ(s.ReadFile("a.txt"), "theirs") << name;
  }
}

TEST(ChangedOnDiskTest, TheAutoSaveLeavesItAlone) {
  Scenario s;
  s.WriteFile("a.txt", "first");
  s.Start("a.txt");
  s.ed.config.settings.autoSaveMinutes = 1;
  s.Keys({"x"});
  s.Run();
  s.WriteFile("a.txt", "theirs");
  s.platform.advanceSeconds(61);
  s.Keys({"Alt+Z"});
  s.Run();
  EXPECT_EQ(s.ReadFile("a.txt"), "theirs");
  EXPECT_TRUE(s.Win().changed);
  EXPECT_TRUE(s.RowTrimmed(25).ends_with("Version 1.0, 10 Nov 1997.")) << s.RowTrimmed(25);
}

TEST(ChangedOnDiskTest, LoadingItAgainWithF3SaysSo) {
  Scenario s;
  s.WriteFile("a.txt", "first");
  s.Start("a.txt");
  s.WriteFile("a.txt", "theirs");
  s.Keys({"F3", "Enter"});
  s.Run();
  EXPECT_EQ(s.Text(), "theirs");
  EXPECT_EQ(s.RowTrimmed(25), "File had changed on disk. Loaded again");
  // Unchanged since, it loads without a word.
  s.Keys({"F3", "Enter"});
  s.Run();
  EXPECT_TRUE(s.RowTrimmed(25).starts_with("A  L 1")) << s.RowTrimmed(25);
  // Read-only as well as changed: both are said.
  s.WriteFile("a.txt", "theirs again");
  ASSERT_EQ(::chmod(s.Path("a.txt").c_str(), 0444), 0);
  s.Keys({"F3", "Enter"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "File had changed on disk. Loaded again. File is read-only");
}

TEST(HomeNameTest, OnlyALeadingTildeSlashIsTheHomeDirectory) {
  Scenario s;
  ASSERT_EQ(::mkdir(s.Path("home").c_str(), 0755), 0);
  s.platform.setEnvironment("HOME", s.Path("home"));
  s.WriteFile("~", "tilde");
  s.WriteFile("home/x", "home x");
  s.Start();
  s.Keys({"F3", "~", "Enter"});
  s.Run();
  EXPECT_EQ(s.Win().fileName, s.Path("~"));
  EXPECT_EQ(s.Text(), "tilde");
  s.Keys({"F3", "~/x", "Enter"});
  s.Run();
  EXPECT_EQ(s.Win().fileName, s.Path("home/x"));
  EXPECT_EQ(s.Text(), "home x");
  // Inserted with Shift+F3 too, from a directory below the home.
  ASSERT_EQ(::mkdir(s.Path("home/sub").c_str(), 0755), 0);
  s.WriteFile("home/sub/h.txt", "sub h ");
  s.Keys({"Shift+F3", "~/sub/h.txt", "Enter"});
  s.Run();
  EXPECT_EQ(s.ed.console.lastIoResult, 0);
  EXPECT_EQ(s.Text(), "sub h home x");
}

}  // namespace
}  // namespace qz::test
