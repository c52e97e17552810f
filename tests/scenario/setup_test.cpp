// The setup menu: colour schemes and cursor types, every yes/no and number
// entry with its prompt and range, Esc anywhere, and saving QZ.CFG.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/keyboard.h"
#include "core/dispatch.h"
#include "files/settings.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Gives the whole configuration as one string of bytes, so a test can show with a single
// comparison that no setting has changed.
std::string Encoded(const Editor& ed) {
  auto b = EncodeConfig(ed.config);
  return std::string(b.begin(), b.end());
}

class SetupTest : public ::testing::Test {
 protected:
  void SetUp() override { s.Start(); }
  // Shift+F1 and then each item: a key name or typed text.
  void Menu(std::initializer_list<std::string> items) {
    s.Keys({"Shift+F1"});
    // The items go in one at a time, and no Esc is added: if the last item does not finish the
    // menu, Run stops inside it and the test sees the line that is waiting.
    for (const auto& item : items) s.Keys({item});
    s.Run();
  }
  Scenario s;
};

TEST(SetupSchemeTest, ColorsStepsThroughTheSchemesTheDisplayHas) {
  struct Case {
    bool mono;
    uint8_t from, to;
  };
  // On a colour display the schemes run from 1 to 8 and 8 goes back to 1; on a monochrome one just
  // 1 and 2 take turns.
  const Case cases[] = {{false, 3, 4}, {false, 8, 1}, {false, 1, 2}, {true, 1, 2}, {true, 2, 1}};
  for (const Case& c : cases) {
    Scenario s;
    // Set before Start, so that the editor already starts on the kind of display the case asks
    // for.
    s.platform.setMonochrome(c.mono);
    s.Start();
    s.ed.config.settings.colourScheme = c.from;
    s.Keys({"Shift+F1", "D", "C"});
    s.Run();
    EXPECT_EQ(s.ed.config.settings.colourScheme, c.to) << c.mono << " " << int(c.from);
    // The new scheme has to be in use at once, not merely stored: the current text attribute is
    // the scheme's first entry.
    EXPECT_EQ(s.ed.console.textAttr, ColourSchemeNumber(c.to)[0]);
  }
}

TEST(SetupSchemeTest, AMonochromeStartFromSchemeFiveTogglesOneAndTwo) {
  Scenario s;
  ConfigRecord r;
  r.settings.colourScheme = 5;
  auto b = EncodeConfig(r);
  // The file has to be there before Start reads it. Scheme 5 does not exist on a monochrome
  // display, so the start turns it into 1.
  s.WriteFile("QZ.CFG", std::string(b.begin(), b.end()));
  s.platform.setMonochrome(true);
  s.Start();
  EXPECT_EQ(s.ed.config.settings.colourScheme, 1);
  s.Keys({"Shift+F1", "d", "c"});
  s.Run();
  EXPECT_EQ(s.ed.config.settings.colourScheme, 2);
  s.Keys({"Shift+F1", "d", "c"});
  s.Run();
  EXPECT_EQ(s.ed.config.settings.colourScheme, 1);
}

TEST_F(SetupTest, CursorTypeStepsOneToFourAndTakesEffectWhenTheMenuEnds) {
  // Each pair is the type before and after: 4 goes back to 1, and 0 also leads to 1.
  const uint8_t cases[][2] = {{1, 2}, {3, 4}, {4, 1}, {0, 1}};
  for (const auto& c : cases) {
    s.ed.config.settings.cursorType = c[0];
    Menu({"D", "T"});
    EXPECT_EQ(s.ed.config.settings.cursorType, c[1]) << int(c[0]);
    // Reads the cursor of the screen, not the setting. The menu hides the cursor while it waits,
    // so its end has to bring it back with the new type.
    EXPECT_EQ(ReadCursorType(s.ed), c[1]) << int(c[0]);
  }
}

