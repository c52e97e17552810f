// Find and replace: where the searches start and stop, the folding of a to
// z, the proposed find text, the replace loop and the repeat key.
#include <gtest/gtest.h>

#include <vector>

#include "console/refresh.h"
#include "edit/search.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Row 25 while the error report that the keys end in waits for Esc.
std::string ErrorShown(const std::string& text, const std::vector<std::string>& keys) {
  // Uses a scenario of its own and expects keys without the closing Esc, because the report leaves
  // row 25 once Esc is pressed. Callers run the same keys again, with Esc, to check the state that
  // remains.
  Scenario s;
  s.Start();
  s.SetText(text);
  s.Keys(keys);
  s.Run();
  return s.RowTrimmed(25);
}

struct FindCase {
  std::string name;
  std::string before;
  std::vector<std::string> find;  // keys typed into the find field
  std::string options;
  std::string after;  // empty: "String not found"
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

// The keys are F4, the find text, Enter, the options, Enter. An empty find list takes the field as
// proposed. On a miss, the keys run a second time in ErrorShown, since the first run has already
// dismissed the report.
TEST_P(FindTest, F4MovesToTheMatchOrReportsNone) {
  const FindCase& c = GetParam();
  std::vector<std::string> keys = {"F4"};
  keys.insert(keys.end(), c.find.begin(), c.find.end());
  keys.push_back("Enter");
  if (!c.options.empty()) keys.push_back(c.options);
  keys.push_back("Enter");
  Scenario s;
  s.Start();
  s.SetText(c.before);
  s.Keys(keys);
  // Answers the error report, so that the cursor and the text are checked after the command has
  // ended.
  if (c.after.empty()) s.Keys({"Esc"});
  s.Run();
  if (!c.after.empty()) {
    EXPECT_EQ(s.TextWithCursor(), c.after);
    EXPECT_TRUE(s.platform.tones().empty());
  } else {
    // A search that finds nothing leaves the cursor where it was.
    EXPECT_EQ(s.TextWithCursor(), c.before);
    EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kErrorTone}));
    EXPECT_EQ(ErrorShown(c.before, keys), "String not found (press Esc)");
  }
  EXPECT_FALSE(s.Win().changed);
}

// Offsets count from 1 and a forward search starts one past the cursor: in "ab ab" with the cursor
// at 1 it starts at 2 and finds 4, and a match at 1 is out of its reach. Backward, only the start
// must lie before the cursor: in "xabc" with the cursor at 3, the match at 2 to 3 counts. The
// bracket 5Bh and the brace 7Bh differ by 20h just as A and a do, but are not folded. In the block
// case, the cursor is at 5 and the match at 8.
INSTANTIATE_TEST_SUITE_P(
    Search, FindTest,
    ::testing::Values(
        FindCase{"ForwardSkipsTheMatchUnderTheCursor", "{|}ab ab", {"ab"}, "", "ab {|}ab"},
        FindCase{"ForwardNeverFindsOffsetOne", "{|}ab", {"ab"}, "", ""},
        FindCase{"BackwardFindsOffsetOne", "ab{|}", {"ab"}, "R", "{|}ab"},
        FindCase{"ForwardStopsBeforeTheEndMark", "{|}xab", {"ab", "Ctrl+Z"}, "", ""},
        FindCase{"BackwardStopsBeforeTheEndMark", "xab{|}", {"ab", "Ctrl+Z"}, "R", ""},
        FindCase{"BackwardTakesTheNearestStart", "ab ab ab{|}", {"ab"}, "R", "ab ab {|}ab"},
        FindCase{"BackwardMatchMayCoverTheCursor", "xa{|}bc", {"ab"}, "R", "x{|}abc"},
        FindCase{"ExactWithoutI", "{|}x ABC", {"abc"}, "", ""},
        FindCase{"IFoldsTheText", "{|}x ABC", {"abc"}, "i", "x {|}ABC"},
        FindCase{"IFoldsTheFindText", "{|}x abc", {"ABC"}, "I", "x {|}abc"},
        FindCase{"IFoldsBackward", "x aBc{|}", {"AbC"}, "IR", "x {|}aBc"},
        FindCase{"IFoldsOnlyLetters", "{|}x {", {"["}, "I", ""},
        // CP437: 82h is e acute, 90h E acute.
        FindCase{"IKeepsAccentsApart", "{|}x \x82", {"\u00C9"}, "I", ""},
        FindCase{"IMatchesAnAccentItself", "{|}x \x82", {"\u00E9"}, "I", "x {|}\x82"},
        FindCase{"LineBreakMatchesAcrossLines",
                 "{|}x\r\nab\r\ncd",
                 {"b", "Ctrl+Enter", "c"},
                 "",
                 "x\r\na{|}b\r\ncd"},
        FindCase{"LineBreakFromTheBlock", "{^}b\r\nc{|}x ab\r\ncd", {}, "", "b\r\ncx a{|}b\r\ncd"},
        // A lone LF is a character; the LF of a CR LF pair is half a line
        // break and no place for the cursor.
        FindCase{"LoneLineFeed", "{|}a\r\nb\nc", {"Ctrl+J"}, "", "a\r\nb{|}\nc"},
        FindCase{"NeverInsideALineBreak", "a\r\nb{|}", {"Ctrl+J"}, "R", ""},
        FindCase{"LongestFindText",
                 "{|}x" + std::string(256, 'q'),
                 {std::string(255, 'q')},
                 "",
                 "x{|}" + std::string(256, 'q')}),
    [](const auto& info) { return info.param.name; });

