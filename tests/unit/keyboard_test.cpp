// Key codes from BIOS pairs, the auto-save minute arithmetic, and the key
// names that tests and diagnostics share.
#include <gtest/gtest.h>

#include "console/keyboard.h"
#include "platform/headless/key_names.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

struct CodeCase {
  const char* key;
  KeyCode code;
};

class ReadKeyCodeTest : public ::testing::TestWithParam<CodeCase> {};

// A new scenario for each case, so the key under test is the only one queued.
TEST_P(ReadKeyCodeTest, MapsTheBiosPair) {
  Scenario s;
  s.Start();
  s.platform.pushKey(GetParam().key);
  EXPECT_EQ(ReadKeyCode(s.ed), GetParam().code) << GetParam().key;
}

// Keys that share a control character must stay apart: Backspace is 256 + 8 = 264 while Ctrl+H is
// 8, and Enter is 269 while Ctrl+M is 13. Keys without a character give 256 plus their BIOS scan
// code, as F1 does with 256 + 59 = 315.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadKeyCodeTest,
    ::testing::Values(CodeCase{"Backspace", 264}, CodeCase{"Ctrl+H", 8}, CodeCase{"Tab", 265},
                      CodeCase{"Ctrl+I", 9}, CodeCase{"Enter", 269}, CodeCase{"Ctrl+M", 13},
                      CodeCase{"Ctrl+Enter", 266}, CodeCase{"Ctrl+J", 10}, CodeCase{"Esc", 283},
                      CodeCase{"Ctrl+[", 27}, CodeCase{"Ctrl+2", 0}, CodeCase{"Shift+Tab", 271},
                      CodeCase{"Alt+W", 273}, CodeCase{"Alt+I", 279}, CodeCase{"Alt+M", 306},
                      CodeCase{"F1", 315}, CodeCase{"F10", 324}, CodeCase{"Shift+F1", 340},
                      CodeCase{"Shift+F9", 348}, CodeCase{"Home", 327}, CodeCase{"Del", 339},
                      CodeCase{"Ctrl+Left", 371}, CodeCase{"Ctrl+Home", 375},
                      CodeCase{"Alt+1", 376}, CodeCase{"Alt+0", 385}, CodeCase{"Ctrl+PgUp", 388},
                      CodeCase{"Ctrl+Z", 26}, CodeCase{"Ctrl+A", 1}));

TEST(KeyNamesTest, EveryNameRoundTrips) {
  const auto names = KeyNames();
  // Keeps the loop below from passing on an empty or shortened list.
  ASSERT_GT(names.size(), 100u);
  for (const std::string& name : names) {
    auto key = KeyForName(name);
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(NameForKey(*key), name);
  }
  // An unknown name must give no key; Scenario::Keys relies on that to type such an item as text.
  EXPECT_FALSE(KeyForName("F11"));
}

// If two names shared a pair, NameForKey could give back only one of them. Starting j after i
// compares each couple once and no name with itself.
TEST(KeyNamesTest, NoTwoNamesShareAPair) {
  const auto names = KeyNames();
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      EXPECT_NE(*KeyForName(names[i]), *KeyForName(names[j])) << names[i] << " " << names[j];
}

// The first three fields are the starting time and the next three the time it is measured to, each
// as hour, minute and second.
struct MinutesCase {
  uint16_t sh, sm, ss, h, m, s;
  uint16_t minutes;
};

class MinutesTest : public ::testing::TestWithParam<MinutesCase> {};

TEST_P(MinutesTest, CountsWholeMinutesIn16Bits) {
  const auto& c = GetParam();
  EXPECT_EQ(MinutesSince({c.sh, c.sm, c.ss, 0}, {c.h, c.m, c.s, 0}), c.minutes);
}

// The first two cases cross midnight: 59 seconds count as 0 minutes and 60 as 1. From 10:30:10 to
// 11:00:05 is 29 minutes 55 seconds, so the seconds must be borrowed to give 29. The last case is
// -10, which in 16 bits is 65536 - 10 = 65526.
INSTANTIATE_TEST_SUITE_P(Times, MinutesTest,
                         ::testing::Values(MinutesCase{23, 59, 50, 0, 0, 49, 0},
                                           MinutesCase{23, 59, 50, 0, 0, 50, 1},
                                           MinutesCase{10, 0, 0, 10, 0, 0, 0},
                                           MinutesCase{10, 0, 0, 12, 30, 0, 150},
                                           MinutesCase{10, 30, 10, 11, 0, 5, 29},
                                           // The same hour of a later day with an earlier minute:
                                           // negative, so a huge unsigned number.
                                           MinutesCase{10, 30, 0, 10, 20, 0, 65526}));

}  // namespace
}  // namespace qz::test
