// Where each position operation ends, with its line and column, over CR LF
// pairs, lone CRs, lone LFs and the ends of the text; and the word
// delimiters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/text_window.h"
#include "text/position.h"

namespace qz::test {
namespace {

using Op = void (*)(const EditWindow&, TextPos&);

// Both texts are the same apart from where the mark stands, so a row reads as a before and after
// picture. Line and column are given separately because an operation updates them along with the
// offset and could get them wrong by itself.
struct PosCase {
  const char* name;
  Op op;
  const char* from;  // "{|}" marks the start
  const char* to;    // and the end
  uint16_t line, column;
};

std::string Show(const std::string& text) {
  std::string out;
  // The last branch builds a std::string so that the whole conditional has that type; the two
  // literals convert to it.
  for (char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return out;
}

void PrintTo(const PosCase& c, std::ostream* os) {
  *os << c.name << " " << Show(c.from);
}

// Offsets count from 1, and the bytes before the mark are the same with or without it: in
// "ab\r\n{|}cde" the mark is found at 4, which gives offset 5. A text without the mark would wrap
// npos to 0, an offset no position has.
Offset MarkerOffset(const std::string& text) {
  return static_cast<Offset>(text.find(kCursorMark) + 1);
}

class PositionTest : public ::testing::TestWithParam<PosCase> {};

TEST_P(PositionTest, EndsOnTheExpectedByteLineAndColumn) {
  const PosCase& c = GetParam();
  TextWindow t(c.from);
  TextPos p = t.Marked();
  c.op(t.window, p);
  // TextPos is compared as a whole, so a right offset with a stale line or column fails too.
  EXPECT_EQ(p, (TextPos{MarkerOffset(c.to), c.line, c.column}))
      << c.name << " " << Show(c.from) << " -> " << Show(c.to);
}

// Op takes no count, so each counted move needs a small function of its own to fit in the table.
void Right1(const EditWindow& w, TextPos& p) {
  MoveRight(w, p, 1);
}
void Right2(const EditWindow& w, TextPos& p) {
  MoveRight(w, p, 2);
}
void Right9(const EditWindow& w, TextPos& p) {
  MoveRight(w, p, 9);
}
void Left1(const EditWindow& w, TextPos& p) {
  MoveLeft(w, p, 1);
}
void Left2(const EditWindow& w, TextPos& p) {
  MoveLeft(w, p, 2);
}
void Left9(const EditWindow& w, TextPos& p) {
  MoveLeft(w, p, 9);
}

// A CR ends a line with or without an LF, but a lone LF is an ordinary character that takes a
// column: in "a\nb\rc" the line end is column 4.
INSTANTIATE_TEST_SUITE_P(
    LineAndColumn, PositionTest,
    ::testing::Values(PosCase{"LineStart", LineStart, "ab\r\ncd{|}e", "ab\r\n{|}cde", 2, 1},
                      PosCase{"LineEnd", LineEnd, "a{|}b\r\ncd", "ab{|}\r\ncd", 1, 3},
                      PosCase{"LineEnd", LineEnd, "ab\r\nc{|}d", "ab\r\ncd{|}", 2, 3},
                      PosCase{"LineEnd", LineEnd, "ab\r{|}\rcd", "ab\r{|}\rcd", 2, 1},
                      PosCase{"LineEnd", LineEnd, "a{|}\nb\rc", "a\nb{|}\rc", 1, 4}));

// Moves count bytes, so one step right from "ab" stops between CR and LF. The line number goes up
// at the CR, and the LF has column 0 of the new line, so that the byte after it is column 1.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PositionTest,
    ::testing::Values(PosCase{"MoveRight1", Right1, "ab{|}\r\ncd", "ab\r{|}\ncd", 2, 0},
                      PosCase{"MoveRight2", Right2, "ab{|}\r\ncd", "ab\r\n{|}cd", 2, 1},
                      PosCase{"MoveRight1", Right1, "ab{|}\rcd", "ab\r{|}cd", 2, 1},
                      PosCase{"MoveRight1", Right1, "a{|}\nb", "a\n{|}b", 1, 3},
                      PosCase{"MoveRight9", Right9, "a{|}b\r\nc", "ab\r\nc{|}", 2, 2},
                      PosCase{"MoveRight1", Right1, "ab{|}", "ab{|}", 1, 3},
                      PosCase{"MoveLeft1", Left1, "ab\r\n{|}cd", "ab\r{|}\ncd", 2, 0},
                      PosCase{"MoveLeft2", Left2, "ab\r\n{|}cd", "ab{|}\r\ncd", 1, 3},
                      PosCase{"MoveLeft1", Left1, "ab\r{|}cd", "ab{|}\rcd", 1, 3},
                      PosCase{"MoveLeft2", Left2, "x\r\nabc{|}d", "x\r\na{|}bcd", 2, 2},
                      PosCase{"MoveLeft9", Left9, "a\rb{|}c", "{|}a\rbc", 1, 1},
                      PosCase{"MoveLeft2", Left2, "a\r\r\rb{|}", "a\r\r{|}\rb", 3, 1}));

INSTANTIATE_TEST_SUITE_P(
    Words, PositionTest,
    ::testing::Values(
        PosCase{"WordRight", WordRight, "ab{|}, cd", "ab, {|}cd", 1, 5},
        PosCase{"WordRight", WordRight, "{|}a;b", "a;{|}b", 1, 3},
        PosCase{"WordRight", WordRight, "a{|}b.\r\n\r\n:c", "ab.\r\n\r\n:{|}c", 3, 2},
        PosCase{"WordRight", WordRight, "a{|}b \r ", "ab \r {|}", 2, 2},
        PosCase{"WordRight", WordRight, "(a{|}b)\"c'd!e f", "(ab)\"c'd!e {|}f", 1, 12},
        PosCase{"WordLeft", WordLeft, "ab\r\ncd\r\n  {|}e", "ab\r\n{|}cd\r\n  e", 2, 1},
        PosCase{"WordLeft", WordLeft, "a\rb{|}c", "a\r{|}bc", 2, 1},
        PosCase{"WordLeft", WordLeft, "\r  {|}x", "\r{|}  x", 2, 1},
        PosCase{"WordLeft", WordLeft, "x {|}", "{|}x ", 1, 1}));

// With no next line the end of the text is the target, and with no previous line its start.
// PrevLineStart goes to the line before even from the middle of a line: from "ef" to the start of
// "cd", not of "ef".
INSTANTIATE_TEST_SUITE_P(
    Lines, PositionTest,
    ::testing::Values(
        PosCase{"NextLineStart", NextLineStart, "a{|}b\r\ncd", "ab\r\n{|}cd", 2, 1},
        PosCase{"NextLineStart", NextLineStart, "a{|}b\rcd", "ab\r{|}cd", 2, 1},
        PosCase{"NextLineStart", NextLineStart, "{|}\r\n\r\n", "\r\n{|}\r\n", 2, 1},
        PosCase{"NextLineStart", NextLineStart, "a{|}bc", "abc{|}", 1, 4},
        PosCase{"NextLineStart", NextLineStart, "a{|}\nb", "a\nb{|}", 1, 4},
        PosCase{"PrevLineStart", PrevLineStart, "ab{|}c", "{|}abc", 1, 1},
        PosCase{"PrevLineStart", PrevLineStart, "ab\rcd\re{|}f", "ab\r{|}cd\ref", 2, 1},
        PosCase{"PrevLineStart", PrevLineStart, "ab\r\n\r\nc{|}d", "ab\r\n{|}\r\ncd", 2, 1},
        PosCase{"PrevLineStart", PrevLineStart, "\r\n{|}ab", "{|}\r\nab", 1, 1},
        PosCase{"PrevLineStart", PrevLineStart, "\r{|}ab", "{|}\rab", 1, 1},
        PosCase{"PrevLineStart", PrevLineStart, "a\nb\r\nc{|}", "{|}a\nb\r\nc", 1, 1}));

TEST(ComputeColumnTest, CountsFromTheLineStart) {
  struct Case {
    const char* text;  // "{|}" at the offset; the line is counted
    uint16_t column;
  };
  for (const Case& c : {Case{"abc{|}d", 4}, Case{"a\nb{|}", 4}, Case{"ab\r\ncd{|}e", 3},
                        Case{"ab\rcd{|}e", 3}, Case{"ab\r{|}\nc", 0}, Case{"ab\r\n\r\n{|}x", 1}}) {
    TextWindow t(c.text);
    TextPos p = t.Marked();
    const uint16_t line = p.line;
    // A deliberately wrong column: the function has to count afresh from the text, not adjust what
    // it is given. The line is saved first, since it must come through unchanged.
    p.column = 77;
    ComputeColumn(t.window, p);
    EXPECT_EQ(p.column, c.column) << Show(c.text);
    EXPECT_EQ(p.line, line);
  }
}

TEST(WordDelimitersTest, OnlyLineEndsBlanksAndFourPunctuationMarks) {
  // Tab is not in the list, nor is "-" or "!". The literal's closing NUL is not part of the string
  // either, so byte 0 is expected to be no delimiter.
  const std::string delimiters = "\n\r ,.:;";
  // An int, because a Byte could never reach 256 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    const bool expected = delimiters.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(IsWordDelimiter(static_cast<Byte>(c)), expected) << c;
  }
}

}  // namespace
}  // namespace qz::test
