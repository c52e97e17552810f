// The message line and its questions: messages, yes/no, menu lines, the
// input field with its line-break mark and scrolling, number fields and the
// yes/no toggle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/boxes.h"
#include "console/prompts.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Tests queue keys in s and then call the prompt, which reads them at once. When a prompt should
// still be waiting, too few keys are queued: OutOfKeys then breaks it off and leaves its screen to
// be checked.
class PromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Start();
    // Beeps counts from the last clearing, so tones sounded before the test must go.
    s.platform.clearTones();
  }
  // Runs EditLine over `text` with the keys; the field's settings as for a
  // search text unless given.
  std::string Edit(std::string text, std::initializer_list<std::string> keys, int maxLength = 255,
                   bool upperCase = false, bool noControl = false,
                   const std::string& prompt = "Find: ") {
    // Queued first, because EditLine doesn't return until a key ends it.
    s.Keys(keys);
    // EditLine changes the local copy, which is then returned; the caller's string stays as it
    // was.
    entered = EditLine(s.ed, text, prompt, maxLength, upperCase, noControl);
    return text;
  }
  bool entered = false;  // the last Edit ended with Enter, not Esc
  // Counts only the refusal tone. It adds up over several prompts in a test unless clearTones is
  // called in between.
  size_t Beeps() {
    size_t n = 0;
    for (const Tone& t : s.platform.tones()) n += t == kRefuseTone;
    return n;
  }
  Scenario s;
};

TEST_F(PromptsTest, ShowMessageCutsToEightyAndOnlyANonEmptyTextHoldsTheStatusLine) {
  ShowMessage(s.ed, std::string(80, 'a') + std::string(10, 'b'));
  EXPECT_EQ(s.Row(25), std::string(80, 'a'));
  // Off while a message stands, so that the status line isn't drawn over it; the empty message
  // below turns it on again.
  EXPECT_FALSE(s.ed.console.statusLineOn);
  ShowMessage(s.ed, "");
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
  EXPECT_TRUE(s.ed.console.statusLineOn);
  // Scheme 3: the message line is 71h over all 80 cells.
  EXPECT_EQ(s.platform.attrAt(1, 25), 0x71);
  EXPECT_EQ(s.platform.attrAt(80, 25), 0x71);
}

TEST_F(PromptsTest, WriteMessageLineLeavesTheStatusFlagAndTheCursorAlone) {
  // Set beforehand because ShowMessage would turn it off; the difference between the two calls is
  // what's tested.
  s.ed.console.statusLineOn = true;
  PlaceCursor(s.ed, 7, 3);
  WriteMessageLine(s.ed, "note");
  EXPECT_EQ(s.RowTrimmed(25), "note");
  EXPECT_TRUE(s.ed.console.statusLineOn);
  EXPECT_EQ(s.platform.cursorColumn(), 7);
  EXPECT_EQ(s.platform.cursorRow(), 3);
}

TEST_F(PromptsTest, AskYesNoWaitsSilentlyForAnAnswerAndPutsTheCursorBack) {
  PlaceCursor(s.ed, 5, 6);
  s.Keys({"Alt+2", "Shift+F6", "x"});
  // The exception shows that the three keys were read and none was taken as an answer.
  EXPECT_THROW(AskYesNo(s.ed, "Save?"), OutOfKeys);
  EXPECT_EQ(s.RowTrimmed(25), "Save? (Y/N)");
  // The prompt with its trailing blank is 12 characters, and columns count from 1.
  EXPECT_EQ(s.platform.cursorColumn(), 13);  // just after "Save? (Y/N) "
  EXPECT_EQ(s.platform.cursorRow(), 25);
  EXPECT_TRUE(s.platform.tones().empty());

  // N gives false for both flags, which sets it apart from Esc.
  struct Case {
    const char* key;
    bool result;
    bool esc;
  };
  for (const Case& c : {Case{"Y", true, false}, Case{"y", true, false}, Case{"N", false, false},
                        Case{"n", false, false}, Case{"Esc", false, true}}) {
    // Needed anew: the call broken off above left the cursor on row 25.
    PlaceCursor(s.ed, 5, 6);
    s.Keys({c.key});
    const Reply reply = AskReply(s.ed, "Save?");
    EXPECT_EQ(reply == Reply::kYes, c.result) << c.key;
    EXPECT_EQ(reply == Reply::kEsc, c.esc) << c.key;
    EXPECT_EQ(s.platform.cursorColumn(), 5);
    EXPECT_EQ(s.platform.cursorRow(), 6);
  }
}

