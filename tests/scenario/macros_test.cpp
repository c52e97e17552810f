// Keyboard macros: recording with Alt+D, playback with Alt+1 to Alt+0,
// nesting, hand-over through last keys, errors ending playback, typed-ahead
// keys, and Esc stopping macros that call each other round in a loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "console/keyboard.h"
#include "core/dispatch.h"
#include "core/startup.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

constexpr KeyCode Alt(int n) {
  return static_cast<KeyCode>(375 + n);  // Alt+1 ... Alt+0 for macros 1 ... 10
}

void SetMacro(Editor& ed, int m, std::vector<KeyCode> keys) {
  for (size_t p = 0; p < keys.size(); ++p) ed.config.macros.keys[m - 1][p] = keys[p];
  ed.config.macros.lengths[m - 1] = static_cast<uint16_t>(keys.size());
}

std::vector<KeyCode> MacroKeys(const Editor& ed, int m) {
  const auto& row = ed.config.macros.keys[m - 1];
  return {row.begin(), row.begin() + ed.config.macros.lengths[m - 1]};
}

struct Playback {
  std::vector<KeyCode> keys;  // every key GetKey delivered, in order
  int maxDepth = 0;
};

// The main loop's read and dispatch, keeping each key GetKey delivers, until
// the queued keys run out or `limit` keys have been delivered.
Playback Play(Scenario& s, size_t limit = std::numeric_limits<size_t>::max()) {
  Playback p;
  try {
    while (p.keys.size() < limit) {
      KeyCode k = GetKey(s.ed);
      p.keys.push_back(k);
      DispatchKey(s.ed, k);
      p.maxDepth = std::max<int>(p.maxDepth, s.ed.macro.macroDepth);
    }
  } catch (const OutOfKeys&) {
  }
  return p;
}

bool Rang(const Scenario& s, Tone t) {
  const auto& tones = s.platform.tones();
  return std::find(tones.begin(), tones.end(), t) != tones.end();
}

class MacroTest : public ::testing::Test {
 protected:
  void SetUp() override { s.Start(); }
  Scenario s;
};

TEST_F(MacroTest, RecordsTypedKeysAndPlaysThemBack) {
  s.Keys({"Alt+D", "3", "Enter", "abc"});
  Play(s);
  EXPECT_EQ(s.ed.macro.definingMacro, 3);
  s.Keys({"Alt+D"});
  Play(s);
  EXPECT_EQ(s.ed.macro.definingMacro, 0);
  // The digits of the question and Alt+D itself are not recorded.
  EXPECT_EQ(MacroKeys(s.ed, 3), (std::vector<KeyCode>{'a', 'b', 'c'}));
  s.Keys({"Alt+3", "z"});
  EXPECT_EQ(Play(s).keys, (std::vector<KeyCode>{Alt(3), 'a', 'b', 'c', 'z'}));
}

// What row 25 shows while the editor waits for an answer, for the question
// and the three errors of macros.
TEST(MacroMessageTest, QuestionAndErrorTexts) {
  struct Case {
    std::vector<std::pair<int, std::vector<KeyCode>>> macros;
    std::string keys;  // typed after the named keys below
    std::vector<std::string> named;
    std::string row;
  };
  const Case cases[] = {
      {{}, "", {"Alt+D"}, "Define keyboard Macro nr. (1-10): 1"},
      {{},
       "",
       {"Alt+D", "3", "Enter", "Alt+3"},
       "Cyclic macro definition. Key ignored (press Esc)"},
      {{},
       std::string(101, 'k'),
       {"Alt+D", "1", "Enter"},
       "Maximum macro length reached. End of define mode (press Esc)"},
      {{{1, {Alt(2), 'y'}},
        {2, {Alt(3), 'y'}},
        {3, {Alt(4), 'y'}},
        {4, {Alt(5), 'y'}},
        {5, {Alt(6), 'y'}},
        {6, {Alt(7), 'y'}},
        {7, {Alt(8), 'y'}},
        {8, {Alt(9), 'y'}},
        {9, {Alt(10), 'y'}},
        {10, {Alt(1), 'y'}}},
       "",
       {"Alt+1"},
       "Too many macros nested. Execution canceled (press Esc)"},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.Start();
    for (const auto& [m, keys] : c.macros) SetMacro(s.ed, m, keys);
    for (const auto& name : c.named) s.Keys({name});
    s.Type(c.keys);
    Play(s);
    EXPECT_EQ(s.RowTrimmed(25), c.row);
  }
}

