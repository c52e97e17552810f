// Undo and redo: every kind of change taken back and put in again, with the
// cursor, the mark and the saved positions as they stood; what one change
// is; the changed flag following the history; and the history's memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"
#include "text/window.h"

namespace qz::test {
namespace {

// Everything a change and its undo must give back.
struct State {
  std::string text;  // with the cursor and mark markers
  TextPos cursor;
  std::vector<Offset> positions;
  bool operator==(const State&) const = default;
};

void PrintTo(const State& s, std::ostream* os) {
  *os << Escaped(s.text) << " cursor " << s.cursor.offset << "/" << s.cursor.line << "/"
      << s.cursor.column << " positions";
  for (Offset p : s.positions) *os << " " << p;
}

State StateOf(Scenario& s) {
  EditWindow& w = s.Win();
  return {s.TextWithCursor(), w.cursor,
          std::vector<Offset>(w.positionStack.begin(), w.positionStack.begin() + w.positionCount)};
}

struct UndoCase {
  const char* name;
  std::string before;               // with the cursor and mark markers
  std::vector<Offset> saved;        // saved positions
  std::vector<std::string> setUp;   // keys before the change
  std::vector<std::string> change;  // the keys of the one change
  uint16_t wrap = 0;
  bool insert = true;
};

void PrintTo(const UndoCase& c, std::ostream* os) {
  *os << c.name;
}

class UndoRedoTest : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoRedoTest, OneUndoGivesTheStateBeforeAndRedoTheStateAfter) {
  const UndoCase& c = GetParam();
  Scenario s;
  s.Start();
  s.WriteFile("INS.TXT", "one\r\ntwo\r\n");
  s.ed.config.settings.wrapLength = c.wrap;
  s.ed.config.settings.insertMode = c.insert;
  s.SetText(c.before);
  for (Offset p : c.saved) s.Win().positionStack[s.Win().positionCount++] = p;
  s.Keys(c.setUp);
  s.Run();
  const State before = StateOf(s);
  s.Keys(c.change);
  s.Run();
  const State after = StateOf(s);
  ASSERT_NE(after.text, before.text) << "the keys changed nothing";
  EXPECT_TRUE(s.Win().changed);
  s.Keys({"Alt+Backspace"});
  s.Run();
  EXPECT_EQ(StateOf(s), before);
  EXPECT_FALSE(s.Win().changed);
  s.Keys({"Shift+Alt+Backspace"});
  s.Run();
  EXPECT_EQ(StateOf(s), after);
  EXPECT_TRUE(s.Win().changed);
  // The whole change was one: a second undo finds nothing more.
  s.Keys({"Alt+Backspace", "Alt+Backspace"});
  s.Run();
  EXPECT_EQ(StateOf(s), before);
  EXPECT_EQ(s.RowTrimmed(25), "Nothing to undo");
}

INSTANTIATE_TEST_SUITE_P(
    EveryChange, UndoRedoTest,
    ::testing::Values(
        UndoCase{"TypedRun", "ab{|}cd\r\nef", {2, 9}, {}, {"xyz", "Backspace", "q", "Del"}},
        UndoCase{"OverwriteRun", "ab{|}cdef", {}, {}, {"xyz"}, 0, false},
        UndoCase{"EnterWithIndent", "  abc{|}def", {9}, {}, {"Enter"}},
        UndoCase{"Tab", "abc def\r\n{|}x", {}, {}, {"Tab"}},
        UndoCase{"DeleteWord", "aa {|}bbb cc\r\nxyz", {2, 9}, {}, {"Alt+W"}},
        UndoCase{"DeleteLine", "aa\r\nb{|}bb\r\ncc", {2, 6, 10}, {}, {"Alt+L"}},
        UndoCase{"DeleteLineHoldingTheMark", "aa\r\nb{^}b{|}b\r\ncc", {}, {}, {"Alt+L"}},
        UndoCase{"SwapCase", "{^}aBc dE{|}f", {}, {}, {"Alt+T"}},
        UndoCase{"FormatParagraph", "{|}aaa bbb\r\nccc ddd eee\r\nfff", {12}, {}, {"Alt+F"}, 8},
        UndoCase{"Justify", "  ab{|}c  ", {}, {}, {"Alt+J"}, 10},
        UndoCase{"Centre", "ab{|}c", {}, {}, {"Alt+C"}, 10},
        UndoCase{"Cut", "12{^}345{|}67890", {2, 4, 9}, {}, {"F6"}},
        UndoCase{"PasteBlock", "ab{^}cd{|}ef", {5}, {"F7", "End"}, {"F8"}},
        UndoCase{"DeleteBlock", "ab{^}cd\r\nef{|}gh", {}, {}, {"Shift+F6"}},
        UndoCase{"InsertFile", "ab{|}cd", {4}, {}, {"Shift+F3", "INS.TXT", "Enter"}},
        UndoCase{"ReplaceAnsweredYes",
                 "{|}a-b-a-b",
                 {7},
                 {},
                 {"Shift+F4", "a", "Enter", "xyz", "Enter", "Enter", "Y", "Esc"}},
        UndoCase{"ReplaceWithoutQuestions",
                 "{|}a-b-a-b-a",
                 {2, 9},
                 {},
                 {"Shift+F4", "a", "Enter", "", "Enter", "N", "Enter"}},
        UndoCase{"ReplaceBackwardWithoutQuestions",
                 "a-b-a-b-a{|}",
                 {},
                 {},
                 {"Shift+F4", "a", "Enter", "qq", "Enter", "NR", "Enter"}},
        UndoCase{"EndMarkTyped", "ab{|}", {}, {}, {"Ctrl+Z"}},
        UndoCase{"Macro",
                 "ab{|}cd\r\nef",
                 {},
                 {"Alt+D", "1", "Enter", "x", "Enter", "y", "Alt+L", "Alt+D", "Alt+Backspace",
                  "Alt+Backspace", "Alt+Backspace", "Alt+Backspace"},
                 {"Alt+1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each answered replacement is a change of its own.
TEST(UndoTest, EachReplacementAnsweredYesIsTakenBackAlone) {
  Scenario s;
  s.Start();
  s.SetText("{|}-a-a-a");
  s.Keys({"Shift+F4", "a", "Enter", "b", "Enter", "Enter", "Y", "N", "Y"});
  s.Run();
  EXPECT_EQ(s.Text(), "-b-a-b");
  s.Keys({"Alt+Backspace"});
  s.Run();
  EXPECT_EQ(s.Text(), "-b-a-a");
  s.Keys({"Alt+Backspace"});
  s.Run();
  EXPECT_EQ(s.Text(), "-a-a-a");
}

// A cursor move, or a typed run on another line, ends a typed run.
TEST(UndoTest, ARunOfTypingEndsWithAMoveOrANewLine) {
  Scenario s;
  s.Start();
  s.SetText("{|}");
  s.Keys({"ab", "Left", "c", "Enter", "de"});
  s.Run();
  EXPECT_EQ(s.Text(), "ac\r\ndeb");
  for (const char* text : {"ac\r\nb", "acb", "ab", ""}) {
    s.Keys({"Alt+Backspace"});
    s.Run();
    EXPECT_EQ(s.Text(), text);
  }
}

TEST(UndoTest, NothingToUndoOrRedoSaysSoWithTheBellAsSet) {
  Scenario s;
  s.Start();
  s.SetText("ab{|}");
  s.Keys({"Alt+Backspace"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Nothing to undo");
  EXPECT_EQ(s.platform.tones().size(), 1u);
  s.ed.config.settings.bell = false;
  s.Keys({"Ctrl+Alt+Y"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Nothing to redo");
  EXPECT_EQ(s.platform.tones().size(), 1u);
  EXPECT_EQ(s.Text(), "ab");
  EXPECT_FALSE(s.Win().changed);
}

TEST(UndoTest, ANewChangeEndsTheRedo) {
  Scenario s;
  s.Start();
  s.SetText("{|}");
  s.Keys({"ab", "Alt+Backspace", "c", "Shift+Alt+Backspace"});
  s.Run();
  EXPECT_EQ(s.Text(), "c");
  EXPECT_EQ(s.RowTrimmed(25), "Nothing to redo");
}

// Back and forth over a save: the text as saved is the unchanged one.
TEST(UndoTest, TheChangedFlagFollowsTheSavedText) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", "x");
  s.Keys({"F3", "A.TXT", "Enter", "End", "1", "Left", "2", "F2", "Left", "3"});
  s.Run();
  ASSERT_EQ(s.Text(), "x321");
  EXPECT_TRUE(s.Win().changed);
  const std::pair<const char*, bool> steps[] = {{"Alt+Backspace", false}, {"Alt+Backspace", true},
                                                {"Alt+Backspace", true},  {"Ctrl+Alt+Y", true},
                                                {"Ctrl+Alt+Y", false},    {"Ctrl+Alt+Y", true}};
  for (const auto& [key, changed] : steps) {
    s.Keys({key});
    s.Run();
    EXPECT_EQ(s.Win().changed, changed) << key << " to " << s.Text();
  }
  // Undone to the text as saved, the exit asks nothing.
  s.Keys({"Alt+Backspace", "Alt+X"});
  EXPECT_TRUE(s.Run());
  EXPECT_EQ(s.Text(), "x21");
  EXPECT_EQ(s.ReadFile("A.TXT"), "x21\x1a");
}

// A save in the middle of a played macro: typing on after it is no longer
// the text saved, also once undone and redone.
TEST(UndoTest, TypingAfterASaveInAMacroIsAChangeAfterRedo) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", "x");
  s.Keys({"F3", "A.TXT", "Enter", "End", "Alt+D", "1", "Enter", "a", "F2", "b", "Alt+D"});
  s.Run();
  ASSERT_EQ(s.Text(), "xab");
  s.Keys({"Alt+1"});
  s.Run();
  ASSERT_EQ(s.Text(), "xabab");
  EXPECT_TRUE(s.Win().changed);
  s.Keys({"Alt+Backspace", "Shift+Alt+Backspace"});
  s.Run();
  EXPECT_EQ(s.Text(), "xabab");
  EXPECT_TRUE(s.Win().changed);
}

// Loading a file and a new text begin the history anew.
TEST(UndoTest, LoadingAndANewTextStartAFreshHistory) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", "file");
  s.SetText("{|}");
  s.Keys({"ab", "Alt+N", "N", "Alt+Backspace"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Nothing to undo");
  s.Keys({"cd", "F3", "A.TXT", "Enter", "N", "Alt+Backspace"});
  s.Run();
  EXPECT_EQ(s.Text(), "file");
  EXPECT_EQ(s.RowTrimmed(25), "Nothing to undo");
}

// Each window undoes its own changes.
TEST(UndoTest, EachWindowKeepsItsOwnHistory) {
  Scenario s;
  s.Start();
  s.SetText("{|}");
  s.Keys({"a", "F9"});
  s.Run();
  ASSERT_EQ(s.ed.win.currentWindow, 2);
  s.Keys({"b", "Shift+F9", "Alt+Backspace", "F9"});
  s.Run();
  EXPECT_EQ(s.Text(), "b");
  EXPECT_EQ(Window(s.ed, 1).at(1), kEndMark);
}

// Past its limits the history drops its oldest changes, never the newest:
// 1,200 changes of about a kilobyte each are more than 1,000 changes and
// more than a megabyte.
TEST(UndoTest, AFullHistoryKeepsItsNewestChanges) {
  Scenario s;
  s.Start();
  s.SetText("{^}" + std::string(1000, 'k') + "{|}");
  s.Keys({"F7"});
  s.Run();
  for (int i = 0; i < 600; ++i) s.Keys({"F8", "F5", "Ctrl+PgDn", "Shift+F6"});
  s.Run();
  ASSERT_EQ(s.Text(), std::string(1000, 'k'));
  int undone = 0;
  for (;; ++undone) {
    s.Keys({"Alt+Backspace"});
    s.Run();
    if (s.RowTrimmed(25) == "Nothing to undo") break;
  }
  EXPECT_GE(undone, 1000);
  EXPECT_LT(undone, 1200);
  // The oldest kept change is a paste, which ended in a text of 2,000 bytes.
  EXPECT_EQ(s.Text().size(), undone % 2 == 0 ? 1000u : 2000u);
}

}  // namespace
}  // namespace qz::test
