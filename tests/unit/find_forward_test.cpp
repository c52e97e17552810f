// The forward search, which looks for its first byte a stretch at a time,
// agrees with a byte-by-byte walk on where it stops, the line it counts and
// whether it found, with and without folding, over texts long enough to
// cross many stretches.
#include <gtest/gtest.h>

#include <random>

#include "edit/search.h"
#include "support/scenario.h"
#include "text/position.h"

namespace qz::test {
namespace {

// One byte at a time, stepping over at least one byte, counting each CR
// stepped over, comparing the whole string at each candidate.
void WalkForward(const EditWindow& w, bool fold, const std::string& s, TextPos& p, Offset limit,
                 bool& found) {
  auto f = [&](Byte c) { return fold && c >= 'a' && c <= 'z' ? static_cast<Byte>(c - 32) : c; };
  const std::string key = fold ? UpperString(s) : s;
  found = false;
  while (!found && p.offset <= limit) {
    do {
      if (w.at(p.offset) == kCR) ++p.line;
      ++p.offset;
    } while (p.offset <= limit && f(w.at(p.offset)) != static_cast<Byte>(key[0]));
    bool all = p.offset <= limit && p.offset + key.size() - 1 <= limit;
    for (size_t k = 0; all && k < key.size(); ++k)
      all = f(w.at(static_cast<Offset>(p.offset + k))) == static_cast<Byte>(key[k]);
    found = all;
  }
}

TEST(FindForwardTest, AgreesWithAByteByByteWalk) {
  Scenario s;
  s.Start();
  std::mt19937 rng(7);
  // Mostly filler, so that candidates lie far apart as well as close.
  const std::string alphabet = "xxxxxxxxxxxxxxxxxxxxxxxxxxaAbB\r\n";
  const std::vector<std::string> finds = {"a", "A", "ab", "AB", "aB", "b\r", "\r\na", "x"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const size_t length = 1 + rng() % (round % 3 == 0 ? 2000 : 40);
    for (size_t i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
    s.SetText(text);
    EditWindow& w = s.Win();
    for (int trial = 0; trial < 8; ++trial) {
      const std::string& find = finds[rng() % finds.size()];
      const bool fold = rng() % 2 == 0;
      const Offset start = static_cast<Offset>(1 + rng() % w.textEnd);
      const Offset limit = static_cast<Offset>(rng() % 4 == 0 ? rng() % w.textEnd : w.textEnd - 1);
      TextPos expect{start, 1, 1};
      for (Offset i = 1; i < start; ++i)
        if (w.at(i) == kCR) ++expect.line;
      TextPos got = expect;
      bool expectFound = false;
      WalkForward(w, fold, find, expect, limit, expectFound);
      s.ed.find.ignoreCase = fold;
      const bool found = FindForward(s.ed, find, got, limit);
      SCOPED_TRACE(::testing::Message() << "round " << round << " find \"" << find << "\" from "
                                        << start << " to " << limit << (fold ? " with I" : ""));
      ASSERT_EQ(found, expectFound);
      ASSERT_EQ(got.offset, expect.offset);
      ASSERT_EQ(got.line, expect.line);
      ComputeColumn(CurrentWindow(s.ed), expect);
      ASSERT_EQ(got.column, expect.column);
    }
  }
}

}  // namespace
}  // namespace qz::test
