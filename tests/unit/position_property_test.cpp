// Every position operation, from every start on texts full of CR LF pairs,
// lone CRs, lone LFs and delimiters, keeps line and column equal to a count
// from the start of the text.
#include <gtest/gtest.h>

#include <random>

#include "support/scenario.h"
#include "text/position.h"

namespace qz::test {
namespace {

// The line and column an offset has, counted from the text start.
TextPos Counted(const EditWindow& w, Offset offset) {
  TextPos p{1, 1, 1};
  for (Offset i = 1; i < offset; ++i) {
    ++p.column;
    if (w.at(i) == kCR) {
      ++p.line;
      p.column = (i + 1 < w.textEnd && w.at(static_cast<Offset>(i + 1)) == kLF) ? 0 : 1;
    }
  }
  p.offset = offset;
  return p;
}

std::string Escaped(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return out + "\"";
}

using Op = void (*)(Editor&, TextPos&);

struct NamedOp {
  const char* name;
  Op op;
};

const NamedOp kOps[] = {
    {"LineStart", LineStart},
    {"LineEnd", LineEnd},
    {"MoveRight1", [](Editor& e, TextPos& p) { MoveRight(e, p, 1); }},
    {"MoveRight2", [](Editor& e, TextPos& p) { MoveRight(e, p, 2); }},
    {"MoveRight7", [](Editor& e, TextPos& p) { MoveRight(e, p, 7); }},
    {"MoveLeft1", [](Editor& e, TextPos& p) { MoveLeft(e, p, 1); }},
    {"MoveLeft2", [](Editor& e, TextPos& p) { MoveLeft(e, p, 2); }},
    {"MoveLeft9", [](Editor& e, TextPos& p) { MoveLeft(e, p, 9); }},
    {"WordRight", WordRight},
    {"WordLeft", WordLeft},
    {"NextLineStart", NextLineStart},
    {"PrevLineStart", PrevLineStart},
};

TEST(PositionPropertyTest, LineAndColumnStayCounted) {
  std::mt19937 rng(12345);
  const char alphabet[] = {'a', 'b', ' ', ',', '.', '\t', '-', '\r', '\n'};
  for (int round = 0; round < 300; ++round) {
    Scenario s;
    s.Start();
    std::string text;
    int length = static_cast<int>(rng() % 40);
    for (int i = 0; i < length; ++i) {
      if (rng() % 4 == 0)
        text += "\r\n";
      else
        text += alphabet[rng() % sizeof alphabet];
    }
    s.SetText(text);
    const EditWindow& w = s.Win();
    for (Offset start = 1; start <= w.textEnd; ++start) {
      TextPos from = Counted(w, start);
      if (from.column == 0) continue;  // no command starts on the LF of a pair
      for (const auto& op : kOps) {
        TextPos p = from;
        op.op(s.ed, p);
        ASSERT_GE(p.offset, 1) << op.name;
        ASSERT_LE(p.offset, w.textEnd) << op.name;
        TextPos want = Counted(w, p.offset);
        // MoveRight and MoveLeft by a count may end between CR and LF.
        ASSERT_EQ(p.line, want.line) << op.name << " from " << start << " in " << Escaped(text);
        ASSERT_EQ(p.column, want.column) << op.name << " from " << start << " in " << Escaped(text);
      }
    }
  }
}

struct WalkCase {
  const char* text;  // with {|} at the start position
  Op op;
  Offset offset;
  uint16_t line, column;
};

class PositionCaseTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(PositionCaseTest, EndsWhereExpected) {
  Scenario s;
  s.Start();
  s.SetText(GetParam().text);
  TextPos p = s.Win().cursor;
  GetParam().op(s.ed, p);
  EXPECT_EQ(p, (TextPos{GetParam().offset, GetParam().line, GetParam().column})) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionCaseTest,
    ::testing::Values(
        // An LF at the very start is an ordinary character of line 1.
        WalkCase{"\nab\rc{|}d", PrevLineStart, 1, 1, 1},
        WalkCase{"ab\r\ncd\r\ne{|}f", PrevLineStart, 5, 2, 1},
        WalkCase{"ab\r\n\r\nc{|}d", PrevLineStart, 5, 2, 1},
        // Only delimiters before, and an empty first line: the text start.
        WalkCase{"\r\n  {|}x", WordLeft, 1, 1, 1}, WalkCase{"\r\n{|}x", WordLeft, 1, 1, 1},
        WalkCase{"  {|}x", WordLeft, 2, 1, 2}, WalkCase{"ab, {|}x", WordLeft, 1, 1, 1},
        WalkCase{"ab-c\td, {|}x", WordLeft, 1, 1, 1}, WalkCase{"a{|}b, cd", WordRight, 5, 1, 5},
        WalkCase{"ab{|}", WordRight, 3, 1, 3}, WalkCase{"x\r\n{|}ab", NextLineStart, 6, 2, 3}));

}  // namespace
}  // namespace qz::test