TEST_F(PromptsTest, AskOptionTakesOnlyTheMenusCapitals) {
  const std::string menu = "Keyclick  Bell  Wordwrap  Tabs  Autoindent  Insert";
  for (const char* key : {"k", "K"}) {
    // Either case of the letter is accepted, and the capital comes back.
    s.Keys({key});
    EXPECT_EQ(AskOption(s.ed, menu), 'K');
  }
  EXPECT_EQ(Beeps(), 0u);
  // e is in the text but not as a capital; F5 is no character at all.
  s.Keys({"e", "F5", "Esc"});
  // The refused e and F5 don't end the question; each sounds once, which makes the two beeps.
  EXPECT_EQ(AskOption(s.ed, menu), 0);  // Esc
  EXPECT_EQ(Beeps(), 2u);
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
  EXPECT_TRUE(s.ed.console.statusLineOn);
}

TEST_F(PromptsTest, EditLineFirstKeyDecidesWhetherTheOfferedTextStays) {
  const std::string offered = "C:\\OLD.TXT";
  EXPECT_EQ(Edit(offered, {"X", "Enter"}, 79, true, true), "X");
  EXPECT_EQ(Edit(offered, {"Enter"}, 79, true, true), offered);
  EXPECT_TRUE(entered);
  EXPECT_EQ(Edit(offered, {"End", "Enter"}, 79, true, true), offered);
  // Home counts as an editing key, so n goes in before IR; in the next line n comes first and
  // replaces it.
  EXPECT_EQ(Edit("IR", {"Home", "n", "Enter"}, 4, true, true), "NIR");
  EXPECT_EQ(Edit("IR", {"n", "Enter"}, 4, true, true), "N");
  EXPECT_EQ(Edit("abc", {"Del", "Enter"}), "bc");
}

TEST_F(PromptsTest, EditLineShowsThePromptAndPlacesTheCursor) {
  s.Keys({"End"});
  std::string text = "C:\\OLD.TXT";
  EXPECT_THROW(EditLine(s.ed, text, "Load file: ", 79, true, true), OutOfKeys);
  EXPECT_EQ(s.RowTrimmed(25), "Load file: C:\\OLD.TXT");
  // 11 characters of prompt and 10 of text put the cursor in column 22.
  EXPECT_EQ(s.platform.cursorColumn(), 22);  // after the last character
  EXPECT_EQ(s.platform.cursorRow(), 25);
}

TEST_F(PromptsTest, EditLineEscGivesBackTheTextAsPassedIn) {
  PlaceCursor(s.ed, 9, 4);
  // The result must hold CR LF again, not the two bytes of the mark that the field edits.
  EXPECT_EQ(Edit("a\r\nb", {"xyz", "Ctrl+Enter", "Esc"}), "a\r\nb");
  EXPECT_FALSE(entered);
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
  EXPECT_EQ(s.platform.cursorColumn(), 9);
  EXPECT_EQ(s.platform.cursorRow(), 4);
}

TEST_F(PromptsTest, LineBreakMarkIsShownAndEditedAsOneUnit) {
  EXPECT_EQ(Edit("", {"a", "Ctrl+Enter", "b", "Enter"}), "a\r\nb");
  // Shown as the mark; Left from the end steps over it at once.
  s.Keys({"End", "Left", "Left", "x"});
  std::string text = "a\r\nb";
  EXPECT_THROW(EditLine(s.ed, text, "Find: ", 255, false, false), OutOfKeys);
  // The second Left passed both cells of the mark; had it stopped between them, x would have split
  // it.
  EXPECT_EQ(s.RowTrimmed(25), "Find: ax◄┘b");

  EXPECT_EQ(Edit("", {"a", "Ctrl+Enter", "Backspace", "b", "Enter"}), "ab");
  EXPECT_EQ(Edit("a\r\nb", {"Right", "Del", "Enter"}), "ab");
  EXPECT_EQ(Edit("a\r\nb", {"Home", "Right", "Right", "x", "Enter"}), "a\r\nxb");
  EXPECT_EQ(Beeps(), 0u);
}

