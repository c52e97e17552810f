// Word wrap while typing, Alt+F paragraph formatting, Alt+J and Alt+C, and
// their refusal when word wrap is off.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/edit_case.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Checks how word wrap lays out text, mostly through tables of EditCase records that WrapTest
// hands to RunEditCase. A record gives the settings, the text before, the keys and the text
// expected after, with {|} marking the cursor in both texts, so the cursor's place is tested along
// with the bytes. The tables cover typing, paragraph formatting and aligning a line. The tests
// after them drive a Scenario themselves, for random texts, for word wrap switched off and for a
// text buffer that is nearly full.
class WrapTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(WrapTest, KeysGiveTheText) {
  RunEditCase(GetParam());
}

// The break comes when a character reaches the wrap column itself. In "The quick brown foxy" the
// "y" falls in column 20, so with a wrap of 20 the word moves down and the blank before it gives
// way to the line end. A comma is also a place to break but stays: in "abcd,efghij" with a wrap of
// 10, the "i" in column 10 sends "efghi" down and leaves "abcd,". A word with no earlier place to
// break stays whole, however long it gets.
INSTANTIATE_TEST_SUITE_P(
    Typing, WrapTest,
    ::testing::Values(
        EditCase{"LetterInColumn20MovesItsWord",
                 {.wrap = 20},
                 "{|}",
                 {"The quick brown foxy"},
                 "The quick brown\r\nfoxy{|}"},
        EditCase{"TypingGoesOnOnTheNewLine",
                 {.wrap = 20},
                 "{|}",
                 {"The quick brown foxy is"},
                 "The quick brown\r\nfoxy is{|}"},
        EditCase{"BlankInColumn20CarriesTheWordBefore",
                 {.wrap = 20},
                 "{|}",
                 {"The quick brown fox "},
                 "The quick brown\r\nfox {|}"},
        EditCase{"CommaStaysAtLineEnd", {.wrap = 10}, "{|}", {"abcd,efghij"}, "abcd,\r\nefghij{|}"},
        EditCase{"IndentationIsCopied",
                 {.wrap = 20},
                 "  {|}",
                 {"aaaa bbbb cccc dddd"},
                 "  aaaa bbbb cccc\r\n  dddd{|}"},
        EditCase{"WithoutAutoIndent",
                 {.indent = false, .wrap = 20},
                 "  {|}",
                 {"aaaa bbbb cccc dddd"},
                 "  aaaa bbbb cccc\r\ndddd{|}"},
        EditCase{"TypingInsideALongLineCarriesTheRest",
                 {.wrap = 10},
                 "abc defgh{|}ij klm",
                 {"x"},
                 "abc\r\ndefghx{|}ij klm"},
        EditCase{"TooLongAWordStaysOnItsLine",
                 {.wrap = 10},
                 "{|}",
                 {"abc defghijklmnop"},
                 "abc\r\ndefghijklmnop{|}"},
        EditCase{"TooLongAnIndentedWordStays",
                 {.wrap = 10},
                 "    {|}",
                 {"abcdefghijkl"},
                 "    abcdefghijkl{|}"},
        // Without auto-indent the new line starts in column 1, where the
        // word fits; once it is too long for that line too, it stays.
        EditCase{"IndentedWordWithoutAutoIndentWraps",
                 {.indent = false, .wrap = 10},
                 "    {|}",
                 {"abcdefg"},
                 "   \r\nabcdefg{|}"},
        EditCase{"WithoutAutoIndentAWordBreaksOnceAtMost",
                 {.indent = false, .wrap = 10},
                 "  {|}",
                 {"abcdefghijkl"},
                 " \r\nabcdefghijkl{|}"},
        EditCase{"BlanksWithNoWordOnTheLineStay",
                 {.wrap = 10},
                 "abc\r\n{|}",
                 {"            "},
                 "abc\r\n            {|}"}),
    EditCaseName);

