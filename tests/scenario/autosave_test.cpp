// The interval auto-save while the editor waits for a key: whole minutes
// from the last save, across midnight, only changed and named windows, in
// window order, and a failed save tried again only an interval later.
#include <gtest/gtest.h>

#include <cerrno>

#include "support/scenario.h"

namespace qz::test {
namespace {

// Window n changed, named `name`, saved last at `at`.
void DueWindow(Scenario& s, int n, const std::string& name, TimeOfDay at) {
  EditWindow& w = Window(s.ed, n);
  w.fileName = s.Path(name);
  w.changed = true;
  w.savedAt = at;
}

struct IntervalCase {
  const char* label;
  TimeOfDay saved;
  TimeOfDay now;
  uint16_t minutes;
  bool due;
};

class AutoSaveIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(AutoSaveIntervalTest, SavesWhenTheIntervalHasPassed) {
  Scenario s;
  s.Start();
  s.ed.config.settings.autoSaveMinutes = GetParam().minutes;
  DueWindow(s, 1, "a.txt", GetParam().saved);
  s.platform.setTime(GetParam().now);
  s.Keys({"Alt+Z"});
  s.Run();
  EXPECT_EQ(s.Exists("a.txt"), GetParam().due);
  EXPECT_EQ(s.Win().changed, !GetParam().due);
  if (GetParam().due) {
    EXPECT_EQ(s.Win().savedAt.hour, GetParam().now.hour);
    EXPECT_EQ(s.Win().savedAt.second, GetParam().now.second);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Times, AutoSaveIntervalTest,
    ::testing::Values(
        IntervalCase{"across_midnight_not_yet", {23, 59, 50, 0}, {0, 0, 49, 0}, 1, false},
        IntervalCase{"across_midnight_due", {23, 59, 50, 0}, {0, 0, 50, 0}, 1, true},
        IntervalCase{"same_hour_not_yet", {10, 5, 30, 0}, {10, 15, 29, 99}, 10, false},
        IntervalCase{"same_hour_due", {10, 5, 30, 0}, {10, 15, 30, 0}, 10, true},
        IntervalCase{"hours_later", {8, 0, 0, 0}, {11, 0, 0, 0}, 180, true},
        // The same hour of a later day with an earlier minute counts as due.
        IntervalCase{"earlier_minute_same_hour", {10, 30, 0, 0}, {10, 29, 0, 0}, 1000, true},
        IntervalCase{"off", {0, 0, 0, 0}, {23, 0, 0, 0}, 0, false}),
    [](const auto& info) { return info.param.label; });

TEST(AutoSaveTest, UnnamedAndUnchangedWindowsAreNeverSaved) {
  Scenario s;
  s.Start();
  s.ed.config.settings.autoSaveMinutes = 1;
  Window(s.ed, 1).changed = true;  // no name: no question may appear
  Window(s.ed, 1).savedAt = {0, 0, 0, 0};
  DueWindow(s, 2, "b.txt", {0, 0, 0, 0});
  Window(s.ed, 2).changed = false;
  s.platform.setTime({12, 0, 0, 0});
  s.Keys({"Alt+Z"});
  s.Run();
  EXPECT_FALSE(s.Exists("b.txt"));
  EXPECT_TRUE(Window(s.ed, 1).changed);
  EXPECT_TRUE(s.RowTrimmed(25).ends_with("Version 1.0, 10 Nov 1997.")) << s.RowTrimmed(25);
}

TEST(AutoSaveTest, DueWindowsAreSavedInWindowOrderBeforeTheKey) {
  auto setUp = [](Scenario& s) {
    s.Start();
    s.ed.config.settings.autoSaveMinutes = 5;
    DueWindow(s, 1, "nodir/a.txt", {9, 0, 0, 0});
    DueWindow(s, 2, "b.txt", {9, 0, 0, 0});
    s.platform.setTime({9, 5, 0, 0});
  };
  {
    // Window 1's save fails and waits for Esc: window 2 is not saved yet.
    Scenario s;
    setUp(s);
    s.Keys({"Alt+Z"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), "Path not found (press Esc)");
    EXPECT_FALSE(s.Exists("b.txt"));
  }
  Scenario s;
  setUp(s);
  s.Keys({"Esc", "Alt+Z"});
  s.Run();
  EXPECT_EQ(s.ReadFile("b.txt"), "\x1A");
  EXPECT_TRUE(Window(s.ed, 1).changed);
  EXPECT_FALSE(Window(s.ed, 2).changed);
}

TEST(AutoSaveTest, AFailedSaveIsTriedAgainOnlyAnIntervalLater) {
  Scenario s;
  s.Start();
  s.ed.config.settings.autoSaveMinutes = 1;
  DueWindow(s, 1, "a.txt", {8, 0, 0, 0});
  s.platform.setTime({8, 1, 0, 0});
  s.platform.failFileOp(FileOp::Create, EIO);
  s.Keys({"Esc", "Alt+Z"});
  s.Run();
  EXPECT_FALSE(s.Exists("a.txt"));
  EXPECT_EQ(s.ed.console.lastIoResult, 160);
  // The failure moved savedAt; half a minute on, nothing is tried.
  s.platform.advanceSeconds(30);
  s.Keys({"Alt+Z"});
  s.Run();
  EXPECT_FALSE(s.Exists("a.txt"));
  s.platform.advanceSeconds(30);
  s.Keys({"Alt+Z"});
  s.Run();
  EXPECT_EQ(s.ReadFile("a.txt"), "\x1A");
  EXPECT_FALSE(s.Win().changed);
}

TEST(AutoSaveTest, RunsWhileAQuestionWaits) {
  Scenario s;
  s.Start();
  s.ed.config.settings.autoSaveMinutes = 1;
  DueWindow(s, 2, "b.txt", {8, 0, 0, 0});
  s.platform.setTime({8, 2, 0, 0});
  s.Keys({"F3", "Esc"});
  s.Run();
  EXPECT_EQ(s.ReadFile("b.txt"), "\x1A");
}

}  // namespace
}  // namespace qz::test
