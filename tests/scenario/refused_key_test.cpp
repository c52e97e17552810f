// A typed character without a code page 437 byte is refused as any key is:
// the bell only where the bell is on, and no key at all.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace qz::test {
namespace {

struct RefusedCase {
  const char* label;
  bool bell;
  std::vector<Tone> tones;
};

class RefusedKeyTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedKeyTest, InTheText) {
  Scenario s;
  s.Start();
  s.ed.config.settings.bell = GetParam().bell;
  s.SetText("a{|}b");
  s.Type("\xe2\x82\xac!");  // € then !
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "a!{|}b");
  EXPECT_EQ(s.platform.tones(), GetParam().tones);
}

// Refused at the end of a burst, it leaves the keys before it shown.
TEST_P(RefusedKeyTest, LastInABurstTheScreenStillShowsTheKeysBefore) {
  Scenario s;
  s.Start();
  s.ed.config.settings.bell = GetParam().bell;
  s.SetText("{|}\r\nend");
  s.Run();
  s.Type("def\xe2\x82\xac");
  s.Run();
  EXPECT_EQ(s.Text(), "def\r\nend");
  EXPECT_EQ(s.RowTrimmed(1), "def");
  EXPECT_EQ(s.platform.tones(), GetParam().tones);
}

TEST_P(RefusedKeyTest, InAFieldItIsNoFirstKey) {
  Scenario s;
  s.Start();
  s.ed.config.settings.bell = GetParam().bell;
  s.Keys({"F3"});
  // The first key that counts still replaces the offered "*.*".
  s.Type(
      "\xe2\x98\xba"
      "X");
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Load file: X");
  EXPECT_EQ(s.platform.tones(), GetParam().tones);
}

INSTANTIATE_TEST_SUITE_P(Bell, RefusedKeyTest,
                         ::testing::Values(RefusedCase{"on", true, {kRefuseTone}},
                                           RefusedCase{"off", false, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qz::test