// Paragraphs: three short lines, one end of line per paragraph break.
INSTANTIATE_TEST_SUITE_P(FormatParagraph, WrapTest,
                         ::testing::Values(EditCase{"ThreeShortLinesBecomeOne",
                                                    {.wrap = 70},
                                                    "{|}one two\r\nthree four\r\nfive\r\n\r\nnext",
                                                    {"Alt+F"},
                                                    "one two three four five\r\n\r\n{|}next"},
                                           EditCase{"BlankOnlyLineEndsTheParagraph",
                                                    {.wrap = 70},
                                                    "{|}aa\r\nbb\r\n   \r\ncc\r\ndd",
                                                    {"Alt+F"},
                                                    "aa bb\r\n   \r\n{|}cc\r\ndd"},
                                           EditCase{"SecondPressFormatsTheNextParagraph",
                                                    {.wrap = 70},
                                                    "{|}aa\r\nbb\r\n   \r\ncc\r\ndd",
                                                    {"Alt+F", "Alt+F"},
                                                    "aa bb\r\n   \r\ncc dd{|}"},
                                           EditCase{"FinalLineEndBecomesOneBlank",
                                                    {.wrap = 70},
                                                    "{|}aaa bbb\r\nccc\r\n",
                                                    {"Alt+F"},
                                                    "aaa bbb ccc {|}"},
                                           EditCase{"LinesBreakBeforeWrapLength",
                                                    {.wrap = 10},
                                                    "{|}aaa bbb ccc ddd eee\r\n\r\nx",
                                                    {"Alt+F"},
                                                    "aaa bbb \r\nccc ddd \r\neee\r\n\r\n{|}x"},
                                           EditCase{"BlanksCollapseBehindTheDelimiter",
                                                    {.wrap = 70},
                                                    "{|}aa,   bb  \r\n    cc",
                                                    {"Alt+F"},
                                                    "aa, bb cc{|}"},
                                           EditCase{"LastLineLosesTrailingBlanks",
                                                    {.wrap = 70},
                                                    "{|}aa\r\nbb   \r\n\r\ncc",
                                                    {"Alt+F"},
                                                    "aa bb\r\n\r\n{|}cc"},
                                           EditCase{"NewLinesKeepTheIndentation",
                                                    {.wrap = 12},
                                                    "{|}  aaa bbb ccc ddd",
                                                    {"Alt+F"},
                                                    "  aaa bbb \r\n  ccc ddd{|}"},
                                           EditCase{"FromAnEmptyLineStartsAtTheNextWord",
                                                    {.wrap = 70},
                                                    "aa\r\n{|}\r\nbb\r\ncc",
                                                    {"Alt+F"},
                                                    "aa\r\n\r\nbb cc{|}"},
                                           EditCase{"LinesBeforeTheCursorAreKept",
                                                    {.wrap = 70},
                                                    "aa\r\nbb {|}cc\r\ndd",
                                                    {"Alt+F"},
                                                    "aa\r\nbb cc dd{|}"}),
                         EditCaseName);

// With a wrap of 10, "abc" leaves 7 columns over. Justifying puts all 7 in front, so the "c"
// stands in column 10; centring puts 7 / 2 = 3 in front and adds no blanks behind. Outer blanks
// are removed before the width is taken, and the cursor ends on the first letter. The last text
// has 12 letters, more than the wrap length, so it gets no blanks in front.
INSTANTIATE_TEST_SUITE_P(
    AlignLine, WrapTest,
    ::testing::Values(
        EditCase{"JustifyEndsInWrapColumn", {.wrap = 10}, "{|}abc", {"Alt+J"}, "       {|}abc"},
        EditCase{"CentreLeavesTheOddColumnRight", {.wrap = 10}, "{|}abc", {"Alt+C"}, "   {|}abc"},
        EditCase{"OuterBlanksGoFirst", {.wrap = 10}, "  ab{|}c   ", {"Alt+J"}, "       {|}abc"},
        EditCase{"OnlyTheCursorsLine",
                 {.wrap = 10},
                 "x\r\n a{|}bc \r\ny",
                 {"Alt+C"},
                 "x\r\n   {|}abc\r\ny"},
        EditCase{"TooLongALineOnlyLosesOuterBlanks",
                 {.wrap = 10},
                 "  abcdefghijkl  {|}",
                 {"Alt+J"},
                 "{|}abcdefghijkl"}),
    EditCaseName);

// What layout may change: blanks and line ends. Everything else stays, in
// its order.
std::string Printing(const std::string& text) {
  // Tabs are kept in the result, so a tab lost or turned into blanks by the layout makes the
  // comparison fail.
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\r' && c != '\n') out += c;
  return out;
}

