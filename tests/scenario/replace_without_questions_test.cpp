// A replace without questions (option N) ends exactly as the same replace
// answered Y at every question: the same text, cursor, saved positions and
// count, whether the text grows, shrinks or keeps its length, with folding,
// and when the text fills up on the way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace qz::test {
namespace {

struct ReplaceCase {
  std::string name;
  std::string text;  // with the cursor marker
  std::string find, by;
  std::string options;  // without N
  std::vector<Offset> saved;
  bool fills = false;  // the text fills up before the last match
};

struct Outcome {
  std::string text;
  std::vector<Offset> saved;
  std::string row25;
  bool changed = false;
};

Outcome Replace(const ReplaceCase& c, bool noQuery, int answers, std::string* count = nullptr) {
  Scenario s;
  s.Start();
  s.SetText(c.text);
  EditWindow& w = s.Win();
  for (Offset p : c.saved) w.positionStack[w.positionCount++] = p;
  s.Keys({"Shift+F4", c.find, "Enter"});
  if (!c.by.empty()) s.Keys({c.by});
  s.Keys({"Enter"});
  if (noQuery || !c.options.empty()) s.Keys({(noQuery ? "N" : "") + c.options});
  s.Keys({"Enter"});
  for (int i = 0; i < answers; ++i) s.Keys({"Y"});
  // A replacement that no longer fits is reported and waits for Esc.
  if (c.fills) s.Keys({"Esc"});
  s.Run();
  Outcome o{s.TextWithCursor(), {}, s.RowTrimmed(25), w.changed};
  for (int i = 0; i < w.positionCount; ++i) o.saved.push_back(w.positionStack[i]);
  if (count) *count = o.row25.substr(0, o.row25.find(' '));
  return o;
}

class ReplaceWithoutQuestionsTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceWithoutQuestionsTest, EndsAsAnsweringYesToEveryQuestion) {
  const ReplaceCase& c = GetParam();
  std::string count;
  Outcome quick = Replace(c, true, 0, &count);
  ASSERT_TRUE(quick.row25.ends_with("replacement(s) made")) << quick.row25;
  // One more Y for the match that no longer fits, where there is one.
  Outcome asked = Replace(c, false, std::stoi(count) + (c.fills ? 1 : 0));
  EXPECT_EQ(quick.text, asked.text);
  EXPECT_EQ(quick.saved, asked.saved);
  EXPECT_EQ(quick.row25, asked.row25);
  EXPECT_TRUE(quick.changed);
}

std::string Filled() {
  std::string t = "{|}x";
  while (t.size() < 65530) t += "be\r\n";
  return t;
}

INSTANTIATE_TEST_SUITE_P(
    Search, ReplaceWithoutQuestionsTest,
    ::testing::Values(ReplaceCase{"Grows", "{|}xeyeezee\r\nbe e", "e", "ee", "", {1, 3, 9, 15}},
                      ReplaceCase{
                          "Shrinks", "ab {|}ab abab\r\nab", "ab", "c", "", {1, 4, 5, 11, 15}},
                      ReplaceCase{"KeepsItsLength", "{|}here we meet", "e", "o", "", {2, 3}},
                      ReplaceCase{"Deletes", "{|}-ab-abab-", "ab", "", "", {3, 4, 6, 10}},
                      ReplaceCase{"Folds", "{|}xEe eE\r\nE", "e", "a", "I", {2, 9}},
                      // The last match's place ends as the LF of a pair: the
                      // cursor goes behind it.
                      ReplaceCase{"FormsALineBreak", "{|}x\rb\n\rb\n", "b", "", "", {}},
                      ReplaceCase{"StartsBehindTheCursor", "ee{|}e e", "e", "ee", "", {1, 4}},
                      ReplaceCase{"TextFillsUp", Filled(), "e", "ee", "", {1, 30000, 65000}, true}),
    [](const auto& info) { return info.param.name; });

// Random texts of a few letters and line breaks, where matches touch,
// overlap and cross line ends, with random strings, cursors and saved
// positions: the one pass and the questions answered Y end alike.
TEST(ReplaceWithoutQuestionsTest, EndsAsAnsweringYesOnRandomTexts) {
  std::mt19937 random(20);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string letters = "aAb\r\n";
  auto word = [&](int most) {
    std::string w;
    for (int n = pick(most + 1); n > 0; --n) w += letters[static_cast<size_t>(pick(5))];
    return w;
  };
  for (int run = 0; run < 300; ++run) {
    ReplaceCase c;
    c.name = std::to_string(run);
    std::string text;
    while (text.empty()) text = word(30);
    const int cursor = pick(static_cast<int>(text.size()) + 1);
    c.text = text.substr(0, static_cast<size_t>(cursor)) + "{|}" +
             text.substr(static_cast<size_t>(cursor));
    c.find = std::string(1, "ab"[pick(2)]) + (pick(2) ? "a" : "");
    c.by = pick(4) == 0 ? "" : std::string(static_cast<size_t>(pick(3) + 1), "abA"[pick(3)]);
    c.options = pick(3) == 0 ? "I" : "";
    for (int n = pick(4); n > 0; --n)
      c.saved.push_back(static_cast<Offset>(1 + pick(static_cast<int>(text.size()) + 1)));
    std::string count;
    Outcome quick = Replace(c, true, 0, &count);
    if (!quick.row25.ends_with("replacement(s) made")) continue;  // nothing found
    Outcome asked = Replace(c, false, std::stoi(count));
    EXPECT_EQ(quick.text, asked.text) << c.text << " " << c.find << " by " << c.by << c.options;
    EXPECT_EQ(quick.saved, asked.saved) << c.text;
    EXPECT_EQ(quick.row25, asked.row25) << c.text;
  }
}

}  // namespace
}  // namespace qz::test
