// Editing a UTF-8 Unix text: every key takes whole characters (a letter with
// its marks, a wide character, an emoji), the status line counts screen
// columns, and the file written is always valid UTF-8 with no character
// split.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

struct Utf8Case {
  const char* name;
  std::string file;  // LF line ends
  std::vector<std::string> keys;
  std::string saved;
  int column = 0;  // the status line's column after the keys; 0: not checked
  uint16_t wrap = 0;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

// The column the status line shows, or -1 when it shows none.
int StatusColumn(Scenario& s) {
  const std::string row = s.RowTrimmed(25);
  const size_t c = row.find(" C ");
  if (row.rfind("A  L", 0) != 0 || c == std::string::npos) return -1;
  const size_t digits = row.find_first_not_of(' ', c + 3);
  if (digits == std::string::npos || !std::isdigit(static_cast<unsigned char>(row[digits])))
    return -1;
  return std::stoi(row.substr(digits));
}

class Utf8EditTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8EditTest, KeysTakeWholeCharactersAndTheFileStaysUtf8) {
  const Utf8Case& c = GetParam();
  Scenario s;
  s.Start();
  s.ed.config.settings.wrapLength = c.wrap;
  s.WriteFile("A.TXT", c.file);
  s.Keys({"F3", "A.TXT", "Enter"});
  s.Run();
  s.Keys(c.keys);
  s.Run();
  if (c.column != 0) {
    s.Keys({"Ins", "Ins"});  // a message shown gives way to the status line
    s.Run();
    EXPECT_EQ(StatusColumn(s), c.column) << s.RowTrimmed(25);
  }
  s.Keys({"F2"});
  s.Run();
  const std::string saved = s.ReadFile("A.TXT");
  EXPECT_EQ(Escaped(saved), Escaped(c.saved));
  EXPECT_TRUE(IsValidUtf8(saved)) << Escaped(saved);
}

