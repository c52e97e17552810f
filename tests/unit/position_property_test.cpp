// Every position operation, from every start on texts full of CR LF pairs,
// lone CRs, lone LFs and delimiters, keeps line and column equal to a count
// from the start of the text.
#include <gtest/gtest.h>

#include <random>

#include "support/text_window.h"
#include "text/position.h"

namespace qz::test {
namespace {

using Op = void (*)(const EditWindow&, TextPos&);

struct NamedOp {
  const char* name;
  Op op;
};

const NamedOp kOps[] = {
    {"LineStart", LineStart},
    {"LineEnd", LineEnd},
    {"MoveRight1", [](const EditWindow& w, TextPos& p) { MoveRight(w, p, 1); }},
    {"MoveRight2", [](const EditWindow& w, TextPos& p) { MoveRight(w, p, 2); }},
    {"MoveRight7", [](const EditWindow& w, TextPos& p) { MoveRight(w, p, 7); }},
    {"MoveLeft1", [](const EditWindow& w, TextPos& p) { MoveLeft(w, p, 1); }},
    {"MoveLeft2", [](const EditWindow& w, TextPos& p) { MoveLeft(w, p, 2); }},
    {"MoveLeft9", [](const EditWindow& w, TextPos& p) { MoveLeft(w, p, 9); }},
    {"WordRight", WordRight},
    {"WordLeft", WordLeft},
    {"NextLineStart", NextLineStart},
    {"PrevLineStart", PrevLineStart},
};

TEST(PositionPropertyTest, LineAndColumnStayCounted) {
  std::mt19937 rng(12345);
  const char alphabet[] = {'a', 'b', ' ', ',', '.', '\t', '-', '\r', '\n'};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    int length = static_cast<int>(rng() % 40);
    for (int i = 0; i < length; ++i) {
      if (rng() % 4 == 0)
        text += "\r\n";
      else
        text += alphabet[rng() % sizeof alphabet];
    }
    TextWindow t(text);
    const EditWindow& w = t.window;
    for (Offset start = 1; start <= w.textEnd; ++start) {
      TextPos from = PositionOf(w, start);
      if (from.column == 0) continue;  // no command starts on the LF of a pair
      for (const auto& op : kOps) {
        TextPos p = from;
        op.op(w, p);
        ASSERT_GE(p.offset, 1) << op.name;
        ASSERT_LE(p.offset, w.textEnd) << op.name;
        TextPos want = PositionOf(w, p.offset);
        // MoveRight and MoveLeft by a count may end between CR and LF.
        ASSERT_EQ(p.line, want.line) << op.name << " from " << start << " in "
                                     << "\"" << Escaped(text) << "\"";
        ASSERT_EQ(p.column, want.column) << op.name << " from " << start << " in "
                                         << "\"" << Escaped(text) << "\"";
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
  TextWindow t(GetParam().text);
  TextPos p = t.Marked();
  GetParam().op(t.window, p);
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