TEST_F(PromptsTest, EditLineRefusesWhatDoesNotFit) {
  // Ctrl+Enter needs room for two characters; one more letter still fits.
  const std::string full(254, 'a');
  // 254 + 2 is over 255, so the break is refused; b makes 255 and c is the second refusal.
  EXPECT_EQ(Edit(full, {"End", "Ctrl+Enter", "b", "c", "Enter"}), full + "b");
  EXPECT_EQ(Beeps(), 2u);
  s.platform.clearTones();
  // A file-name field takes no control characters and no line break.
  EXPECT_EQ(Edit("", {"a", "Ctrl+Enter", "Ctrl+A", "b", "Enter"}, 79, true, true), "AB");
  EXPECT_EQ(Beeps(), 2u);
  s.platform.clearTones();
  EXPECT_EQ(Edit("", {"Ctrl+A", "é", "Enter"}), "\x01\x82");
  EXPECT_EQ(Edit("", {"Backspace", "Enter"}), "");
  // The count also covers the line with Ctrl+A and é, so neither of those was refused; the one
  // beep is Backspace in an empty field.
  EXPECT_EQ(Beeps(), 1u);
}

TEST_F(PromptsTest, LongFieldScrollsSoTheCursorStaysOnTheRow) {
  std::string text;
  // Repeating digits make a window shifted by one cell visible.
  for (int i = 0; i < 100; ++i) text += static_cast<char>('0' + i % 10);
  s.Keys({"End"});
  EXPECT_THROW(EditLine(s.ed, text, "Find: ", 255, false, false), OutOfKeys);
  // The prompt's 6 cells and 73 of text fill 79, which leaves column 80 for the cursor.
  EXPECT_EQ(s.platform.cursorColumn(), 80);
  // 73 characters fit after the prompt: the last 73 are shown.
  EXPECT_EQ(s.Row(25), "Find: " + text.substr(27) + " ");
  // End scrolls the text first, so Home has to scroll it back to the start.
  s.Keys({"End", "Home"});
  EXPECT_THROW(EditLine(s.ed, text, "Find: ", 255, false, false), OutOfKeys);
  EXPECT_EQ(s.platform.cursorColumn(), 7);
  EXPECT_EQ(s.Row(25), "Find: " + text.substr(0, 73) + " ");
}

