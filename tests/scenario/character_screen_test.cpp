// A UTF-8 Unix text on the screen: each character in its cells, wide ones
// in two, marks with their base, the view scrolled by cells over whole
// characters, and the cursor and the status line's column on cells.
#include <gtest/gtest.h>

#include <string>

#include "console/refresh.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

const std::string kWide = "\xe6\x9d\xb1";  // 東

// Loads `file` as A.TXT and presses `keys`.
void Show(Scenario& s, const std::string& file, const std::vector<std::string>& keys = {}) {
  s.Start();
  s.WriteFile("A.TXT", file);
  s.Keys({"F3", "A.TXT", "Enter"});
  s.Keys(keys);
  s.Run();
  ASSERT_EQ(s.Win().form, TextForm::UnixUtf8);
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

TEST(CharacterScreenTest, RowsShowTheirCharacters) {
  const struct {
    std::string line, shown;
  } cases[] = {
      {"Price: 5 \xe2\x82\xac, Caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x80\x94 "
       "\xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x98\x80",
       "Price: 5 €, Café “quoted” — 東京 😀"},
      {"e\xcc\x81 \xc5\x82 \xce\xa3", "e\xcc\x81 ł Σ"},  // a combining acute with its base
      // A wide character that column 80 would cut shows as a blank there.
      {std::string(79, 'a') + kWide + "b", std::string(79, 'a')},
  };
  for (const auto& c : cases) {
    Scenario s;
    Show(s, c.line + "\n");
    EXPECT_EQ(s.RowTrimmed(1), c.shown);
    EXPECT_EQ(s.Row(1).substr(0, c.shown.size()), c.shown);
  }
}

TEST(CharacterScreenTest, TheByteOrderMarkIsNotShownAndIllFormedBytesAreMarks) {
  Scenario s;
  Show(s, "\xef\xbb\xbfhello\n\xc3\xa9x\n", {"End"});
  EXPECT_EQ(s.RowTrimmed(1), "hello");
  EXPECT_EQ(s.RowTrimmed(25).substr(11, 3), "C 6");
  EXPECT_EQ(s.platform.cursorColumn(), 6);
  // A byte left of a character that is no longer whole shows as one mark.
  s.Win().at(11) = 0x80;
  RefreshScreen(s.ed);
  EXPECT_EQ(s.RowTrimmed(2), "\xef\xbf\xbd\xef\xbf\xbdx");
}

TEST(CharacterScreenTest, TheCursorAndTheColumnCountCells) {
  Scenario s;
  Show(s, "Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac!\n", {"End"});
  EXPECT_EQ(s.Win().cursor.column, 14);  // the byte column stays
  EXPECT_EQ(s.RowTrimmed(25).substr(11, 4), "C 11");
  EXPECT_EQ(s.platform.cursorColumn(), 11);
}

TEST(CharacterScreenTest, TheViewScrollsByCellsOverWholeCharacters) {
  // "a" and 40 wide characters take 81 cells; at the line end the view
  // starts at cell 3, the right half of the first wide character.
  Scenario s;
  Show(s, "a" + Repeat(kWide, 40) + "\nnext\n", {"End"});
  EXPECT_EQ(s.Win().leftColumn, 3);
  EXPECT_EQ(s.RowTrimmed(1), " " + Repeat(kWide, 39));
  EXPECT_EQ(s.RowTrimmed(2), "xt");
  EXPECT_EQ(s.platform.cursorColumn(), 80);
  EXPECT_EQ(s.RowTrimmed(25).substr(11, 4), "C 82");
  // Back at the start the whole line shows from its first cell.
  s.Keys({"Home"});
  s.Run();
  EXPECT_EQ(s.Win().leftColumn, 1);
  EXPECT_EQ(s.Row(1), "a" + Repeat(kWide, 39) + " ");
}

// A block over characters of several bytes highlights their cells, both
// of a wide one's, and the blanks after the line end it runs over.
TEST(CharacterScreenTest, ABlockHighlightsTheCellsOfItsCharacters) {
  Scenario s;
  s.Start();
  s.SetText("a{^}\xc3\xa9" + kWide + "\r\nb{|}c");
  s.Win().form = TextForm::UnixUtf8;
  RefreshScreen(s.ed);
  const Byte normal = s.platform.attrAt(1, 1);
  const Byte marked = s.platform.attrAt(2, 1);
  EXPECT_NE(marked, normal);
  for (int c = 2; c <= 80; ++c) EXPECT_EQ(s.platform.attrAt(c, 1), marked) << c;
  EXPECT_EQ(s.platform.attrAt(1, 2), marked);
  EXPECT_EQ(s.platform.attrAt(2, 2), normal);
  EXPECT_EQ(s.RowTrimmed(1), "a\xc3\xa9" + kWide);
}

}  // namespace
}  // namespace qz::test
