// The key table as data: each row's code read from the keyboard for the key
// it names, and lookups that reach the right row. The build checks the
// rows' order.
#include <gtest/gtest.h>

#include "console/keyboard.h"
#include "core/dispatch.h"
#include "core/editor.h"
#include "core/keytable.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_names.h"

namespace qz {
namespace {

TEST(KeyTableTest, EveryRowIsFoundByItsCode) {
  for (const auto& row : KeyTable()) {
    EXPECT_EQ(BindingFor(row.code), &row) << row.name;
    EXPECT_EQ(CommandFor(row.code), row.command) << row.name;
  }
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