TEST(ParseNumberTest, ReadsDecimalAndHexWithinSixteenBits) {
  struct Case {
    const char* text;
    bool ok;
    uint16_t value;
  };
  for (const Case& c :
       {Case{"7", true, 7}, Case{" 7", true, 7}, Case{"+12", true, 12}, Case{"$A", true, 10},
        Case{"$ff", true, 255}, Case{"65535", true, 65535}, Case{"-0", true, 0},
        Case{"-3", false, 0}, Case{"", false, 0}, Case{"  ", false, 0}, Case{"$", false, 0},
        Case{"3x", false, 0}, Case{"7 ", false, 0}, Case{"65536", false, 0},
        Case{"$10000", false, 0}, Case{"1a", false, 0}}) {
    // Looked at only after a success; what a refused text leaves here is not tested.
    uint16_t value = 999;
    EXPECT_EQ(ParseNumber(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST_F(PromptsTest, AskNumberAsksAgainUntilTheEntryIsInBounds) {
  // 65537 cut to 16 bits would be 1 and pass the bounds, so it must be refused before it is
  // narrowed.
  for (const char* refused : {"0", "11", "3x", "65537"}) {
    uint16_t value = 4;
    s.platform.clearTones();
    s.Keys({refused, "Enter", "5", "Enter"});
    AskNumber(s.ed, value, "Tab size: ", 1, 10);
    EXPECT_EQ(value, 5) << refused;
    EXPECT_EQ(Beeps(), 1u) << refused;
  }
  uint16_t value = 4;
  s.platform.clearTones();
  // Del empties the offered "4", and the empty entry is refused with the one beep. $A is 10, and
  // the upper bound itself is allowed.
  s.Keys({"Del", "Enter", "$A", "Enter"});
  AskNumber(s.ed, value, "Tab size: ", 1, 10);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(Beeps(), 1u);
  s.Keys({" 7", "Enter"});
  EXPECT_TRUE(AskNumber(s.ed, value, "Tab size: ", 1, 10));
  EXPECT_EQ(value, 7);
}

TEST_F(PromptsTest, AskNumberEscOnTheFirstTryKeepsTheValue) {
  uint16_t value = 4;
  s.Keys({"9", "Esc"});
  EXPECT_FALSE(AskNumber(s.ed, value, "Tab size: ", 1, 10));
  EXPECT_EQ(value, 4);
  // After a refused entry Esc brings the refused text back, which is
  // refused again: the field stays open.
  s.Keys({"0", "Enter", "Esc"});
  EXPECT_THROW(AskNumber(s.ed, value, "Tab size: ", 1, 10), OutOfKeys);
  EXPECT_EQ(s.RowTrimmed(25), "Tab size: 0");
  // A refused entry is never written to the value, even though the field now offers "0".
  EXPECT_EQ(value, 4);
}

TEST_F(PromptsTest, ChooseYesNoTogglesAndEnds) {
  struct Case {
    std::vector<std::string> keys;
    bool start, result, esc;
  };
  // Each blank or arrow key toggles, so three arrows turn false into true. Y and N set the value
  // and end without Enter, while Esc restores the starting value.
  const Case cases[] = {
      {{" ", " ", "Enter"}, true, true, false},
      {{" ", "Esc"}, true, true, true},
      {{"n"}, true, false, false},
      {{"Y"}, false, true, false},
      {{"Up", "Left", "Down", "Enter"}, false, true, false},
  };
  for (const Case& c : cases) {
    bool flag = c.start;
    s.Keys(c.keys);
    const bool entered = ChooseYesNo(s.ed, flag, "Make backup:");
    EXPECT_EQ(flag, c.result) << c.keys[0];
    EXPECT_EQ(!entered, c.esc) << c.keys[0];
    // No key may be left over, or the next case would read it.
    EXPECT_EQ(s.platform.pendingKeys(), 0u);
  }
  EXPECT_EQ(Beeps(), 0u);
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
}

TEST_F(PromptsTest, ChooseYesNoShowsTheValueAndBeepsAtOtherKeys) {
  bool flag = false;
  s.Keys({"x", " "});
  EXPECT_THROW(ChooseYesNo(s.ed, flag, "Make backup:"), OutOfKeys);
  EXPECT_EQ(s.RowTrimmed(25), "Make backup: Yes");
  EXPECT_EQ(Beeps(), 1u);
  EXPECT_EQ(ReadCursorType(s.ed), 0);  // hidden while it waits
}

TEST_F(PromptsTest, PressAnyKeyReadsOneKeyStraightFromTheKeyboard) {
  s.Keys({"F1", "Esc"});
  EXPECT_TRUE(PressAnyKey(s.ed));
  // Esc is still queued, so exactly one key was taken; it then gives false.
  EXPECT_EQ(s.platform.pendingKeys(), 1u);
  EXPECT_FALSE(PressAnyKey(s.ed));
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
}

TEST_F(PromptsTest, AMacroAnswersAQuestion) {
  s.ed.config.macros.keys[0][0] = 'y';
  s.ed.config.macros.lengths[0] = 1;
  // Puts a one-key macro in play. No key is queued on the platform, so the answer can only come
  // from the macro, and the depth falls to 0 once its key is used up.
  s.ed.macro.macroStack[0] = {1, 1};
  s.ed.macro.macroDepth = 1;
  EXPECT_TRUE(AskYesNo(s.ed, "Save?"));
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
}

}  // namespace
}  // namespace qz::test