// é (2 bytes), € (3), ł (2), “ ” — (3 each), e with a combining acute
// (1 + 2), 東京 (3 each, two cells), 😀 (4, two cells).
INSTANTIATE_TEST_SUITE_P(
    Keys, Utf8EditTest,
    ::testing::Values(
        Utf8Case{"RightStepsOverTheEuro",
                 "5\xe2\x82\xacx\n",
                 {"Right", "Right", "Del"},
                 "5\xe2\x82\xac\n",
                 3},
        Utf8Case{"LeftAndBackspace",
                 "a\xe2\x82\xac"
                 "b\n",
                 {"End", "Left", "Backspace"},
                 "ab\n",
                 2},
        Utf8Case{"DelTakesALetterWithItsMark", "e\xcc\x81x\n", {"Del"}, "x\n", 1},
        Utf8Case{"RightPassesTheMark", "e\xcc\x81x\n", {"Right", "y"}, "e\xcc\x81yx\n", 3},
        Utf8Case{"WideCharactersTakeTwoColumns",
                 "\xe6\x9d\xb1\xe4\xba\xac"
                 "x\n",
                 {"Right", "Right", "Backspace"},
                 "\xe6\x9d\xb1x\n",
                 3},
        Utf8Case{"AnEmojiIsOneCharacter",
                 "\xf0\x9f\x98\x80"
                 "a\n",
                 {"Right"},
                 "\xf0\x9f\x98\x80"
                 "a\n",
                 3},
        Utf8Case{"DelOfAnEmoji",
                 "\xf0\x9f\x98\x80"
                 "a\n",
                 {"Del"},
                 "a\n",
                 1},
        Utf8Case{"WordRight",
                 "caf\xc3\xa9 na\xc3\xafve \xe2\x82\xacuro\n",
                 {"Ctrl+Right", "Ctrl+Right", "Del"},
                 "caf\xc3\xa9 na\xc3\xafve uro\n",
                 12},
        Utf8Case{"WordLeft",
                 "\xe2\x80\x9cq\xe2\x80\x9d \xe2\x80\x94 x\n",
                 {"End", "Ctrl+Left", "Ctrl+Left", "Backspace"},
                 "\xe2\x80\x9cq\xe2\x80\x9d\xe2\x80\x94 x\n",
                 4},
        Utf8Case{"EndCountsColumns",
                 "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\n",
                 {"End"},
                 "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\n",
                 4},
        Utf8Case{"DownKeepsTheScreenColumn",
                 "ab\xe2\x82\xac"
                 "d\n\xe2\x82\xac"
                 "bcd\n",
                 {"Right", "Right", "Right", "Down", "Del"},
                 "ab\xe2\x82\xac"
                 "d\n\xe2\x82\xac"
                 "bc\n",
                 4},
        Utf8Case{"DownIntoWideCharacters",
                 "abcd\n\xe6\x9d\xb1\xe4\xba\xac\n",
                 {"Right", "Right", "Right", "Down", "Del"},
                 "abcd\n\xe6\x9d\xb1\n",
                 3},
        Utf8Case{"DeleteWord", "x \xe2\x82\xacuro y\n", {"Right", "Right", "Alt+W"}, "x y\n", 3},
        Utf8Case{"CutAndPasteABlock",
                 "a\xe2\x82\xac"
                 "b\n",
                 {"F5", "Right", "Right", "F6", "End", "F8"},
                 "ba\xe2\x82\xac\n",
                 2},
        Utf8Case{"Find",
                 "x \xc5\x82 y \xc5\x82\n",
                 {"F4", "\xc5\x82", "Enter", "Enter", "Del"},
                 "x  y \xc5\x82\n",
                 3},
        Utf8Case{"FindFoldsTheCase",
                 "x \xc5\x81 y\n",
                 {"F4", "\xc5\x82", "Enter", "I", "Enter", "Del"},
                 "x  y\n",
                 3},
        Utf8Case{"FindFoldsGreekAndCyrillic",
                 "\xe2\x82\xac \xce\xa9 \xd0\x96\n",
                 {"F4", "\xcf\x89 \xd0\xb6", "Enter", "I", "Enter", "Del"},
                 "\xe2\x82\xac  \xd0\x96\n",
                 3},
        Utf8Case{"FindNeverSplitsALetterFromItsMark",
                 " e\xcc\x81 e\n",
                 {"F4", "e", "Enter", "", "Enter", "Del"},
                 " e\xcc\x81 \n",
                 4},
        Utf8Case{"Replace",
                 "a\xe2\x82\xac"
                 "b\xe2\x82\xac\n",
                 {"Shift+F4", "\xe2\x82\xac", "Enter", "EUR", "Enter", "N", "Enter"},
                 "aEURbEUR\n"},
        Utf8Case{
            "FormatCountsColumns",
            "\xe2\x82\xac\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9\n",
            {"Alt+F"},
            "\xe2\x82\xac\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9 \n\xc3\xa9\xc3\xa9\xc3\xa9 \n",
            0,
            10},
        Utf8Case{"JustifyCountsColumns",
                 "\xe6\x9d\xb1\xe4\xba\xac\n",
                 {"Alt+J"},
                 "      \xe6\x9d\xb1\xe4\xba\xac\n",
                 0,
                 10},
        Utf8Case{"SwapCase",
                 "\xc3\x89t\xc3\x89 \xc5\x82\xe2\x82\xac\n",
                 {"F5", "End", "Alt+T"},
                 "\xc3\xa9T\xc3\xa9 \xc5\x81\xe2\x82\xac\n"},
        Utf8Case{"OverwriteTakesTheWholeCharacter",
                 "\xe2\x82\xac"
                 "ab\n",
                 {"Ins", "x"},
                 "xab\n",
                 2},
        Utf8Case{"OverwriteWithALetterOfCodePage437",
                 "a\xe2\x82\xac\n",
                 {"Ins", "Right", "\xc3\xa9"},
                 "a\xc3\xa9\n",
                 3},
        Utf8Case{"OverwriteALetterWithItsMark",
                 "e\xcc\x81x\n",
                 {"Ins", "\xe2\x82\xac"},
                 "\xe2\x82\xacx\n",
                 2},
        Utf8Case{"TypedCharactersOfEveryKind",
                 "\xe2\x82\xac\n",
                 {"End", "\xe2\x80\x94\xc5\x82\xe6\x9d\xb1\xf0\x9f\x98\x80"},
                 "\xe2\x82\xac\xe2\x80\x94\xc5\x82\xe6\x9d\xb1\xf0\x9f\x98\x80\n",
                 8},
        Utf8Case{"TypingAndBackspaceLeaveTheFile",
                 "Caf\xc3\xa9 \xe2\x82\xac\n",
                 {"End", "\xe2\x82\xac", "Backspace"},
                 "Caf\xc3\xa9 \xe2\x82\xac\n",
                 7},
        Utf8Case{"AByteOrderMarkStaysInFront",
                 "\xef\xbb\xbfx\xe2\x82\xac\n",
                 {"Ctrl+PgUp", "y", "Home", "Backspace"},
                 "\xef\xbb\xbfyx\xe2\x82\xac\n",
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A Unix text held in code page 437 that is given a character without a
// byte there becomes a UTF-8 text, and undo gives back text and form.
TEST(Utf8FormTest, ACharacterWithoutAByteMakesAUnixTextUtf8) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", "caf\xc3\xa9 \xe2\x94\x80\n");
  s.Keys({"F3", "A.TXT", "Enter", "End", "\xe2\x82\xac", "F2"});
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("A.TXT")), Escaped("caf\xc3\xa9 \xe2\x94\x80\xe2\x82\xac\n"));
  EXPECT_EQ(s.Win().form, TextForm::UnixUtf8);
  s.Keys({"Alt+Backspace", "F2"});
  s.Run();
  EXPECT_EQ(s.Win().form, TextForm::Unix);
  EXPECT_EQ(Escaped(s.ReadFile("A.TXT")), Escaped("caf\xc3\xa9 \xe2\x94\x80\n"));
}

