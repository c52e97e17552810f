// A replace without questions (option N) ends exactly as the same replace
// answered Y at every question: the same text, cursor, saved positions and
// count, whether the text grows, shrinks or keeps its length, with folding,
// and when the text fills up on the way.
#include <gtest/gtest.h>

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
                      ReplaceCase{"StartsBehindTheCursor", "ee{|}e e", "e", "ee", "", {1, 4}},
                      ReplaceCase{"TextFillsUp", Filled(), "e", "ee", "", {1, 30000, 65000}, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qz::test
