// A text that an earlier run left beside a file is pointed out when the
// file is loaded: a NAME.save newer than the file, or a NAME.qz-restore.
// Nothing is loaded or removed on its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <string>

#include "support/scenario.h"

namespace qz::test {
namespace {

constexpr time_t kFileTime = 1700000000;

void SetTime(Scenario& s, const std::string& name, time_t seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, s.Path(name).c_str(), times, 0), 0);
}

// "a.txt.save holds changes from 14:03; F3 loads it" for a file of that
// name and time.
std::string SaveNotice(const std::string& name, time_t seconds) {
  struct tm tm {};
  ::localtime_r(&seconds, &tm);
  char text[128];
  std::snprintf(text, sizeof text, "%s holds changes from %02d:%02d; F3 loads it", name.c_str(),
                tm.tm_hour, tm.tm_min);
  return text;
}

struct LeftoverCase {
  const char* label;
  // Names beside a.txt and their time relative to it.
  std::vector<std::pair<const char*, int>> files;
  const char* named;  // the one pointed out, or nullptr
};

class LeftoverTest : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(LeftoverTest, TheNewestNewerSaveIsPointedOutOncePerLoad) {
  const LeftoverCase& c = GetParam();
  Scenario s;
  s.WriteFile("a.txt", "the old text\r\n");
  SetTime(s, "a.txt", kFileTime);
  time_t namedTime = 0;
  for (const auto& [name, offset] : c.files) {
    s.WriteFile(name, "the changed text\r\n");
    SetTime(s, name, kFileTime + offset);
    if (c.named != nullptr && std::string(name) == c.named) namedTime = kFileTime + offset;
  }
  s.Start("a.txt");
  s.Run();
  EXPECT_EQ(s.Text(), "the old text\r\n");
  if (c.named != nullptr) {
    EXPECT_EQ(s.RowTrimmed(25), SaveNotice(c.named, namedTime));
    // Loaded again, it says so again; a key gives the status line back.
    s.Keys({"Right"});
    s.Run();
    EXPECT_TRUE(s.RowTrimmed(25).starts_with("A  L 1")) << s.RowTrimmed(25);
    s.Keys({"F3", "Enter"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), SaveNotice(c.named, namedTime));
  } else {
    EXPECT_TRUE(s.RowTrimmed(25).starts_with("A  L 1")) << s.RowTrimmed(25);
  }
  for (const auto& [name, offset] : c.files) EXPECT_TRUE(s.Exists(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, LeftoverTest,
    ::testing::Values(
        LeftoverCase{"newer", {{"a.txt.save", 600}}, "a.txt.save"},
        LeftoverCase{"older", {{"a.txt.save", -600}}, nullptr},
        LeftoverCase{"numbered",
                     {{"a.txt.save", 60}, {"a.txt.save.2", 900}, {"a.txt.save.1", 300}},
                     "a.txt.save.2"},
        // Only NAME.save and NAME.save.N are a saved text of NAME.
        LeftoverCase{"look_alikes",
                     {{"a.txt.saved", 600}, {"a.txt.save.x", 600}, {"b.txt.save", 600}},
                     nullptr}),
    [](const auto& info) { return info.param.label; });

TEST(LeftoverTest, ARecoveryFileOfAnOverwriteCutShortIsPointedOut) {
  Scenario s;
  s.WriteFile("a.txt", "torn");
  s.WriteFile("a.txt.qz-restore", "the old text\r\n");
  s.Start("a.txt");
  s.Run();
  EXPECT_EQ(s.Text(), "torn");
  EXPECT_EQ(s.RowTrimmed(25),
            "a.txt.qz-restore holds the text from before a save that was cut short");
  EXPECT_TRUE(s.Exists("a.txt.qz-restore"));
}

}  // namespace
}  // namespace qz::test
