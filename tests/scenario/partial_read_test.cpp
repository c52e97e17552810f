// A file too large for the text: no save under its own name replaces it
// without a question, the auto-save leaves it alone, and a save under
// another name or the emergency save work as for any window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/emergency_save.h"
#include "files/save.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

constexpr const char* kQuestion = "File was only partially read. Overwrite? (Y/N)";

// Two thousand lines of 52 bytes make 104,000 bytes, of which 65,533 fit.
std::string BigFile() {
  std::string bytes;
  for (int i = 1; i <= 2000; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "line %04d of a file too large to be read whole...\r\n", i);
    bytes += line;
  }
  return bytes;
}

// The big file loaded, "File too large" answered, its first byte deleted
// and then `keys` pressed.
void LoadAndEdit(Scenario& s, const std::vector<std::string>& keys = {}) {
  s.WriteFile("big.txt", BigFile());
  s.Start();
  s.Keys({"F3", "big.txt", "Enter", "Esc", "Del"});
  s.Run();
  s.Keys(keys);
  s.Run();
}

// What a save of that text writes: 65,532 bytes and the ^Z.
std::string ShorterText() {
  return BigFile().substr(1, kTextBufferSize - 2) + "\x1A";
}

// Compares file contents without printing 100 KB when they differ.
::testing::AssertionResult Holds(const std::string& got, const std::string& want) {
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << got.size() << " bytes, not the " << want.size() << " expected";
}

struct AnswerCase {
  const char* label;
  const char* answer;
  bool written;
};

class PartialReadAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(PartialReadAnswerTest, F2AsksBeforeItReplacesTheFile) {
  {
    Scenario s;
    LoadAndEdit(s, {"F2"});
    EXPECT_EQ(s.RowTrimmed(25), kQuestion);
  }
  Scenario s;
  LoadAndEdit(s, {"F2", GetParam().answer});
  ASSERT_EQ(s.Win().textEnd, kTextBufferSize - 1);
  if (GetParam().written) {
    EXPECT_TRUE(Holds(s.ReadFile("big.txt"), ShorterText()));
    EXPECT_FALSE(s.Win().changed);
    // The file now holds the whole text: the next save asks nothing.
    s.Keys({"Del", "F2"});
    s.Run();
    EXPECT_TRUE(Holds(s.ReadFile("big.txt"), ShorterText().substr(1)));
  } else {
    EXPECT_TRUE(Holds(s.ReadFile("big.txt"), BigFile()));
    EXPECT_TRUE(s.Win().changed);
    EXPECT_TRUE(s.RowTrimmed(25).starts_with("A  L 1")) << s.RowTrimmed(25);
    // The save says it was given up.
    s.Keys({GetParam().answer});
    EXPECT_EQ(SaveWindow(s.ed, 1), Outcome::kCancelled);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, PartialReadAnswerTest,
                         ::testing::Values(AnswerCase{"no", "n", false},
                                           AnswerCase{"esc", "Esc", false},
                                           AnswerCase{"yes", "y", true}),
                         [](const auto& info) { return info.param.label; });

TEST(PartialReadTest, TheExitAsksToo) {
  for (bool saveOnExit : {false, true}) {
    std::vector<std::string> exit = {"Alt+X"};
    if (!saveOnExit) exit.push_back("y");  // to "File in A has been changed. Save?"
    {
      Scenario s;
      LoadAndEdit(s);
      s.ed.config.settings.saveOnExit = saveOnExit;
      s.Keys(exit);
      s.Run();
      EXPECT_EQ(s.RowTrimmed(25), kQuestion) << saveOnExit;
    }
    // No keeps the file and the editor.
    Scenario s;
    exit.push_back("n");
    LoadAndEdit(s);
    s.ed.config.settings.saveOnExit = saveOnExit;
    s.Keys(exit);
    EXPECT_FALSE(s.Run());
    EXPECT_TRUE(Holds(s.ReadFile("big.txt"), BigFile()));
    EXPECT_TRUE(s.Win().changed);
    EXPECT_TRUE(s.RowTrimmed(25).starts_with("A  L 1")) << s.RowTrimmed(25);
  }
}

TEST(PartialReadTest, TheAutoSaveNeverWritesIt) {
  Scenario s;
  LoadAndEdit(s);
  s.ed.config.settings.autoSaveMinutes = 1;
  // Beside it, a window the auto-save does write.
  Window(s.ed, 2).fileName = s.Path("other.txt");
  Window(s.ed, 2).changed = true;
  for (int i = 0; i < 3; ++i) {
    s.platform.advanceSeconds(61);
    s.Keys({"Alt+Z"});
    s.Run();
  }
  EXPECT_TRUE(Holds(s.ReadFile("other.txt"), "\x1A"));
  EXPECT_TRUE(Holds(s.ReadFile("big.txt"), BigFile()));
  EXPECT_TRUE(s.Win().changed);
  EXPECT_EQ(s.platform.tones().size(), 1u) << "only the error of the load";
}

TEST(PartialReadTest, ASaveUnderAnotherNameAsksNothingAndEndsTheQuestions) {
  Scenario s;
  LoadAndEdit(s);
  s.Keys({"Shift+F2", "copy.txt", "Enter"});
  s.Run();
  std::string text = ShorterText();
  EXPECT_TRUE(Holds(s.ReadFile("copy.txt"), text));
  EXPECT_TRUE(Holds(s.ReadFile("big.txt"), BigFile()));
  EXPECT_FALSE(s.Win().changed);
  s.Keys({"Del", "F2"});
  s.Run();
  EXPECT_TRUE(Holds(s.ReadFile("copy.txt"), text.substr(1)));
}

// Every other name of the same file reaches the same bytes: the question
// is asked for a link, a hard link and a path through a linked directory.
TEST(PartialReadTest, AnotherNameOfTheSameFileAsksToo) {
  for (const char* name : {"link.txt", "hard.txt", "dirlink/big.txt"}) {
    Scenario s;
    s.WriteFile("big.txt", BigFile());
    ASSERT_EQ(::symlink("big.txt", s.Path("link.txt").c_str()), 0);
    ASSERT_EQ(::link(s.Path("big.txt").c_str(), s.Path("hard.txt").c_str()), 0);
    ASSERT_EQ(::symlink(".", s.Path("dirlink").c_str()), 0);
    LoadAndEdit(s, {"Shift+F2", name, "Enter"});
    EXPECT_EQ(s.RowTrimmed(25), kQuestion) << name;
    s.Keys({"n"});
    s.Run();
    EXPECT_TRUE(Holds(s.ReadFile("big.txt"), BigFile())) << name;
  }
}

// A Unix text that fits on disk but not with its CR LF line ends in
// memory is read only in part too: F2 asks before it would cut the file.
TEST(PartialReadTest, AUnixTextCutByItsLineEndsIsNeverTruncatedUnasked) {
  Scenario s;
  std::string unix;
  while (unix.size() < 60000) unix += "ab\n";
  s.WriteFile("unix.txt", unix);
  s.Start();
  s.Keys({"F3", "unix.txt", "Enter", "Esc", "Del", "F2"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), kQuestion);
  s.Keys({"n"});
  s.Run();
  EXPECT_TRUE(Holds(s.ReadFile("unix.txt"), unix));
  EXPECT_TRUE(s.Win().changed);
}

TEST(PartialReadTest, TheEmergencySaveWritesItBesideTheFile) {
  Scenario s;
  s.platform.setEnvironment("TMPDIR", s.dir);
  ArmEmergencySave(s.ed);
  LoadAndEdit(s);
  s.platform.hangUpWhenIdle();
  EXPECT_THROW(s.Run(), TerminalGone);
  EXPECT_TRUE(Holds(s.ReadFile("big.txt.save"), ShorterText()));
  EXPECT_TRUE(Holds(s.ReadFile("big.txt"), BigFile()));
}

}  // namespace
}  // namespace qz::test
