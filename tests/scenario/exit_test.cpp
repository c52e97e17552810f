// The exit command: a question for each changed window in order, saving on
// exit without questions, and every way the exit is cancelled.
#include <gtest/gtest.h>

#include <cerrno>

#include "support/scenario.h"

namespace qz::test {
namespace {

// Windows 1 and 3 changed, with names in the scenario's directory; window
// 2 unchanged.
void TwoChanged(Scenario& s) {
  // Start comes first because the helper relies on the three windows it opens. The return type
  // must stay void, since ASSERT_EQ returns from the function when it fails.
  s.Start();
  ASSERT_EQ(s.ed.win.windowCount, 3);
  for (int i : {1, 3}) {
    EditWindow& w = Window(s.ed, i);
    // Window 1 gets a.txt and window 3 gets c.txt, as 'a' + 3 - 1 is 'c'.
    w.fileName = s.Path(std::string(1, static_cast<char>('a' + i - 1)) + ".txt");
    // The mark is set by hand and the text stays empty, so a save writes the ^Z end mark and
    // nothing else.
    w.changed = true;
  }
  Window(s.ed, 2).fileName = s.Path("b.txt");
}

TEST(ExitTest, AsksForEachChangedWindowInOrder) {
  {
    Scenario s;
    TwoChanged(s);
    // The keys run out while the first question waits, so Run returns false and row 25 still shows
    // that question.
    s.Keys({"Alt+X"});
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(s.RowTrimmed(25), "File in A has been changed. Save? (Y/N)");
  }
  Scenario s;
  TwoChanged(s);
  s.Keys({"Alt+X", "y"});
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.RowTrimmed(25), "File in C has been changed. Save? (Y/N)");
  EXPECT_EQ(s.ReadFile("a.txt"), "\x1A");
}

struct AnswerCase {
  const char* label;
  const char* first;
  const char* second;
  bool exits;
  // Whether a.txt and c.txt exist afterwards; a saved window must also have lost its changed mark.
  bool savedA, savedC;
};

class ExitAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ExitAnswerTest, SavesWhatIsAnsweredYesAndEscStaysInTheEditor) {
  Scenario s;
  TwoChanged(s);
  s.Keys({"Alt+X", GetParam().first, GetParam().second});
  EXPECT_EQ(s.Run(), GetParam().exits);
  EXPECT_EQ(s.Exists("a.txt"), GetParam().savedA);
  EXPECT_EQ(s.Exists("c.txt"), GetParam().savedC);
  // A save made before the exit is cancelled still counts: in yes_esc window 1 is saved and
  // unchanged, although Run returns false.
  EXPECT_EQ(Window(s.ed, 1).changed, !GetParam().savedA);
  EXPECT_EQ(Window(s.ed, 3).changed, !GetParam().savedC);
  EXPECT_FALSE(s.Exists("b.txt"));  // an unchanged window is passed over
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitAnswerTest,
                         ::testing::Values(AnswerCase{"yes_yes", "y", "Y", true, true, true},
                                           AnswerCase{"no_no", "n", "N", true, false, false},
                                           AnswerCase{"yes_esc", "y", "Esc", false, true, false},
                                           AnswerCase{"no_esc", "n", "Esc", false, false, false}),
                         [](const auto& info) { return info.param.label; });

TEST(ExitTest, EscAtTheFirstQuestionAsksNoMore) {
  Scenario s;
  TwoChanged(s);
  // Alt+Z is there to show who receives the key after Esc, as its version line can only appear
  // once the questions are over.
  s.Keys({"Alt+X", "Esc", "Alt+Z"});
  EXPECT_FALSE(s.Run());
  // The key after Esc reached the editor, not a second question.
  EXPECT_TRUE(s.RowTrimmed(25).ends_with("Version 1.0, 10 Nov 1997.")) << s.RowTrimmed(25);
  EXPECT_TRUE(Window(s.ed, 1).changed);
}

TEST(ExitTest, SaveOnExitSavesEveryChangedWindowWithoutAsking) {
  Scenario s;
  TwoChanged(s);
  s.ed.config.settings.saveOnExit = true;
  s.Keys({"Alt+X"});
  EXPECT_TRUE(s.Run());
  EXPECT_EQ(s.ReadFile("a.txt"), "\x1A");
  EXPECT_EQ(s.ReadFile("c.txt"), "\x1A");
}

TEST(ExitTest, SaveOnExitWithAnUnnamedWindowAsksForTheName) {
  // The window keeps no file name, and the queue stops at Alt+X so that each block below can add
  // its own answer to the name prompt.
  auto setUp = [](Scenario& s) {
    s.Start();
    s.SetText("unnamed");
    s.Win().changed = true;
    s.ed.config.settings.saveOnExit = true;
    s.Keys({"Alt+X"});
  };
  {
    Scenario s;
    setUp(s);
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(s.RowTrimmed(25), "Saving file. Filename:");
  }
  {
    // An empty answer cancels the exit.
    Scenario s;
    setUp(s);
    s.Keys({"Enter"});
    EXPECT_FALSE(s.Run());
    EXPECT_TRUE(s.Win().changed);
  }
  Scenario s;
  setUp(s);
  s.Keys({"kept.txt", "Enter"});
  EXPECT_TRUE(s.Run());
  EXPECT_EQ(s.ReadFile("kept.txt"), "unnamed\x1A");
}

TEST(ExitTest, AFailingSaveCancelsTheExitAndLaterWindowsAreNotVisited) {
  for (bool saveOnExit : {false, true}) {
    Scenario s;
    TwoChanged(s);
    // No directory nodir is made, so the save of window 1 must fail.
    Window(s.ed, 1).fileName = s.Path("nodir/a.txt");
    s.ed.config.settings.saveOnExit = saveOnExit;
    // With saveOnExit there is no question to answer, so the y is left out; Esc answers the error
    // in both runs.
    if (saveOnExit)
      s.Keys({"Alt+X", "Esc"});
    else
      s.Keys({"Alt+X", "y", "Esc"});
    EXPECT_FALSE(s.Run()) << saveOnExit;
    EXPECT_EQ(s.ed.console.lastIoResult, 3);
    EXPECT_TRUE(Window(s.ed, 1).changed);
    // Window 3 was changed too, so its mark and the absent c.txt show that the exit stopped at
    // window 1.
    EXPECT_TRUE(Window(s.ed, 3).changed);
    EXPECT_FALSE(s.Exists("c.txt"));
  }
}

TEST(ExitTest, AWildcardNameAtThePromptCancelsTheExit) {
  Scenario s;
  s.Start();
  s.Win().changed = true;
  // The y leads to the name prompt because the window has no name, and the last Esc is for what
  // follows the refused wildcard.
  s.Keys({"Alt+X", "y", "*.TXT", "Enter", "Esc"});
  EXPECT_FALSE(s.Run());
  EXPECT_TRUE(s.Win().changed);
  // The typed name stays with the window even though nothing was saved under it.
  EXPECT_EQ(s.Win().fileName, "*.TXT");
}

}  // namespace
}  // namespace qz::test
