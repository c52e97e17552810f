// qz +LINE[:COLUMN] FILE: the cursor starts on that line and column, the
// line shown; + alone and a line past the end go to the last line.
#include <gtest/gtest.h>

#include <string>

#include "files/start_position.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

TEST(StartPositionTest, ArgumentsThatAreAPositionAndThoseThatAreNames) {
  struct Case {
    const char* arg;
    bool position;
    uint32_t line, column;
  };
  for (const Case& c : {Case{"+", true, 0, 1}, Case{"+12", true, 12, 1}, Case{"+3:7", true, 3, 7},
                        Case{"+0", false, 0, 0}, Case{"+3:", false, 0, 0}, Case{"+x", false, 0, 0},
                        Case{"+1:0", false, 0, 0}, Case{"12", false, 0, 0}}) {
    auto p = ParseStartPosition(c.arg);
    ASSERT_EQ(p.has_value(), c.position) << c.arg;
    if (p) {
      EXPECT_EQ(p->line, c.line) << c.arg;
      EXPECT_EQ(p->column, c.column) << c.arg;
    }
  }
}

// A file of 100 lines "line N", started at `arg`.
TextPos StartAt(Scenario& s, const std::string& arg) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\n";
  s.WriteFile("f", text);
  s.ed.startPosition = ParseStartPosition(arg);
  s.Start("f");
  s.Run();
  return s.Win().cursor;
}

TEST(StartPositionTest, TheCursorStartsThereAndTheLineIsShown) {
  struct Case {
    const char* arg;
    uint16_t line, column;
  };
  for (const Case& c : {Case{"+3", 3, 1}, Case{"+60:4", 60, 4}, Case{"+7:99", 7, 7},
                        Case{"+500", 101, 1}, Case{"+", 101, 1}}) {
    Scenario s;
    TextPos p = StartAt(s, c.arg);
    EXPECT_EQ(p.line, c.line) << c.arg;
    EXPECT_EQ(p.column, c.column) << c.arg;
    EXPECT_EQ(s.Win().at(p.offset - p.column + 1), c.line == 101 ? kEndMark : 'l') << c.arg;
    // The cursor's row is on the screen.
    EXPECT_GE(s.platform.cursorRow(), 1);
    EXPECT_LE(s.platform.cursorRow(), 24);
    if (c.line <= 100) {
      EXPECT_EQ(s.RowTrimmed(s.platform.cursorRow()), "line " + std::to_string(c.line)) << c.arg;
    }
  }
}

}  // namespace
}  // namespace qz::test