// Each yes/no entry flips its own flag and no other setting; opened again,
// it shows its question with the new value.
TEST(SetupFlagTest, EachQuestionFlipsItsFlag) {
  struct Case {
    const char* menu;
    const char* item;
    const char* prompt;
    // A pointer to member lets one loop read and restore a different flag for each row of the
    // table.
    bool Settings::*flag;
  };
  const Case cases[] = {
      {"D", "D", "Display spaces as small dots?", &Settings::showDots},
      {"E", "K", "Keyclick on?", &Settings::keyClick},
      {"E", "B", "Sound bell on errors and warnings?", &Settings::bell},
      {"E", "A", "Auto indent on?", &Settings::autoIndent},
      {"E", "I", "Insert mode on?", &Settings::insertMode},
      {"F", "E", "Save changed files on exiting QZ?", &Settings::saveOnExit},
      {"F", "B", "Make .BAK file when saving?", &Settings::makeBackup},
      {"P", "N", "Print page numbers?", &Settings::pageNumbers},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.Start();
    const ConfigRecord before = s.ed.config;
    // The space turns the answer round and Enter takes it. The second visit has no Enter, so Run
    // stops at the question and row 25 shows the stored value.
    s.Keys({"Shift+F1", c.menu, c.item, " ", "Enter", "Shift+F1", c.menu, c.item});
    s.Run();
    ConfigRecord after = s.ed.config;
    const bool now = !(before.settings.*c.flag);
    EXPECT_EQ(after.settings.*c.flag, now) << c.prompt;
    EXPECT_EQ(s.RowTrimmed(25), std::string(c.prompt) + (now ? " Yes" : " No"));
    // With the tested flag put back, the records must be equal byte for byte, which shows that the
    // entry touched no other setting.
    after.settings.*c.flag = before.settings.*c.flag;
    EXPECT_EQ(EncodeConfig(after), EncodeConfig(before)) << c.prompt;
  }
}

TEST(SetupNumberTest, EachNumberKeepsItsRange) {
  struct Case {
    const char* menu;
    const char* item;
    const char* prompt;
    uint16_t Settings::*field;
    uint16_t maximum;
  };
  const Case cases[] = {
      {"E", "W", "Line length for word wrap (0 = off): ", &Settings::wrapLength, 255},
      {"E", "T", "Tab spacing (0 = align): ", &Settings::tabSpacing, 255},
      {"F", "I", "Interval for auto-save in minutes (0 = off): ", &Settings::autoSaveMinutes, 1000},
      {"P", "P", "Lines per page for paged prints (0 = off): ", &Settings::pageLength, 1000},
      {"P", "L", "Left margin: ", &Settings::leftMargin, 240},
      {"P", "T", "Top margin: ", &Settings::topMargin, 1000},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.Start();
    const std::string max = std::to_string(c.maximum);
    // One over the maximum is refused and the field opens again; typing
    // replaces the refused entry; opened again, the field offers the value.
    s.Keys({"Shift+F1", c.menu, c.item, std::to_string(c.maximum + 1), "Enter", max, "Enter",
            "Shift+F1", c.menu, c.item});
    s.Run();
    EXPECT_EQ(s.ed.config.settings.*c.field, c.maximum) << c.prompt;
    // Exactly one tone: the value above the maximum is refused and the maximum itself is accepted.
    EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kRefuseTone})) << c.prompt;
    EXPECT_EQ(s.RowTrimmed(25), c.prompt + max);
  }
}

TEST_F(SetupTest, WordWrapRefusesThreeHundredAndTakesSeventyTwo) {
  Menu({"E", "W", "300", "Enter", "72", "Enter"});
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kRefuseTone}));
  EXPECT_EQ(s.ed.config.settings.wrapLength, 72);
  // The string counts from 0, so this is columns 57 to 60 of the status line, which shows that
  // word wrap is on as soon as the menu ends.
  EXPECT_EQ(s.Row(25).substr(56, 4), "Wrap");
}

TEST_F(SetupTest, EscAnywhereChangesNothing) {
  const std::vector<std::vector<std::string>> paths = {
      {"Esc"},
      {"D", "Esc"},
      {"E", "Esc"},
      {"F", "Esc"},
      {"P", "Esc"},
      {"S", "Esc"},
      {"E", "K", " ", "Esc"},
      {"D", "D", " ", " ", " ", "Esc"},
      {"E", "W", "99", "Esc"},
      {"P", "L", "Esc"},
  };
  // Set before the record is encoded below, so it is part of the state to be kept. A visible type
  // is needed to tell a restored cursor from one still hidden.
  s.ed.config.settings.cursorType = 2;
  const std::string before = Encoded(s.ed);
  // The paths share one scenario, so a change left behind by one of them also shows up in the
  // checks of the next.
  for (const auto& path : paths) {
    s.Keys({"Shift+F1"});
    for (const auto& item : path) s.Keys({item});
    s.Run();
    EXPECT_EQ(Encoded(s.ed), before) << path.size() << " " << path.back();
    EXPECT_EQ(ReadCursorType(s.ed), 2);
  }
  EXPECT_FALSE(s.Exists("QZ.CFG"));
}