// A DOS text cannot hold such a character: it is left out, with a message.
TEST(Utf8FormTest, ADosTextLeavesOutWhatItCannotHold) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", "ab\r\n");
  s.Keys({"F3", "A.TXT", "Enter", "\xe2\x82\xac"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "1 character(s) without a CP437 glyph left out");
  EXPECT_EQ(s.Text(), "ab\r\n");
}

// Pictures of the control bytes: a DOS text takes ☺ as 01h but leaves out
// ♪, ◙ and →, which would make line ends or an end mark; a Unix text keeps
// each as a character.
TEST(Utf8FormTest, PicturesOfControlBytes) {
  const std::string pictures = "\xe2\x98\xba\xe2\x99\xaa\xe2\x97\x99\xe2\x86\x92";  // ☺♪◙→
  Scenario s;
  s.Start();
  s.WriteFile("D.TXT", "d\r\n");
  s.Keys({"F3", "D.TXT", "Enter"});
  s.Run();
  s.platform.pushPaste(pictures);
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("D.TXT")), Escaped("\x01"
                                                  "d\r\n\x1a"));
  s.WriteFile("U.TXT", "u\n");
  s.Keys({"F3", "U.TXT", "Enter"});
  s.Run();
  s.platform.pushPaste(pictures);
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("U.TXT")), Escaped(pictures + "u\n"));
}

// The paste buffer and the find text carry their characters between a
// UTF-8 text and a DOS text.
TEST(Utf8FormTest, BlocksAndFindTextsGoBetweenForms) {
  Scenario s;
  s.Start();
  s.WriteFile("U.TXT", "!\xc3\xa9\xe2\x82\xac!\n");
  s.WriteFile("D.TXT", "x\x82y\r\n");
  // A block of the UTF-8 text pasted into the DOS text: é as its byte, €
  // left out.
  s.Keys({"F3", "U.TXT", "Enter", "F5", "End", "F7", "F9", "F3", "D.TXT", "Enter", "F8"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "1 character(s) without a CP437 glyph left out");
  EXPECT_EQ(Escaped(s.Text()), Escaped("!\x82!x\x82y\r\n"));
  // A block of the DOS text pasted into the UTF-8 text: 82h as é.
  s.Keys({"Ctrl+PgUp", "F5", "Right", "Right", "F7", "Shift+F9", "Ctrl+PgDn", "F8"});
  s.Run();
  EXPECT_EQ(Escaped(s.Text()), Escaped("!\xc3\xa9\xe2\x82\xac!\r\n!\xc3\xa9"));
  // é found in the DOS text as its byte, then found again by Alt+R in the
  // UTF-8 text as its two bytes.
  s.Keys({"F9", "Ctrl+PgUp", "F4", "\xc3\xa9", "Enter", "Enter"});
  s.Run();
  EXPECT_EQ(s.Win().cursor.offset, 2);
  s.Keys({"Shift+F9", "Ctrl+PgUp", "Alt+R"});
  s.Run();
  EXPECT_EQ(s.Win().cursor.offset, 2);
  // € found in the UTF-8 text is in the DOS text nowhere.
  s.Keys({"F4", "\xe2\x82\xac", "Enter", "Enter", "F9", "Ctrl+PgUp", "Alt+R"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "String not found (press Esc)");
}

// The status line shows a name's characters as themselves.
TEST(Utf8FormTest, TheStatusLineShowsTheNameAsItIs) {
  Scenario s;
  s.Start();
  s.platform.setEnvironment("HOME", "/nowhere");
  s.WriteFile("\xe2\x82\xacuro \xc5\x82.txt", "x\n");
  s.Keys({"F3", "\xe2\x82\xacuro \xc5\x82.txt", "Enter", "Ins", "Ins"});
  s.Run();
  EXPECT_NE(s.RowTrimmed(25).find("/\xe2\x82\xacuro \xc5\x82.txt "), std::string::npos)
      << s.RowTrimmed(25);
}

}  // namespace
}  // namespace qz::test
