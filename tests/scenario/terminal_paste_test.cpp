// Text pasted into the terminal: one insertion at the cursor, as it stands,
// in the text; typed without its line ends into an input field.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace qz::test {
namespace {

TEST(TerminalPasteTest, IndentedSnippetGoesInAsItStands) {
  Scenario s;
  s.Start();
  s.ed.config.settings.autoIndent = true;
  s.ed.config.settings.wrapLength = 20;
  s.ed.config.settings.insertMode = false;
  std::string snippet;
  for (int i = 1; i <= 20; ++i)
    snippet += std::string(static_cast<size_t>(i % 4) * 2, ' ') + "line " + std::to_string(i) +
               " of the snippet, longer than the wrap\r\n";
  s.SetText("before{|}after");
  s.platform.pushPaste(snippet);
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "before" + snippet + "{|}after");
  EXPECT_EQ(s.Win().cursor.line, 21);
  EXPECT_TRUE(s.Win().changed);
}

// A paste that completes a CR LF pair at either end keeps the cursor's
// line and column right: behind the pasted text, never on a pair's LF.
TEST(TerminalPasteTest, PairsMadeAtEitherEndKeepTheCursorRight) {
  struct Case {
    const char* text;
    const char* paste;
    const char* after;
    TextPos cursor;
  };
  for (const Case& c : {Case{"a\r{|}b", "\nXY", "a\r\nXY{|}b", {6, 2, 3}},
                        Case{"a{|}\nb", "X\r", "aX\r\n{|}b", {5, 2, 1}}}) {
    Scenario s;
    s.Start();
    s.SetText(c.text);
    s.platform.pushPaste(c.paste);
    s.Run();
    EXPECT_EQ(s.TextWithCursor(), c.after) << Escaped(c.text);
    EXPECT_EQ(s.Win().cursor, c.cursor) << Escaped(c.text);
  }
}

TEST(TerminalPasteTest, TooLargeAPasteInsertsNothing) {
  Scenario s;
  s.Start();
  s.SetText(std::string(65530, 'x') + "{|}");
  s.platform.pushPaste("abcd");
  s.Keys({"Esc"});
  s.Run();
  EXPECT_EQ(s.Text(), std::string(65530, 'x'));
  EXPECT_FALSE(s.Win().changed);
  // The same paste fits once there is room.
  s.SetText(std::string(65529, 'x') + "{|}");
  s.platform.pushPaste("abcd");
  s.Run();
  EXPECT_EQ(s.Text(), std::string(65529, 'x') + "abcd");
}

TEST(TerminalPasteTest, InAnInputFieldIsTypedWithoutLineEnds) {
  Scenario s;
  s.Start();
  s.Keys({"F3"});
  s.platform.pushPaste("IN.\r\nTXT\r\n");
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25).substr(s.RowTrimmed(25).size() - 6), "IN.TXT");
  EXPECT_EQ(s.Text(), "");
}

TEST(TerminalPasteTest, AKeyReadElsewhereTakesItsTextAlong) {
  Scenario s;
  s.Start();
  // An error's wait for Esc reads the paste key; its text is gone with it.
  s.SetText(std::string(65530, 'x') + "{|}");
  s.platform.pushPaste("abcd");
  s.platform.pushPaste("efgh");
  s.Keys({"Esc"});
  s.Run();
  EXPECT_EQ(s.Text(), std::string(65530, 'x'));
  s.SetText("{|}");
  s.platform.pushPaste("ij");
  s.Run();
  EXPECT_EQ(s.Text(), "ij");
}

}  // namespace
}  // namespace qz::test
