// Start-up, the main loop and shutdown: windows by memory budget, the
// start-up line, keys typed during start-up, the key click and the exit.
#include <gtest/gtest.h>

#include "console/boxes.h"
#include "console/keyboard.h"
#include "core/startup.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// The budget is in bytes, and windows is the count it must give. The least budget for n windows is
// 16,384 + n * 65,534, so 147,452 gives two and 147,451 still gives one.
struct BudgetCase {
  size_t budget;
  int windows;
};

class WindowBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(WindowBudgetTest, WindowsAreAllocatedWhileMemoryAllows) {
  Scenario s(GetParam().budget);
  s.Start();
  EXPECT_EQ(s.ed.win.windowCount, GetParam().windows);
  EXPECT_EQ(s.ed.win.currentWindow, 1);
  // Windows are numbered from 1, and an empty string from CheckWindow means it found nothing to
  // report.
  for (int i = 1; i <= s.ed.win.windowCount; ++i) EXPECT_EQ(CheckWindow(s.ed, i), "");
}

// The paste buffer takes 16,384 bytes and each text 65,534.
INSTANTIATE_TEST_SUITE_P(Budgets, WindowBudgetTest,
                         ::testing::Values(BudgetCase{81918, 1}, BudgetCase{147451, 1},
                                           BudgetCase{147452, 2}, BudgetCase{212985, 2},
                                           BudgetCase{212986, 3}, BudgetCase{220000, 3}));

TEST(StartUpTest, TooSmallABudgetDoesNotStart) {
  // One byte less than 16,384 + 65,534 = 81,918, so not even one text fits beside the paste
  // buffer.
  Scenario s(81917);
  s.ed.argument = "";
  EXPECT_FALSE(StartUp(s.ed));
}

TEST(StartUpTest, WithoutArgumentShowsTheStartUpLineAndAnEmptyWindow) {
  Scenario s;
  s.Start();
  EXPECT_EQ(s.RowTrimmed(25), "Editor for Ostrelle v. 1.0. Press F1 for help");
  EXPECT_FALSE(s.ed.console.statusLineOn);
  // Offsets count from 1, so the end mark of an empty text stands at offset 1.
  EXPECT_EQ(s.Win().textEnd, 1);
  EXPECT_TRUE(s.Win().fileName.empty());
  // Scheme 3: the text area in 17h, row 25 in 71h.
  EXPECT_EQ(s.platform.attrAt(1, 1), 0x17);
  EXPECT_EQ(s.platform.attrAt(80, 24), 0x17);
  EXPECT_EQ(s.platform.attrAt(1, 25), 0x71);
  EXPECT_EQ(s.platform.rowText(1), std::string(80, ' '));
}

TEST(StartUpTest, KeysTypedDuringStartUpAreThrownAway) {
  Scenario s;
  // Alt+X is queued too: if it were kept, it would end the editor in the first Run.
  s.Keys({"abc", "F5", "Alt+X"});
  s.Start();
  EXPECT_EQ(s.platform.pendingKeys(), 0u);
}

TEST(StartUpTest, AltXWithNothingChangedEndsAndGivesTheScreenBack) {
  Scenario s;
  s.platform.setCursorShape(0x0507);  // type 2 found at start
  s.Start();
  s.Keys({"Alt+X"});
  // Run returns true when the editor has ended and false when it only ran out of keys, as in the
  // test of unbound keys below.
  EXPECT_TRUE(s.Run());
  ShutDown(s.ed);
  EXPECT_EQ(ReadCursorType(s.ed), 2);
  EXPECT_EQ(s.platform.attrAt(1, 1), 0x07);
  EXPECT_EQ(s.platform.rowText(25), std::string(80, ' '));
  EXPECT_EQ(s.platform.cursorColumn(), 1);
  EXPECT_EQ(s.platform.cursorRow(), 1);
}

TEST(DispatchTest, UnboundKeysBeepAndSaySo) {
  for (const char* name : {"Esc", "Shift+F10", "Ctrl+F3", "Alt+Q", "Alt+F5", "Alt+K"}) {
    // Each key gets a fresh Scenario, so the single tone counted below is that key's own.
    Scenario s;
    s.Start();
    s.Keys({name});
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(s.RowTrimmed(25), "This key has no function") << name;
    // ASSERT leaves the test when no tone was noted, before tones()[0] would read an empty vector.
    ASSERT_EQ(s.platform.tones().size(), 1u) << name;
    EXPECT_EQ(s.platform.tones()[0], kRefuseTone);
  }
}

TEST(DispatchTest, UnboundKeyWithBellOffIsSilent) {
  Scenario s;
  s.Start();
  s.ed.config.settings.bell = false;
  s.Keys({"Esc"});
  s.Run();
  EXPECT_TRUE(s.platform.tones().empty());
  EXPECT_EQ(s.RowTrimmed(25), "This key has no function");
}

TEST(DispatchTest, AboutLineNamesTheEditorAndItsVersion) {
  Scenario s;
  s.Start();
  s.Keys({"Alt+Z"});
  s.Run();
  std::string row = s.RowTrimmed(25);
  EXPECT_NE(row.find("QZ"), std::string::npos);
  EXPECT_NE(row.find("Ostrelle"), std::string::npos);
  EXPECT_TRUE(row.ends_with("Version 1.0, 10 Nov 1997.")) << row;
}

TEST(KeyClickTest, ClicksOnlyWhenSetAndOnlyForKeyboardKeys) {
  Scenario s;
  s.Start();
  // The bell stays off in both halves, so the two tones at the end are clicks, one for each Alt+Z,
  // and do not depend on the bell setting.
  s.ed.config.settings.bell = false;
  s.Keys({"Alt+Z", "Alt+Z"});
  s.Run();
  EXPECT_TRUE(s.platform.tones().empty());
  s.ed.config.settings.keyClick = true;
  s.Keys({"Alt+Z", "Alt+Z"});
  s.Run();
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kClickTone, kClickTone}));
}

}  // namespace
}  // namespace qz::test
