// Load: a long burst of typed-ahead keys and a macro that plays ten million
// keys, both handled completely and in order.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "core/startup.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// 100,000 keys as a paste without bracketed paste would send them: groups
// of three characters and a Backspace, and an Enter after every 30 groups.
// The text that must result shows any key lost, doubled or out of order.
TEST(LoadBurstTest, AHundredThousandKeysTypedAheadAreHandledInOrderBeforeOneRedraw) {
  Scenario s;
  s.Start();
  std::string expected;
  size_t queued = 0;
  for (unsigned group = 0; queued < 100000; ++group) {
    if (group % 31 == 30 || 100000 - queued < 4) {
      s.Keys({"Enter"});
      expected += "\r\n";
      ++queued;
      continue;
    }
    char a = static_cast<char>('a' + group % 26), b = static_cast<char>('A' + group / 26 % 26);
    s.Type(std::string{a, b, '0'});
    s.Keys({"Backspace"});
    expected += {a, b};
    queued += 4;
  }
  ASSERT_EQ(s.platform.pendingKeys(), 100000u);
  // The screen as start-up left it must stay so while any key still waits.
  std::array<uint8_t, kVideoBytes> before{};
  std::memcpy(before.data(), s.platform.videoMemory(), kVideoBytes);
  size_t redrawnEarly = 0, handled = 0;
  try {
    MainLoop(s.ed, [&](Editor&) {
      ++handled;
      if (s.platform.pendingKeys() > 0 &&
          std::memcmp(before.data(), s.platform.videoMemory(), kVideoBytes) != 0)
        ++redrawnEarly;
    });
  } catch (const OutOfKeys&) {
  }
  EXPECT_EQ(handled, 100000u);
  EXPECT_EQ(redrawnEarly, 0u);
  EXPECT_EQ(s.Text(), expected);
  // Then the one redraw, when the keyboard is idle, follows the cursor to
  // the last line.
  std::string lastLine = expected.substr(expected.rfind('\n') + 1);
  EXPECT_EQ(s.RowTrimmed(s.platform.cursorRow()), lastLine);
  EXPECT_EQ(CheckWindow(s.ed, 1), "");
}

// Macros 1 and 2 each play the next one 100 times; macro 3 plays macro 4
// 99 times and then breaks the line; macro 4 types, moves and deletes ten keys
// that leave the text as they found it. 1 + 100 + 10,000 + 1,000,000 +
// 9,900,000 keys in all, and 10,000 line breaks that show none was lost.
TEST(LoadBurstTest, AMacroOfTenMillionKeysEndsWithTheTextIntact) {
  Scenario s;
  s.Start();
  s.SetText("line one\r\nbegin{|}");
  for (size_t m = 0; m < 3; ++m) {
    s.ed.config.macros.keys[m].fill(static_cast<KeyCode>(key::kAlt1 + m + 1));
    s.ed.config.macros.lengths[m] = 100;
  }
  s.ed.config.macros.keys[2][99] = key::kEnter;
  const KeyCode leaf[10] = {'a',        'b',       key::kLeft, key::kDel,  key::kBackspace,
                            key::kHome, key::kEnd, 'c',        key::kLeft, key::kDel};
  for (size_t p = 0; p < 10; ++p) s.ed.config.macros.keys[3][p] = leaf[p];
  s.ed.config.macros.lengths[3] = 10;
  s.Keys({"Alt+1"});
  size_t keys = 0;
  try {
    MainLoop(s.ed, [&](Editor& e) {
      // Checking every key would cost far more than playing it.
      if (++keys % 100000 == 0) {
        EXPECT_EQ(CheckWindow(e, 1), "") << "after " << keys << " keys";
      }
    });
  } catch (const OutOfKeys&) {
  }
  EXPECT_EQ(keys, 10910101u);
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
  std::string lines;
  for (int i = 0; i < 10000; ++i) lines += "\r\n";
  EXPECT_EQ(s.Text(), "line one\r\nbegin" + lines);
  EXPECT_EQ(CheckWindow(s.ed, 1), "");
}

}  // namespace
}  // namespace qz::test
