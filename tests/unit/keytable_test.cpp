// The key table as data: every bound code once, in order, each row's code
// read from the keyboard for the key it names, and lookups that reach the
// right row.
#include <gtest/gtest.h>

#include <set>

#include "console/keyboard.h"
#include "core/dispatch.h"
#include "core/editor.h"
#include "core/keytable.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_names.h"

namespace qz {
namespace {

// The codes the editor binds, written out so that a row lost or added shows
// (F1 and Alt+I are taken by the key source and are not rows).
const std::set<KeyCode> kBound = {
    264, 265, 266, 269, 270, 271, 273, 274, 275, 276, 281, 286, 287, 288, 289, 290, 292, 294,
    300, 301, 302, 305, 306, 316, 317, 318, 319, 320, 321, 322, 323, 324, 327, 328, 329, 331,
    333, 335, 336, 337, 338, 339, 340, 341, 342, 343, 344, 345, 346, 347, 348, 371, 372, 373,
    374, 375, 376, 377, 378, 379, 380, 381, 382, 383, 384, 385, 388, 496, 497, 509, 511};

TEST(KeyTableTest, HoldsEveryBoundCodeOnceInOrder) {
  std::set<KeyCode> seen;
  KeyCode last = 0;
  for (const auto& row : KeyTable()) {
    EXPECT_GT(row.code, last) << row.name;
    last = row.code;
    seen.insert(row.code);
    EXPECT_EQ(CommandFor(row.code), row.command) << row.name;
  }
  EXPECT_EQ(seen, kBound);
}

TEST(KeyTableTest, RowNamesAreTheKeysThatSendTheCode) {
  HeadlessPlatform platform;
  Editor ed{platform};
  for (const auto& row : KeyTable()) {
    auto key = KeyForName(row.name);
    ASSERT_TRUE(key) << row.name;
    platform.pushKey(*key);
    EXPECT_EQ(ReadKeyCode(ed), row.code) << row.name;
  }
}

TEST(KeyTableTest, UnlistedCodesAreUnbound) {
  for (KeyCode k : {283, 315, 279, 277, 349, 350, 360, 386, 387, 400, 65535})
    EXPECT_EQ(CommandFor(k), &UnboundKey) << k;
  EXPECT_EQ(CommandFor(key::kAltX), &ExitEditor);
  EXPECT_EQ(CommandFor(key::kAltZ), &AboutLine);
}

}  // namespace
}  // namespace qz
