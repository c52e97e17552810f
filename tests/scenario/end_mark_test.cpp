// A ^Z inside a file: the text ends there as always, but what follows is
// never lost by a save that does not ask.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace qz::test {
namespace {

const std::string kLog = "top\n\x1a\nhidden 1\nhidden 2\n";
constexpr const char* kQuestion = "File was only partially read. Overwrite? (Y/N)";

// a.log loaded and a letter typed at its start.
void LoadAndType(Scenario& s) {
  s.WriteFile("a.log", kLog);
  s.Start("a.log");
  EXPECT_EQ(s.RowTrimmed(25), "File holds a ^Z at byte 5: only the text before it was read");
  EXPECT_EQ(s.Text(), "top\n");
  EXPECT_TRUE(s.platform.tones().empty());
  s.Keys({"x"});
  s.Run();
}

TEST(EndMarkTest, F2AndTheExitSaveAskAndNoLeavesTheFile) {
  for (const char* key : {"F2", "Alt+X"}) {
    Scenario s;
    LoadAndType(s);
    s.Keys({key});
    // The exit first asks whether to save at all.
    if (std::string(key) == "Alt+X") s.Keys({"Y"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), kQuestion) << key;
    s.Keys({"N"});
    s.Run();
    EXPECT_EQ(s.ReadFile("a.log"), kLog) << key;
    EXPECT_TRUE(s.Win().changed) << key;
  }
}

TEST(EndMarkTest, YesWritesTheShorterText) {
  Scenario s;
  LoadAndType(s);
  s.Keys({"F2", "Y"});
  s.Run();
  EXPECT_EQ(s.ReadFile("a.log"), "xtop\n\x1a");
  // From then on the file is the text: no more questions.
  s.Keys({"y", "F2"});
  s.Run();
  EXPECT_EQ(s.ReadFile("a.log"), "xytop\n\x1a");
}

TEST(EndMarkTest, SaveOnExitAndTheAutoSaveNeverWriteIt) {
  Scenario s;
  LoadAndType(s);
  s.ed.config.settings.autoSaveMinutes = 1;
  for (int i = 0; i < 3; ++i) {
    s.platform.advanceSeconds(61);
    s.Keys({"Alt+Z"});
    s.Run();
  }
  EXPECT_EQ(s.ReadFile("a.log"), kLog);
  s.ed.config.settings.saveOnExit = true;
  s.Keys({"Alt+X"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), kQuestion);
  s.Keys({"N"});
  s.Run();
  EXPECT_EQ(s.ReadFile("a.log"), kLog);
}

TEST(EndMarkTest, AFileThatEndsInItsCtrlZOrARunOfThemLoadsAsBefore) {
  for (const char* bytes : {"a\r\nb\r\n\x1a", "a\r\nb\r\n\x1a\x1a\x1a"}) {
    Scenario s;
    s.WriteFile("A.TXT", bytes);
    s.Start("A.TXT");
    EXPECT_FALSE(s.Win().partlyRead);
    EXPECT_EQ(s.Text(), "a\r\nb\r\n");
    s.Keys({"x", "F2"});
    s.Run();
    EXPECT_EQ(s.ReadFile("A.TXT"), "xa\r\nb\r\n\x1a");
  }
}

}  // namespace
}  // namespace qz::test