// Each search starts one byte after the last match, not behind its end. In "xaaa" the finds are at
// 2 and then at 3; from 4 on just one a is left, so the third search fails and leaves the cursor
// at 3.
TEST(FindTest, SuccessiveFindsStepOverOverlappingMatches) {
  Scenario s;
  s.Start();
  s.SetText("{|}xaaa");
  s.Keys({"F4", "aa", "Enter", "Enter"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "x{|}aaa");
  s.Keys({"Alt+R"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "xa{|}aa");
  s.Keys({"Alt+R", "Esc"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "xa{|}aa");
  EXPECT_EQ(s.platform.tones().size(), 1u);
}

TEST(FindTest, TheBlockIsProposedUpTo255Bytes) {
  for (size_t size : {size_t{255}, size_t{256}}) {
    const std::string block(size, 'q');
    Scenario s;
    s.Start();
    // A marker value: if the block is too long to be proposed, the field offers this text instead
    // and Enter takes it.
    s.ed.find.findText = "old";
    s.SetText("{^}" + block + "{|}x");
    s.Keys({"F4", "Enter", "Esc"});  // take the field as proposed, Esc at the options
    s.Run();
    // Enter has already stored the find text by the time Esc is pressed at the options, so a
    // cancelled search still shows which text was proposed.
    EXPECT_EQ(s.ed.find.findText, size == 255 ? block : "old");
    EXPECT_EQ(s.Win().blockMark, 1) << "Esc keeps the mark";
  }
}

TEST(FindTest, AFoundMatchTakesAwayTheMark) {
  Scenario s;
  s.Start();
  // The block supplies the find text "ab". The cursor is at 3, so the search starts at 4 and finds
  // the second match there; the expected text has no mark left in it.
  s.SetText("{^}ab{|} ab");
  s.Keys({"F4", "Enter", "Enter"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "ab {|}ab");
}

TEST(FindTest, EmptyFindTextIsNeverFound) {
  const std::vector<std::vector<std::string>> ways = {
      {"Alt+R"},                  // before any search
      {"F4", "Enter", "Enter"}};  // an empty block proposed and taken
  for (const auto& keys : ways) {
    EXPECT_EQ(ErrorShown("ab{^}{|}c", keys), "String not found (press Esc)");
    Scenario s;
    s.Start();
    // For the F4 way an earlier text is present, so the test also shows that an empty block
    // replaces it instead of letting "old" be searched for.
    s.ed.find.findText = keys.size() > 1 ? "old" : "";
    s.SetText("ab{^}{|}c");
    s.Keys(keys);
    s.Keys({"Esc"});
    s.Run();
    EXPECT_EQ(s.TextWithCursor(), "ab{|}c");
    EXPECT_EQ(s.ed.find.findText, "");
  }
}

TEST(FindTest, EscInTheFindFieldChangesNothing) {
  Scenario s;
  s.Start();
  s.SetText("{^}ab{|} ab");
  s.Keys({"F4", "zz", "Esc"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "{^}ab{|} ab");
  // The block's text is what remains in findText; the typed zz is dropped. The options are not
  // reached, so there is no search and no error tone.
  EXPECT_EQ(s.ed.find.findText, "ab");
  EXPECT_TRUE(s.platform.tones().empty());
}

struct PromptCase {
  std::vector<std::string> keys;
  std::string row25;  // how row 25 starts
};

class SearchPromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(SearchPromptTest, EachFieldHasItsPrompt) {
  Scenario s;
  s.Start();
  s.SetText("{|}x ab");
  s.Keys(GetParam().keys);
  s.Run();  // stops in the field
  // Only the start of the row is compared. The blank that ends each expected string shows that the
  // entry stops there and that nothing is left over behind it.
  EXPECT_EQ(s.Row(25).substr(0, GetParam().row25.size()), GetParam().row25);
}

INSTANTIATE_TEST_SUITE_P(
    Search, SearchPromptTest,
    ::testing::Values(PromptCase{{"F4", "ab"}, "Find: ab "},
                      PromptCase{{"F4", "ab", "Enter", "i"}, "Options (I,R): I "},
                      PromptCase{{"Shift+F4", "ab"}, "Find: ab "},
                      PromptCase{{"Shift+F4", "ab", "Enter", "cd"}, "Replace with: cd "},
                      PromptCase{{"Shift+F4", "ab", "Enter", "cd", "Enter", "n"},
                                 "Options (I,N,R): N "}));

struct ReplaceCase {
  const char* name;
  const char* before;
  std::vector<std::string> keys;  // after Shift+F4
  const char* after;
  const char* message;  // row 25 afterwards
};

class ReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

// The keys after Shift+F4 are the find text, Enter, the replacement, Enter, the options, Enter,
// and then the answers if N was not given. Two Enters in a row mean that a field was left empty.
TEST_P(ReplaceTest, ReplacesAndLeavesTheCursorOnTheLastReplacement) {
  const ReplaceCase& c = GetParam();
  Scenario s;
  s.Start();
  s.SetText(c.before);
  s.Keys({"Shift+F4"});
  s.Keys(c.keys);
  s.Run();
  // A match that was declined does not hold the cursor: after Y, N, Esc it is back on the
  // replacement at offset 3, and if nothing was replaced it is back where the command began.
  EXPECT_EQ(s.TextWithCursor(), c.after);
  if (*c.message == '\0')  // no count to show: the status line is back
    EXPECT_TRUE(s.Row(25).starts_with("A  L ")) << s.Row(25);
  else
    EXPECT_EQ(s.RowTrimmed(25), c.message);
  // The question marks the match as a block, so the command has to clear the mark when it ends,
  // whichever way it ends.
  EXPECT_EQ(s.Win().blockMark, 0);
}

// After a replacement, a forward search resumes at the end of the inserted text. With an empty
// replacement that is the same offset: "x--y-" becomes "x-y-" and the next dash is again at 2.
// With growth, "xeee" is replaced at 2, 4 and 6, so the cursor ends at 6. Backward, the search
// goes on before the replacement, so "xaa" is replaced at 3 and then at 2; it also reaches offset
// 1, which is why "aaaa" gives 4 there and 3 forward.
INSTANTIATE_TEST_SUITE_P(Search, ReplaceTest,
                         ::testing::Values(
                             // All but the first, which is under the cursor: a forward search
                             // never looks there, and goes on right behind each replacement.
                             ReplaceCase{"FourEqualLetters",
                                         "{|}aaaa",
                                         {"a", "Enter", "b", "Enter", "N", "Enter"},
                                         "abb{|}b",
                                         "3 replacement(s) made"},
                             ReplaceCase{"AdjacentMatches",
                                         "{|}id;name;;city",
                                         {";", "Enter", ",", "Enter", "N", "Enter"},
                                         "id,name,{|},city",
                                         "3 replacement(s) made"},
                             ReplaceCase{"EmptyReplacement",
                                         "{|}x--y-",
                                         {"-", "Enter", "Enter", "n", "Enter"},
                                         "xy{|}",
                                         "3 replacement(s) made"},
                             // The inserted text is never searched again.
                             ReplaceCase{"DoublesEach",
                                         "{|}xeee",
                                         {"e", "Enter", "ee", "Enter", "N", "Enter"},
                                         "xeeee{|}ee",
                                         "3 replacement(s) made"},
                             // With questions, the match right behind a replacement is offered.
                             ReplaceCase{"AsksForTheAdjacentMatch",
                                         "{|}x;;;",
                                         {";", "Enter", ",", "Enter", "Enter", "y", "n", "y"},
                                         "x,;{|},",
                                         "2 replacement(s) made"},
                             ReplaceCase{"LineBreaks",
                                         "{|}a,b,c",
                                         {",", "Enter", "Ctrl+Enter", "Enter", "N", "Enter"},
                                         "a\r\nb{|}\r\nc",
                                         "2 replacement(s) made"},
                             ReplaceCase{"Backward",
                                         "aaaa{|}",
                                         {"a", "Enter", "b", "Enter", "NR", "Enter"},
                                         "{|}bbbb",
                                         "4 replacement(s) made"},
                             ReplaceCase{"BackwardGrowing",
                                         "xaa{|}",
                                         {"a", "Enter", "aa", "Enter", "RN", "Enter"},
                                         "x{|}aaaa",
                                         "2 replacement(s) made"},
                             // Y, N, then Esc: the question cleared the count.
                             ReplaceCase{"AnswersYesNoEsc",
                                         "{|}x a a a a",
                                         {"a", "Enter", "b", "Enter", "Enter", "y", "n", "Esc"},
                                         "x {|}b a a a",
                                         ""},
                             ReplaceCase{"NothingReplaced",
                                         "{|}x a a",
                                         {"a", "Enter", "b", "Enter", "Enter", "N", "N"},
                                         "{|}x a a",
                                         ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceTest, TheQuestionShowsTheMatchAsTheBlock) {
  Scenario s;
  s.Start();
  s.SetText("{|}x abc");
  // The last two Enters leave the replacement and the options empty. Without N the command asks,
  // and Run stops at the first question.
  s.Keys({"Shift+F4", "ab", "Enter", "Enter", "Enter"});
  s.Run();  // stops at the question
  EXPECT_EQ(s.RowTrimmed(25), "Y = replace   N = do not replace");
  EXPECT_EQ(s.TextWithCursor(), "x {|}ab{^}c");
  // The screen was drawn for the question, the match highlighted.
  const uint8_t plain = s.platform.attrAt(1, 1);
  EXPECT_EQ(s.RowTrimmed(1), "x abc");
  // The text is on row 1, so column equals offset: a and b of the match are at 3 and 4, and the c
  // at 5 has the normal attribute again.
  EXPECT_NE(s.platform.attrAt(3, 1), plain);
  EXPECT_NE(s.platform.attrAt(4, 1), plain);
  EXPECT_EQ(s.platform.attrAt(5, 1), plain);
}

TEST(ReplaceTest, AReplacementThatNoLongerFitsEndsTheLoop) {
  Scenario s;
  s.Start();
  // Room for one more byte: the first "a" becomes "bb", the second cannot.
  std::string filler(65532 - 4, '.');
  // The text is 4 + 65528 = 65532 bytes. The first replacement makes it 65533, and the end mark
  // then stands at 65534, the textEnd expected below; a second one would need another byte.
  s.SetText("{|}xa.a" + filler);
  const std::vector<std::string> keys = {"Shift+F4", "a", "Enter", "bb", "Enter", "N", "Enter"};
  EXPECT_EQ(ErrorShown("{|}xa.a" + filler, keys), "Not enough memory (press Esc)");
  s.Keys(keys);
  s.Keys({"Esc"});
  s.Run();
  EXPECT_EQ(s.Win().textEnd, 65534);
  EXPECT_EQ(s.Text().substr(0, 6), "xbb.a.");
  // The replacement already made is kept, and its count appears once the error report has been
  // answered.
  EXPECT_EQ(s.RowTrimmed(25), "1 replacement(s) made");
  // In "xbb.a." the remaining a is byte 5: x is 1, the two b are 2 and 3, the dot is 4.
  EXPECT_EQ(s.Win().cursor.offset, 5) << "on the match that did not fit";
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kErrorTone}));
}

TEST(ReplaceTest, EscAtTheOptionsLeavesTheTextsForAltR) {
  Scenario s;
  s.Start();
  s.SetText("{|}x a a");
  s.Keys({"Shift+F4", "a", "Enter", "b", "Enter", "Esc"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "{|}x a a");
  EXPECT_TRUE(s.platform.tones().empty());
  // Alt+R takes up the replace command that Esc had stopped, with both texts. No N was entered, so
  // it asks for each match, at 3 and at 5.
  s.Keys({"Alt+R", "y", "y"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "x b {|}b");
  EXPECT_EQ(s.RowTrimmed(25), "2 replacement(s) made");
}

TEST(ReplaceTest, AltRIsNotCutShortByAnEarlierEsc) {
  Scenario s;
  s.Start();
  s.SetText("{|}x a");
  s.Keys({"Shift+F4", "a", "Enter", "b", "Enter", "N", "Enter"});
  s.Run();
  ASSERT_EQ(s.Text(), "x b");
  // If this Esc were still remembered when Alt+R runs, the replace loop would end early and the
  // count would stay below 3.
  s.Keys({"F4", "Esc"});  // a field left with Esc
  s.Run();
  s.SetText("{|}x a a a");
  // The cancelled F4 has also left the replace mode, the texts and the N option in place, so Alt+R
  // replaces without asking.
  s.Keys({"Alt+R"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "x b b {|}b");
  EXPECT_EQ(s.RowTrimmed(25), "3 replacement(s) made");
}

TEST(ReplaceTest, TheSearchTextsAreSharedByTheWindows) {
  Scenario s;
  s.Start();
  // With a single window F9 would have nowhere to go and the test would prove nothing about
  // sharing.
  ASSERT_GE(s.ed.win.windowCount, 2);
  s.SetText("{|}x a");
  // F9 comes last, so that the next SetText and Alt+R work in another window than the one where
  // the texts were entered.
  s.Keys({"Shift+F4", "a", "Enter", "b", "Enter", "N", "Enter", "F9"});
  s.Run();
  s.SetText("{|}y a a");
  s.Keys({"Alt+R"});
  s.Run();
  EXPECT_EQ(s.Text(), "y b b");
}

// Records rows 1 and 25 every time the editor writes to the screen.
class RowRecorder : public HeadlessPlatform {
 public:
  // Called on every change of the screen, so rows that are overwritten a moment later are caught
  // too. Each call adds one entry to both lists.
  void videoChanged() override {
    rows.push_back(rowText(25));
    textRows.push_back(rowText(1));
  }
  std::vector<std::string> rows;
  std::vector<std::string> textRows;
};

TEST(ReplaceTest, WithoutQuestionsTheCountRunsOnTheMessageLine) {
  // Declared before the scenario, which works on it by reference, so it is destroyed after the
  // scenario.
  RowRecorder platform;
  Scenario s(platform);
  s.Start();
  s.SetText("xeyeze");
  // The fields are set directly instead of through Shift+F4, so no prompts are drawn while the
  // rows are being recorded.
  s.ed.find.findText = "e";
  s.ed.find.replaceText = "ee";
  s.ed.find.noQuery = true;
  s.ed.find.findMode = FindMode::Replace;
  RefreshScreen(s.ed);
  const std::string shown = platform.rowText(1);
  // Drops what Start and RefreshScreen have drawn, so that the lists hold nothing but the output
  // of the command.
  platform.rows.clear();
  platform.textRows.clear();
  // A name in front of :: is looked up among namespaces and types only, so the local variable key
  // does not hide the namespace key here.
  KeyCode key = key::kAltR;
  RepeatFindCommand(s.ed, key);
  // Row 1 has to keep the old text through the whole command, although the text itself changes
  // three times; a redraw for each replacement would show up here.
  for (const std::string& row : platform.textRows) EXPECT_EQ(row, shown) << "redrawn";
  std::vector<std::string> counts;
  for (std::string row : platform.rows) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    // Other writes to row 25 are passed over. The list below still demands each count once and in
    // rising order.
    if (row.ends_with("replacement(s) made")) counts.push_back(row);
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"1 replacement(s) made", "2 replacement(s) made",
                                              "3 replacement(s) made"}));
  EXPECT_EQ(s.Text(), "xeeyeezee");
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// Over a UTF-8 text the find field takes any character as UTF-8, typed or
// pasted, and finds it; over a DOS text it refuses one code page 437 lacks.
TEST(FindCharactersTest, TheFindFieldTakesUtf8OverAUtf8Text) {
  for (const bool pasted : {false, true}) {
    Scenario s;
    s.Start();
    // "5 €" also occurs near the start, but without the é before it. The find text is 8 bytes
    // long, 2 for é and 3 for €, and matches only the later place.
    s.SetText("{|}Price: 5 \xE2\x82\xAC, caf\xC3\xA9 5 \xE2\x82\xAC!");
    s.Win().form = TextForm::UnixUtf8;
    s.Keys({"F4"});
    if (pasted)
      s.platform.pushPaste("\xC3\xA9 5 \xE2\x82\xAC");
    else
      s.Type("é 5 €");
    s.Keys({"Enter", "Enter"});
    s.Run();
    EXPECT_EQ(s.ed.find.findText, "\xC3\xA9 5 \xE2\x82\xAC") << pasted;
    EXPECT_EQ(s.TextWithCursor(), "Price: 5 \xE2\x82\xAC, caf{|}\xC3\xA9 5 \xE2\x82\xAC!")
        << pasted;
    EXPECT_TRUE(s.platform.tones().empty()) << pasted;
  }
  Scenario s;
  s.Start();
  // Here the window keeps the form it has after Start. The euro sign is not in code page 437, so
  // the field beeps, leaves it out and keeps the "5 " typed before.
  s.SetText("{|}5 \x80");
  s.Keys({"F4"});
  s.Type("5 €");
  s.Keys({"Enter", "Esc"});
  s.Run();
  EXPECT_EQ(s.ed.find.findText, "5 ");
  EXPECT_EQ(s.platform.tones().size(), 1u);
}

}  // namespace
}  // namespace qz::test
