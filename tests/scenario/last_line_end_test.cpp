// The last line end of a Unix text: kept when the file had one, also after
// text typed behind it; given to a new text; never added to a file that
// had none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace qz::test {
namespace {

struct LastLineCase {
  const char* label;
  const char* file;  // nullptr: a new text
  std::vector<std::string> keys;
  const char* saved;
};

class LastLineEndTest : public ::testing::TestWithParam<LastLineCase> {};

TEST_P(LastLineEndTest, SavedAsAUserOfTheFileExpects) {
  const LastLineCase& c = GetParam();
  Scenario s;
  s.platform.setEnvironment("QZ_TEXT", "unix");
  if (c.file != nullptr) {
    s.WriteFile("f", c.file);
    s.Start("f");
    s.Keys(c.keys);
    s.Keys({"F2"});
  } else {
    s.Start();
    s.Keys(c.keys);
    s.Keys({"F2", "f", "Enter"});
  }
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("f")), Escaped(c.saved));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastLineEndTest,
    ::testing::Values(
        // crontab -e: a job typed on the empty line after the last LF.
        LastLineCase{"typed_after_the_last_line_end",
                     "# m h dom mon dow command\n",
                     {"Ctrl+PgDn", "0 5 * * * backup"},
                     "# m h dom mon dow command\n0 5 * * * backup\n"},
        LastLineCase{"last_line_end_deleted", "a\nb\n", {"Ctrl+PgDn", "Backspace"}, "a\nb\n"},
        LastLineCase{"unchanged_with_one", "a\nb\n", {}, "a\nb\n"},
        LastLineCase{"none_at_the_end_stays_none", "a\nb", {"Ctrl+PgDn", "c"}, "a\nbc"},
        LastLineCase{
            "new_text", nullptr, {"#!/bin/sh", "Enter", "echo hi"}, "#!/bin/sh\necho hi\n"},
        LastLineCase{"new_text_left_empty", nullptr, {"x", "Backspace"}, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LastLineEndTest, ADosTextGetsNoneAdded) {
  Scenario s;
  s.WriteFile("f", "a\r\nb");
  s.Start("f");
  s.Keys({"Ctrl+PgDn", "c", "F2"});
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("f")), Escaped("a\r\nbc\x1a"));
}

}  // namespace
}  // namespace qz::test
