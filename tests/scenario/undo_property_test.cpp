// Random editing on random texts, then undo to the end of the history and
// redo to its other end: the first text and the last come back byte for
// byte, and every window's invariants hold after every key.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/scenario.h"
#include "text/window.h"

namespace qz::test {
namespace {

// One step of the random editing: a key, or a few that make one command.
const std::vector<std::vector<std::string>> kSteps = {
    {"a"},
    {"b"},
    {" "},
    {","},
    {"Enter"},
    {"Tab"},
    {"Shift+Tab"},
    {"Backspace"},
    {"Del"},
    {"Ins"},
    {"Ctrl+Z"},
    {"Ctrl+M"},
    {"Ctrl+J"},
    {"Left"},
    {"Right"},
    {"Up"},
    {"Down"},
    {"Home"},
    {"End"},
    {"Ctrl+Left"},
    {"Ctrl+Right"},
    {"PgDn"},
    {"Ctrl+PgUp"},
    {"Ctrl+PgDn"},
    {"Alt+W"},
    {"Alt+L"},
    {"Alt+T"},
    {"Alt+F"},
    {"Alt+J"},
    {"Alt+C"},
    {"Alt+S"},
    {"Alt+M"},
    {"F5"},
    {"F6"},
    {"F7"},
    {"F8"},
    {"Shift+F5"},
    {"Shift+F6"},
    {"Shift+F7"},
    {"Alt+1"},
    {"Alt+2"},
    {"Alt+R"},
    {"Alt+Backspace"},
    {"Shift+Alt+Backspace"},
    {"Shift+F4", "a", "Enter", "xy", "Enter", "N", "Enter"},
    {"Shift+F4", "b", "Enter", "", "Enter", "NR", "Enter"},
    {"Shift+F4", " ", "Enter", "\r\n", "Enter", "", "Enter", "Y", "N", "Y", "Esc"},
};

std::string RandomText(std::mt19937& rng) {
  const char* const pieces[] = {"a", "b", " ", ",", "\r\n", "\r\n", "\r", "\n", "ab", "  "};
  std::string text;
  const int n = static_cast<int>(rng() % 60);
  for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
  return text;
}

TEST(UndoPropertyTest, UndoAllGivesTheFirstTextAndRedoAllTheLast) {
  std::mt19937 rng(2027);
  for (int round = 0; round < 500; ++round) {
    Scenario s;
    s.Start();
    s.ed.config.settings.wrapLength = rng() % 3 == 0 ? 12 : 0;
    s.ed.config.settings.tabSpacing = static_cast<uint16_t>(rng() % 3 * 4);
    s.ed.config.settings.autoIndent = rng() % 2 == 0;
    const std::string first = RandomText(rng);
    std::string text = first;
    // Never on the LF of a CR LF pair, where no command leaves the cursor.
    size_t at = rng() % (text.size() + 1);
    if (at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n') ++at;
    text.insert(at, kCursorMark);
    s.SetText(text);
    // Two macros to play, recorded as they edit: one that edits, one that
    // plays the first.
    s.Keys({"Alt+D", "1", "Enter", "x", "Alt+W", "Enter", "Alt+D"});
    s.Keys({"Alt+D", "2", "Enter", "Alt+1", "Left", "Alt+D"});
    s.Keys({"Ctrl+PgUp"});
    s.Run();
    std::string keys;
    for (int k = 0; k < 60; ++k) {
      const auto& step = kSteps[rng() % kSteps.size()];
      s.Keys(step);
      for (const auto& key : step) keys += key + " ";
    }
    // A last typed change, so that nothing is left to redo: Esc first ends
    // any question or error still waiting.
    s.Keys({"Esc", "z"});
    s.Run();
    const std::string last = s.Text();
    int undos = 0;
    while (s.Win().history.canUndo() && undos < 5000) {
      s.Keys({"Alt+Backspace"});
      s.Run();
      ++undos;
    }
    ASSERT_EQ(Escaped(s.Text()), Escaped(first)) << "round " << round << " keys " << keys;
    s.Keys({"Alt+Backspace"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), "Nothing to undo");
    while (s.Win().history.canRedo()) {
      s.Keys({"Shift+Alt+Backspace"});
      s.Run();
    }
    ASSERT_EQ(Escaped(s.Text()), Escaped(last)) << "round " << round << " keys " << keys;
    s.Keys({"Ctrl+Alt+Y"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), "Nothing to redo");
  }
}

}  // namespace
}  // namespace qz::test