TEST(LayoutPropertyTest, FormattingKeepsEveryOtherByteInOrder) {
  // A fixed seed gives the same texts in every run, so a failure can be repeated. Adding or
  // removing a call to rng changes all the rounds after it.
  std::mt19937 rng(2024);
  // Blanks and CR LF stand here twice and are therefore drawn twice as often. The lone CR tests a
  // byte that is only half of a line end.
  const char* alphabet[] = {"ab", "cde", "fghijk", " ", " ", ",", "\t", "\r\n", "\r\n", "\r"};
  const char* keys[] = {"Alt+F", "Alt+J", "Alt+C"};
  for (int round = 0; round < 300; ++round) {
    Scenario s;
    s.Start();
    // Gives 3 to 27 and never 0: if the keys were refused, the text would stay as it was and the
    // test would pass without proving anything.
    s.ed.config.settings.wrapLength = static_cast<uint16_t>(3 + rng() % 25);
    s.ed.config.settings.autoIndent = rng() % 2 == 0;
    std::string text;
    int pieces = static_cast<int>(rng() % 30);
    // The 10 must match the number of entries in alphabet, as the 3 below must match keys.
    for (int i = 0; i < pieces; ++i) text += alphabet[rng() % 10];
    // The + 1 allows a cursor behind the last byte and keeps the divisor above zero when the text
    // is empty.
    size_t at = rng() % (text.size() + 1);
    // Keeps the cursor from standing between the CR and LF of one line end: in "ab\r\n", 3 becomes
    // 4. The two range checks come first, so that both bytes looked at exist.
    if (at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n') ++at;
    s.SetText(text.substr(0, at) + "{|}" + text.substr(at));
    const char* key = keys[rng() % 3];
    // The second press works on what the first one left, so text that has already been laid out is
    // tested too.
    s.Keys({key, key});
    s.Run();
    EXPECT_EQ(Printing(s.Text()), Printing(text))
        << key << " on " << ::testing::PrintToString(text);
  }
}

TEST(WrapOffTest, FormatJustifyAndCentreRefuse) {
  for (const char* key : {"Alt+F", "Alt+J", "Alt+C"}) {
    // A new scenario for each key, because the one before ends with its error still waiting for
    // Esc.
    Scenario s;
    s.Start();
    // Each key would leave a trace here: Alt+J and Alt+C would remove the outer blanks, and Alt+F
    // would join the two lines. The wrap length is not set, so the test relies on word wrap being
    // off by default.
    s.SetText("  ab{|}c  \r\nde");
    s.Keys({key});
    s.Run();  // ends in the error's wait for Esc
    EXPECT_EQ(s.RowTrimmed(25), "Not in word wrap mode (press Esc)") << key;
    EXPECT_EQ(s.TextWithCursor(), "  ab{|}c  \r\nde") << key;
    EXPECT_FALSE(s.Win().changed) << key;
  }
}

TEST(WrapFullBufferTest, NoRoomForTheBreakKeepsTheBlankAndTheCursor) {
  Scenario s;
  s.Start();
  s.ed.config.settings.wrapLength = 10;
  // One byte of room: the typed letter fits, the line break does not.
  const std::string filler = std::string(65532 - 11, 'z') + "\r\n";
  // The filler is 65521 letters and a line end, 65523 bytes; with the 9 of "abc defgh" that makes
  // 65532. The "i" takes the last free byte and falls in column 10, which calls for a break.
  // Putting CR LF in place of the blank would need one byte more.
  s.SetText(filler + "abc defgh{|}");
  // Esc answers the error message, so that Run ends with the editor back in the text.
  s.Keys({"i", "Esc"});
  s.Run();
  // Compared past the filler, so that a failure prints a short text.
  EXPECT_EQ(s.TextWithCursor().substr(filler.size()), "abc defghi{|}");
  // The end of the text has moved by the typed letter alone, right up to the limit.
  EXPECT_EQ(s.Win().textEnd, kTextBufferSize);
  // Exactly one tone: the break that failed is reported once and not tried again.
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kErrorTone}));
}

}  // namespace
}  // namespace qz::test
