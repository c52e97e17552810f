// What the editor asks of the terminal on taking it, and that giving it back
// undoes every part of it in the right order.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/tty.h"

namespace qz::test {
namespace {

struct ModesCase {
  const char* name;
  TerminalModes modes;
};

class LeaveSequenceTest : public ::testing::TestWithParam<ModesCase> {};

TEST_P(LeaveSequenceTest, UndoesWhatWasAskedFor) {
  const TerminalModes& m = GetParam().modes;
  std::string taken = EntrySequence(m) + KeyboardProtocolSequence(m);
  std::string leave = LeaveSequence(m);
  // Each mode set on entry, and the one that turns it off on leaving.
  const std::pair<const char*, const char*> pairs[] = {
      {"\x1b[?7l", "\x1b[?7h"},           {"\x1b[?2004h", "\x1b[?2004l"},
      {"\x1b[?1036s", "\x1b[?1036r"},     {"\x1b[>1u", "\x1b[<u"},
      {"\x1b[>4;2m", "\x1b[>4m"},         {"\x1b[?1049h", "\x1b[?1049l"},
      {"\x1b[?1h\x1b=", "\x1b[?1l\x1b>"},
  };
  for (const auto& [set, undo] : pairs) {
    EXPECT_EQ(taken.find(set) != std::string::npos, leave.find(undo) != std::string::npos)
        << GetParam().name << ": " << set + 1;
  }
  // The cursor comes back visible, in the terminal's own shape.
  EXPECT_NE(leave.find("\x1b[?25h"), std::string::npos);
  if (m.cursorStyle == CursorStyle::Decscusr) {
    EXPECT_NE(leave.find("\x1b[0 q"), std::string::npos);
  }
  if (m.cursorStyle == CursorStyle::LinuxConsole) {
    EXPECT_NE(leave.find("\x1b[?0c"), std::string::npos);
    EXPECT_EQ(leave.find(" q"), std::string::npos);
  }
  // kitty keeps a stack per screen: its flags are popped before the
  // alternate screen is left.
  if (m.kittyKeys && m.alternateScreen) {
    EXPECT_LT(leave.find("\x1b[<u"), leave.find("\x1b[?1049l"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LeaveSequenceTest,
    ::testing::Values(ModesCase{"kitty", {true, true, false, CursorStyle::Decscusr}},
                      ModesCase{"xterm", {true, false, true, CursorStyle::Decscusr}},
                      ModesCase{"console", {true, false, true, CursorStyle::LinuxConsole}},
                      ModesCase{"key check", {false, false, true, CursorStyle::Decscusr}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(KeyboardProtocolTest, OneRequestForTheProtocolChosen) {
  EXPECT_EQ(KeyboardProtocolSequence({true, true, false, CursorStyle::Decscusr}), "\x1b[>1u");
  EXPECT_EQ(KeyboardProtocolSequence({true, false, true, CursorStyle::Decscusr}), "\x1b[>4;2m");
  EXPECT_EQ(KeyboardProtocolSequence({true, false, false, CursorStyle::Decscusr}), "");
}

TEST(PollMillisecondsTest, NeverWakesBeforeTheTime) {
  using std::chrono::microseconds;
  const auto now = std::chrono::steady_clock::now();
  const std::pair<microseconds, int> cases[] = {
      {microseconds(-5000), 0}, {microseconds(0), 0},    {microseconds(1), 1},
      {microseconds(400), 1},   {microseconds(1000), 1}, {microseconds(2500), 3},
  };
  for (const auto& [ahead, ms] : cases)
    EXPECT_EQ(PollMilliseconds(now, now + ahead), ms) << ahead.count() << " us ahead";
}

}  // namespace
}  // namespace qz::test
