// Character boundaries and cell columns over a window's text, in the UTF-8
// form and in the byte forms.
#include "text/characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text_window.h"

namespace qz::test {
namespace {

struct Case {
  TextForm form;
  std::vector<std::string> characters;  // the text, cut into its characters
  std::vector<int> cells;               // the cells of each
};

TEST(CharactersTest, BoundariesAndCellsOfEachCharacter) {
  const Case cases[] = {
      {TextForm::UnixUtf8,
       {"C", "a", "f", "\xC3\xA9", "\r\n", "5", "\xE2\x82\xAC"},
       {1, 1, 1, 1, 1, 1, 1}},
      {TextForm::UnixUtf8, {"e\xCC\x81", "\xE6\x9D\xB1", "\xF0\x9F\x98\x80", "!"}, {1, 2, 2, 1}},
      {TextForm::UnixUtf8, {"\xEF\xBB\xBF", "a", "\x80", "\r\n", "\xCC\x81"}, {0, 1, 1, 1, 1}},
      // The same bytes in a code page 437 text are one character each.
      {TextForm::Dos, {"\xC3", "\xA9", "\r\n", "\xE2", "\x82", "\xAC"}, {1, 1, 1, 1, 1, 1}},
      {TextForm::UnixBytes, {"\xEF", "\xBB", "\xBF", "a"}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    std::string text;
    std::vector<Offset> starts;
    for (const std::string& ch : c.characters) {
      starts.push_back(static_cast<Offset>(text.size() + 1));
      text += ch;
    }
    SCOPED_TRACE(text);
    TextWindow t(text);
    EditWindow& w = t.window;
    w.form = c.form;
    starts.push_back(w.textEnd);
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
      EXPECT_EQ(NextCharacter(w, starts[k]), starts[k + 1]) << k;
      EXPECT_EQ(PreviousCharacter(w, starts[k + 1]), starts[k]) << k;
      EXPECT_EQ(CharacterCellsAt(w, starts[k]), c.cells[k]) << k;
      for (Offset inside = starts[k] + 1; inside < starts[k + 1]; ++inside)
        EXPECT_FALSE(CharacterBoundary(w, inside)) << inside;
      EXPECT_TRUE(CharacterBoundary(w, starts[k]));
    }
  }
}

TEST(CharactersTest, CellColumnsAndTheCellsBackToOffsets) {
  // "a東é😀b": cells 1, 2-3, 4, 5-6, 7; offsets 1, 2, 5, 7, 11.
  TextWindow t("x\r\na\xE6\x9D\xB1\xC3\xA9\xF0\x9F\x98\x80{|}b");
  EditWindow& w = t.window;
  w.form = TextForm::UnixUtf8;
  const TextPos end = t.Marked();
  EXPECT_EQ(end.column, 11);  // the byte column stays as it is
  EXPECT_EQ(CellColumn(w, end), 7);
  EXPECT_EQ(CellColumn(w, PositionOf(w, 3)), 0);  // the LF of the pair
  const Offset line = 4;
  const struct {
    uint16_t cell;
    Offset at;
  } cells[] = {{1, 4}, {2, 5}, {3, 5}, {4, 8}, {5, 10}, {6, 10}, {7, 14}, {8, 15}, {40, 15}};
  for (const auto& c : cells) EXPECT_EQ(OffsetAtCell(w, line, c.cell), c.at) << c.cell;

  w.form = TextForm::Dos;
  EXPECT_EQ(CellColumn(w, end), 11);
  EXPECT_EQ(OffsetAtCell(w, line, 3), 6);
}

// A TAB of a Unix text runs to the next multiple of 8 cells from where it
// stands, and a cell inside its blanks is the TAB's; in a DOS text a TAB is
// one cell.
TEST(CharactersTest, ATabOfAUnixTextTakesTheCellsToTheNextTabStop) {
  struct Character {
    Offset at;  // in the line
    int cells;
    uint16_t cell;
  };
  const struct {
    TextForm form;
    std::string line;
    std::vector<Character> characters;
    uint16_t endCell;
  } cases[] = {
      // "ab", TAB (3-8), "c" (9), TAB (10-16), TAB (17-24), "x" (25).
      {TextForm::Unix,
       "ab\tc\t\tx",
       {{1, 1, 1}, {3, 6, 3}, {4, 1, 9}, {5, 7, 10}, {6, 8, 17}, {7, 1, 25}},
       26},
      {TextForm::UnixBytes, "\t\xFF\t", {{1, 8, 1}, {2, 1, 9}, {3, 7, 10}}, 17},
      // A wide character and one of two bytes before the TABs.
      {TextForm::UnixUtf8,
       "\xE6\x9D\xB1\t\xC3\xA9\t\tx",
       {{1, 2, 1}, {4, 6, 3}, {5, 1, 9}, {7, 7, 10}, {8, 8, 17}, {9, 1, 25}},
       26},
      {TextForm::Dos, "ab\tc", {{3, 1, 3}, {4, 1, 4}}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TextWindow t("x\r\n" + c.line);
    EditWindow& w = t.window;
    w.form = c.form;
    const Offset lineStart = 4;
    for (const Character& ch : c.characters) {
      const Offset at = static_cast<Offset>(lineStart + ch.at - 1);
      EXPECT_EQ(CharacterCellsAt(w, at), ch.cells) << ch.at;
      EXPECT_EQ(CellColumn(w, PositionOf(w, at)), ch.cell) << ch.at;
      for (int k = 0; k < ch.cells; ++k)
        EXPECT_EQ(OffsetAtCell(w, lineStart, static_cast<uint16_t>(ch.cell + k)), at)
            << ch.at << " + " << k;
    }
    EXPECT_EQ(CellColumn(w, PositionOf(w, w.textEnd)), c.endCell);
  }
}

}  // namespace
}  // namespace qz::test