// What each line of the menu shows while it waits. The cursor is hidden,
// and a letter that is no choice of the line beeps.
TEST(SetupLineTest, EachLineWaitsWithItsChoices) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "Display  Environment  File  Printer  Save-setup"},
      {{"x"}, "Display  Environment  File  Printer  Save-setup"},
      {{"D"}, "Colors  cursorType  Dots-for-spaces"},
      {{"e"}, "Keyclick  Bell  Wordwrap  Tabs  Autoindent  Insert"},
      {{"F"}, "Exit-auto-save  Interval-auto-save  Backup-files"},
      {{"P"}, "Page-length  Left-margin  Top-margin  page-Numbers"},
      {{"S"}, "Save current setup? (Y/N)"},
  };
  for (const auto& [path, row] : cases) {
    Scenario s;
    s.Start();
    s.Keys({"Shift+F1"});
    for (const auto& item : path) s.Keys({item});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), row);
    // An empty path stops at the first line of the menu, and the cursor type read there is 0,
    // hidden.
    if (path.empty()) {
      EXPECT_EQ(ReadCursorType(s.ed), 0);
    }
    const bool beeped = !s.platform.tones().empty();
    // The x is refused with a tone and the first line stays up, so its row is the same as for the
    // empty path. The other letters are taken in either case.
    EXPECT_EQ(beeped, !path.empty() && path[0] == "x") << row;
  }
}

TEST_F(SetupTest, SaveWritesTheWholeRecordAndTheMacrosReplayAfterARestart) {
  s.ed.config.settings.insertMode = false;  // as toggled with Ins
  s.ed.config.settings.wrapLength = 66;
  // Alt+D and 2 start recording macro 2, Alt+Z is what it holds, and the second Alt+D ends the
  // recording.
  s.Keys({"Alt+D", "2", "Enter", "Alt+Z", "Alt+D"});
  s.Run();
  Menu({"S", "y"});
  EXPECT_EQ(s.RowTrimmed(25), "Setup saved as QZ.CFG in current directory");
  const std::string file = s.ReadFile("QZ.CFG");
  // An assertion, because the test reads a byte inside the file further down and must not go on
  // with a shorter one.
  ASSERT_EQ(file.size(), kConfigRecordBytes);
  EXPECT_EQ(file, Encoded(s.ed));
  EXPECT_EQ(file[17], 0);

  Scenario again;
  // The second scenario stands for a restart in a directory with the saved file, so the file is
  // written before Start.
  again.WriteFile("QZ.CFG", file);
  again.Start();
  EXPECT_EQ(again.ed.config.settings.wrapLength, 66);
  // One past Alt+1 is Alt+2, the key that plays macro 2. GetKey then delivers the recorded Alt+Z
  // with no key queued, and the depth back at 0 shows that the macro has run out.
  KeyCode play = key::kAlt1 + 1;
  DispatchKey(again.ed, play);
  EXPECT_EQ(GetKey(again.ed), key::kAltZ);
  EXPECT_EQ(again.ed.macro.macroDepth, 0);
}

TEST_F(SetupTest, AnsweringNoWritesNothing) {
  Menu({"S", "n"});
  EXPECT_FALSE(s.Exists("QZ.CFG"));
}

// When the save cannot be made, the failure is reported, no confirmation
// shows, the old QZ.CFG is left as it was and no temporary file stays.
TEST(SetupSaveTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
  for (int error : {EACCES, ENOSPC, EIO, EROFS}) {
    Scenario s;
    s.Start();
    s.WriteFile("QZ.CFG", "old");
    // Set after Start and after the old file is written, so that the failures hit the save and not
    // the preparation.
    s.platform.failFileOpsFrom(0, error, true);
    s.Keys({"Shift+F1", "S", "Y", "Esc"});
    s.Run();
    EXPECT_NE(s.ed.console.lastIoResult, 0) << error;
    EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kErrorTone})) << error;
    EXPECT_EQ(s.RowTrimmed(25).find("Setup saved"), std::string::npos);
    EXPECT_EQ(s.ReadFile("QZ.CFG"), "old") << error;
    // Goes through the whole directory, so a leftover temporary file is found whatever its name
    // is.
    for (const auto& entry : std::filesystem::directory_iterator(s.dir))
      EXPECT_EQ(entry.path().filename(), "QZ.CFG") << error;
  }
}

TEST(SetupSaveTest, ALinkedQzCfgStaysALink) {
  Scenario s;
  s.Start();
  s.WriteFile("real.cfg", "old");
  std::filesystem::create_symlink("real.cfg", s.Path("QZ.CFG"));
  s.Keys({"Shift+F1", "S", "Y"});
  s.Run();
  EXPECT_TRUE(std::filesystem::is_symlink(s.Path("QZ.CFG")));
  // The record was written through the link: the target grew from the 3 bytes of "old" to a full
  // record.
  EXPECT_EQ(s.ReadFile("real.cfg").size(), kConfigRecordBytes);
  EXPECT_EQ(s.RowTrimmed(25), "Setup saved as QZ.CFG in current directory");
}

}  // namespace
}  // namespace qz::test