TEST_F(MacroTest, DefShowsOnlyWhileDefiningAndThePlaybackTypes) {
  s.Keys({"Alt+D", "3", "Enter", "abc"});
  s.Run();
  EXPECT_EQ(s.Row(25).substr(72, 3), "Def");
  s.Keys({"Alt+D"});
  s.Run();
  EXPECT_EQ(s.Row(25).substr(72, 3), "   ");
  s.Keys({"Alt+3"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "abcabc{|}");
}

TEST_F(MacroTest, EscAtTheNumberQuestionChangesNothing) {
  SetMacro(s.ed, 1, {'x'});
  s.Keys({"Alt+D", "Esc"});
  Play(s);
  EXPECT_EQ(s.ed.macro.definingMacro, 0);
  EXPECT_EQ(MacroKeys(s.ed, 1), (std::vector<KeyCode>{'x'}));
}

TEST_F(MacroTest, StartingADefinitionEmptiesTheOldMacro) {
  SetMacro(s.ed, 7, {'x', 'y'});
  s.Keys({"Alt+D", "7", "Enter"});
  Play(s);
  EXPECT_EQ(s.ed.macro.definingMacro, 7);
  EXPECT_EQ(s.ed.config.macros.lengths[6], 0);
}

TEST_F(MacroTest, PlayingTheMacroBeingDefinedIsRefusedAndNotKept) {
  s.Keys({"Alt+D", "3", "Enter", "ab", "Alt+3", "Esc", "c", "Alt+D"});
  Play(s);
  EXPECT_TRUE(Rang(s, kErrorTone));
  EXPECT_EQ(MacroKeys(s.ed, 3), (std::vector<KeyCode>{'a', 'b', 'c'}));
}

TEST_F(MacroTest, AnotherMacroPlayedWhileDefiningIsRecordedByItsKeyOnly) {
  SetMacro(s.ed, 5, {'x', 'y'});
  s.Keys({"Alt+D", "3", "Enter", "a", "Alt+5", "b", "Alt+6", "Alt+D"});
  Playback p = Play(s);
  // Macro 6 is empty: its key is kept, and nothing plays.
  EXPECT_EQ(MacroKeys(s.ed, 3), (std::vector<KeyCode>{'a', Alt(5), 'b', Alt(6)}));
  std::vector<KeyCode> tail(p.keys.end() - 7, p.keys.end());
  EXPECT_EQ(tail, (std::vector<KeyCode>{'a', Alt(5), 'x', 'y', 'b', Alt(6), key::kAltD}));
}

TEST_F(MacroTest, TheHundredAndFirstKeyEndsTheDefinitionAndStillActs) {
  s.Keys({"Alt+D", "1", "Enter"});
  s.Type(std::string(100, 'k'));
  s.Keys({"Alt+Z", "Esc"});
  Play(s);
  EXPECT_TRUE(Rang(s, kErrorTone));
  EXPECT_EQ(s.ed.macro.definingMacro, 0);
  EXPECT_EQ(MacroKeys(s.ed, 1), std::vector<KeyCode>(100, 'k'));
  // The extra key ran its command after the report.
  EXPECT_TRUE(s.RowTrimmed(25).starts_with("QZ, the text editor")) << s.RowTrimmed(25);
}

TEST_F(MacroTest, CallsThroughMiddleKeysNestToTenThenStop) {
  for (int m = 1; m <= 10; ++m) SetMacro(s.ed, m, {'x', Alt(m % 10 + 1), 'y'});
  s.Keys({"Alt+1", "Esc", "z"});
  Playback p = Play(s);
  EXPECT_EQ(p.maxDepth, 10);
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
  // Ten x keys, the eleventh call, then the keyboard: none of the y keys.
  ASSERT_EQ(p.keys.size(), 22u);
  EXPECT_EQ(std::count(p.keys.begin(), p.keys.end(), 'x'), 10);
  EXPECT_EQ(std::count(p.keys.begin(), p.keys.end(), 'y'), 0);
  EXPECT_EQ(p.keys[20], Alt(1));
  EXPECT_EQ(p.keys[21], 'z');
}

TEST_F(MacroTest, CallsThroughLastKeysHandOverAtTheSameDepth) {
  for (int m = 1; m <= 9; ++m) SetMacro(s.ed, m, {static_cast<KeyCode>('a' + m - 1), Alt(m + 1)});
  SetMacro(s.ed, 10, {'j'});
  s.Keys({"Alt+1"});
  Playback p = Play(s);
  EXPECT_EQ(p.maxDepth, 1);
  std::vector<KeyCode> letters;
  for (KeyCode k : p.keys)
    if (k < 256) letters.push_back(k);
  EXPECT_EQ(letters, (std::vector<KeyCode>{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'}));
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
}

TEST_F(MacroTest, AnErrorInANestedMacroCancelsAllPlayback) {
  // While macro 3 is being defined, the Alt+3 inside macro 2 is error 9.
  SetMacro(s.ed, 1, {'p', Alt(2), 'q'});
  SetMacro(s.ed, 2, {'r', Alt(3), 's'});
  s.Keys({"Alt+D", "3", "Enter", "Alt+1", "Esc"});
  Playback p = Play(s);
  std::vector<KeyCode> tail(p.keys.end() - 5, p.keys.end());
  EXPECT_EQ(tail, (std::vector<KeyCode>{Alt(1), 'p', Alt(2), 'r', Alt(3)}));
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
  EXPECT_EQ(s.RowTrimmed(25), "Macro execution canceled");
  EXPECT_FALSE(s.ed.console.statusLineOn);
  // The Alt+3 came from a macro, so nothing was taken off macro 3.
  EXPECT_EQ(MacroKeys(s.ed, 3), (std::vector<KeyCode>{Alt(1)}));
  EXPECT_EQ(s.ed.macro.definingMacro, 3);
}

TEST_F(MacroTest, ASearchThatFailsInsideNestedMacrosSkipsTheRestOfAll) {
  s.SetText("{|}abc");
  SetMacro(s.ed, 1, {'p', Alt(2), 'q'});
  SetMacro(s.ed, 2, {key::kF4, 'z', 'z', key::kEnter, key::kEnter, 'r'});
  s.Keys({"Alt+1", "Esc"});
  s.Run();
  EXPECT_EQ(s.Text(), "pabc");
  EXPECT_EQ(s.RowTrimmed(25), "Macro execution canceled");
}

TEST_F(MacroTest, ASearchThatFailsSkipsTheRestOfTheMacro) {
  s.SetText("{|}abc");
  SetMacro(s.ed, 2, {'p', key::kF4, 'z', 'z', key::kEnter, key::kEnter, 'r'});
  s.Keys({"Alt+2", "Esc"});
  s.Run();
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
  EXPECT_EQ(s.RowTrimmed(25), "Macro execution canceled");
  // The next key is the keyboard's, not the macro's r.
  s.Keys({"q"});
  s.Run();
  EXPECT_EQ(s.Text(), "pqabc");
}

TEST_F(MacroTest, AMacroAnswersTheQuestionsItRaises) {
  s.Win().changed = true;
  // Recording the exit's save question, answered N, ends the editor.
  s.Keys({"Alt+D", "4", "Enter", "Alt+X", "N"});
  EXPECT_TRUE(s.Run());
  s.Keys({"Alt+D"});
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(MacroKeys(s.ed, 4), (std::vector<KeyCode>{key::kAltX, 'N'}));
  // Played back, the macro gives the answer itself.
  s.Keys({"Alt+4"});
  EXPECT_TRUE(s.Run());
  EXPECT_EQ(s.platform.pendingKeys(), 0u);
}

TEST_F(MacroTest, KeysTypedDuringPlaybackAreReadAfterItInOrder) {
  SetMacro(s.ed, 2, {'a', 'b', 'c'});
  s.Keys({"Alt+2", "xy", "Esc", "z"});
  EXPECT_EQ(Play(s).keys, (std::vector<KeyCode>{Alt(2), 'a', 'b', 'c', 'x', 'y', key::kEsc, 'z'}));
}

TEST_F(MacroTest, TheScreenIsRedrawnOnlyOnceThePlaybackHasEnded) {
  // Each redraw and each key dispatched, in the order the main loop did them.
  SetMacro(s.ed, 2, {'a', 'b', 'c'});
  s.Keys({"Alt+2"});
  std::string events;
  try {
    MainLoop(
        s.ed, [&](Editor& ed) { events += ed.macro.macroDepth > 0 ? "k" : "K"; },
        [&](Editor&) { events += "R"; });
  } catch (const OutOfKeys&) {
  }
  // Alt+2, a and b leave the macro playing; c ends it, and only then the
  // screen is drawn again, with the whole text.
  EXPECT_EQ(events, "kkkKR");
  EXPECT_EQ(s.RowTrimmed(1), "abc");
}

// Counts how often the editor asks whether a key is waiting.
class KeyWaitingCounter : public HeadlessPlatform {
 public:
  bool keyWaiting() override {
    ++asked;
    return HeadlessPlatform::keyWaiting();
  }
  int asked = 0;
};

TEST(MacroPlaybackTest, APlayingMacroAsksNothingOfTheKeyboard) {
  KeyWaitingCounter platform;
  Scenario s(platform);
  s.Start();
  SetMacro(s.ed, 2, std::vector<KeyCode>(100, 'a'));
  // N answers the save question of Alt+X.
  s.Keys({"Alt+2", "Alt+X", "n"});
  MainLoop(s.ed);
  EXPECT_EQ(s.Win().textEnd, 101);
  // Around the typed keys only, never for one of the 100 played ones.
  EXPECT_LE(platform.asked, 3);
}

TEST_F(MacroTest, AMacroThatRedefinesItselfStopsAtOnce) {
  // Alt+D 1 Enter empties macro 1 while it plays (the question takes the 1
  // and the Enter): its keys after that are gone, and the keys typed next
  // are recorded into it.
  SetMacro(s.ed, 1, {key::kAltD, '1', key::kEnter, 'x', 'y'});
  s.Keys({"Alt+1", "z"});
  EXPECT_EQ(Play(s).keys, (std::vector<KeyCode>{Alt(1), key::kAltD, 'z'}));
  EXPECT_EQ(s.ed.macro.definingMacro, 1);
  EXPECT_EQ(MacroKeys(s.ed, 1), (std::vector<KeyCode>{'z'}));
}

// Runs are bounded wherever a loop is to stop, so a loop that fails to stop
// fails the test instead of running on.
constexpr size_t kBound = 1000;

// Macro 1 hands over to macro 2 and macro 2 back to macro 1, for ever.
class MacroLoopTest : public MacroTest {
 protected:
  void SetUp() override {
    MacroTest::SetUp();
    SetMacro(s.ed, 1, {'a', Alt(2)});
    SetMacro(s.ed, 2, {'b', Alt(1)});
  }
};

TEST_F(MacroLoopTest, TypedKeysWaitWhileTheLoopRuns) {
  s.Keys({"Alt+1", "xy"});
  Playback p = Play(s, 41);
  std::vector<KeyCode> expected{Alt(1)};
  for (int i = 0; i < 10; ++i) expected.insert(expected.end(), {'a', Alt(2), 'b', Alt(1)});
  EXPECT_EQ(p.keys, expected);
  EXPECT_EQ(s.ed.macro.macroDepth, 1);
  EXPECT_EQ(s.platform.pendingKeys(), 2u);
}

TEST_F(MacroLoopTest, EscStopsItAtTheNextTurnAndTheOtherKeysFollowInOrder) {
  s.Keys({"Alt+1", "x", "Esc", "y"});
  Playback p = Play(s, kBound);
  EXPECT_EQ(p.keys, (std::vector<KeyCode>{Alt(1), 'a', Alt(2), 'b', Alt(1), 'x', 'y'}));
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
}

TEST_F(MacroLoopTest, StoppingTakesTheEscAndShowsTheCancelNote) {
  s.Keys({"Alt+1"});
  Play(s, 20);
  s.Keys({"Esc"});
  Play(s, kBound);
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
  EXPECT_EQ(s.RowTrimmed(25), "Macro execution canceled");
  EXPECT_EQ(s.platform.pendingKeys(), 0u);
}

TEST_F(MacroLoopTest, ALoopInsideANestedMacroStopsToo) {
  SetMacro(s.ed, 3, {'p', Alt(1), 'q'});
  s.Keys({"Alt+3", "Esc"});
  Playback p = Play(s, kBound);
  EXPECT_EQ(p.keys, (std::vector<KeyCode>{Alt(3), 'p', Alt(1), 'a', Alt(2), 'b', Alt(1)}));
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
}

TEST_F(MacroTest, ALoopThatEndsOnAnErrorRunsToItsEndWithKeysTypedAhead) {
  // Delete every x: the two macros hand over until the search fails. The
  // key typed meanwhile is swallowed by the error's wait for Esc.
  s.SetText("{|}axbxcx");
  s.ed.find.findText = "x";
  SetMacro(s.ed, 1, {key::kAltR, key::kDel, Alt(2)});
  SetMacro(s.ed, 2, {key::kAltR, key::kDel, Alt(1)});
  s.Keys({"Alt+1", "y"});
  s.Run();
  EXPECT_EQ(s.Text(), "abc");
  EXPECT_EQ(s.RowTrimmed(25), "String not found (press Esc)");
  EXPECT_EQ(s.platform.pendingKeys(), 0u);
}

TEST_F(MacroTest, EscTypedAheadNeverCutsShortAPlaybackThatEnds) {
  // Hand-overs that never come back to a macro, and a macro called twice
  // from inside another: neither is a loop.
  for (int m = 1; m <= 9; ++m) SetMacro(s.ed, m, {static_cast<KeyCode>('a' + m - 1), Alt(m + 1)});
  SetMacro(s.ed, 10, {'j'});
  SetMacro(s.ed, 5, {'e', Alt(10), Alt(10), Alt(6)});
  s.Keys({"Alt+1", "Esc"});
  Playback p = Play(s, kBound);
  std::vector<KeyCode> letters;
  for (KeyCode k : p.keys)
    if (k < 256) letters.push_back(k);
  EXPECT_EQ(letters,
            (std::vector<KeyCode>{'a', 'b', 'c', 'd', 'e', 'j', 'j', 'f', 'g', 'h', 'i', 'j'}));
  EXPECT_EQ(p.keys.back(), key::kEsc);
}

}  // namespace
}  // namespace qz::test
