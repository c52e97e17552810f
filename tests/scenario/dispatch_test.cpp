// The key table and the dispatcher's frame: every row reached by its own
// key, the closing goal-column step, the unbound-key answer and the exit
// frame.
#include <gtest/gtest.h>

#include <string>

#include "console/keyboard.h"
#include "core/dispatch.h"
#include "core/keytable.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

TEST(KeyTableTest, RowsAreInCodeOrderAndEachIsReachedByTheKeyItNames) {
  Scenario s;
  s.Start();
  KeyCode previous = 255;
  for (const KeyBinding& b : KeyTable()) {
    EXPECT_GT(b.code, previous) << b.name;
    previous = b.code;
    s.platform.pushKey(b.name);
    EXPECT_EQ(ReadKeyCode(s.ed), b.code) << b.name;
    EXPECT_STREQ(KeyCodeName(b.code), b.name);
  }
  // Taken by the key source, never dispatched.
  EXPECT_EQ(CommandFor(key::kF1), UnboundKey);
  EXPECT_EQ(CommandFor(key::kAltI), UnboundKey);
}

TEST(DispatchTest, UnboundKeyChangesNothingButTheGoalColumn) {
  Scenario s;
  s.Start();
  s.SetText("ab{^}c\r\nd{|}ef");
  s.Win().goalColumn = 9;
  const EditWindow before = s.Win();
  s.Keys({"Shift+F10"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "ab{^}c\r\nd{|}ef");
  EXPECT_EQ(s.Win().cursor, before.cursor);
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(s.Win().goalColumn, 2);
  EXPECT_EQ(s.RowTrimmed(25), "This key has no function");
}

TEST(DispatchTest, ClosingStepWalksOnlyAfterTheVerticalKeys) {
  Scenario s;
  s.Start();
  s.SetText("abcdef\r\nab{|}cdef");
  s.Win().goalColumn = 5;
  KeyCode up = key::kUp;
  DispatchKey(s.ed, up);
  EXPECT_EQ(s.Win().cursor.column, 5);
  EXPECT_EQ(s.Win().goalColumn, 5);
  // Any other key takes the column the cursor has now.
  KeyCode left = key::kLeft;
  DispatchKey(s.ed, left);
  EXPECT_EQ(s.Win().goalColumn, 4);
}

TEST(DispatchTest, ExitWithNothingChangedEndsAtOnce) {
  Scenario s;
  s.Start();
  s.platform.clearTones();
  s.Keys({"Alt+X", "a"});
  EXPECT_TRUE(s.Run());
  EXPECT_EQ(s.platform.pendingKeys(), 1u);  // no question was asked
  EXPECT_TRUE(s.platform.tones().empty());
}

TEST(DispatchTest, ACancelledExitSaysSoAndKeepsTheEditorRunning) {
  Scenario s;
  s.Start();
  s.SetText("abc{|}");
  s.Win().changed = true;
  s.Keys({"Esc"});
  EXPECT_EQ(DispatchKey(s.ed, key::kAltX), Outcome::kCancelled);
  EXPECT_TRUE(s.Win().changed);
  EXPECT_EQ(s.Win().goalColumn, 4);
  s.Keys({"Alt+X", "Esc"});
  EXPECT_FALSE(s.Run());  // the main loop went on
}

}  // namespace
}  // namespace qz::test
