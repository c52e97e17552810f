// The DOS shell: the terminal handed over in the start-up colours with the
// notice, the command processor run, the editor taken back as it was, and
// the three messages of a failed run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/boxes.h"
#include "console/colours.h"
#include "core/startup.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Notes what the screen and the console looked like while the program ran.
class ShellPlatform : public HeadlessPlatform {
 public:
  int execute(const std::string& program) override {
    releasedDuringRun = consoleReleased();
    noticeBeforeRun = consoleText();
    shapeDuringRun = cursorShape();
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += rowText(row);
    clearedDuringRun = screen == std::string(80 * 25, ' ');
    attrDuringRun = attrAt(40, 12);
    return HeadlessPlatform::execute(program);
  }

  bool releasedDuringRun = false;
  bool clearedDuringRun = false;
  std::string noticeBeforeRun;
  uint16_t shapeDuringRun = 0;
  Byte attrDuringRun = 0;
};

TEST(ShellTest, RunsTheCommandProcessorInTheStartUpColours) {
  ShellPlatform p;
  p.setCursorShape(CursorShapeFor(2, true));  // the cursor found at start
  p.setEnvironment("COMSPEC", "/bin/sh");
  Scenario s(p);
  Editor& ed = s.ed;
  s.Start();
  ed.config.settings.cursorType = 3;
  SetCursorType(ed, 3);
  p.pushKey("F10");
  EXPECT_THROW(MainLoop(ed), OutOfKeys);
  EXPECT_EQ(p.executed(), std::vector<std::string>{"/bin/sh"});
  EXPECT_TRUE(p.releasedDuringRun);
  EXPECT_TRUE(p.clearedDuringRun);
  EXPECT_EQ(p.noticeBeforeRun, "Type EXIT to return to QZ ...\r\n");
  EXPECT_EQ(p.shapeDuringRun, CursorShapeFor(2, true));
  EXPECT_EQ(p.attrDuringRun, ed.console.startTextAttr);
  // Taken back in the editor's own colours and cursor.
  EXPECT_FALSE(p.consoleReleased());
  EXPECT_EQ(ed.console.textAttr, SchemeAttr(ed, kNormalText));
  EXPECT_EQ(p.cursorShape(), CursorShapeFor(3, true));
  EXPECT_EQ(ed.lastExecResult, 0);
}

TEST(ShellTest, TextsWindowsAndChangedFlagsStayAsTheyWere) {
  Scenario s;
  s.platform.setEnvironment("COMSPEC", "/bin/sh");
  s.Start();
  s.SetText("kept{^} te{|}xt");
  s.Win().changed = true;
  s.Win().fileName = s.Path("kept.txt");
  s.Keys({"F10"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "kept{^} te{|}xt");
  EXPECT_TRUE(s.Win().changed);
  EXPECT_FALSE(s.Exists("kept.txt"));
  EXPECT_EQ(s.ed.win.currentWindow, 1);
  EXPECT_EQ(s.platform.executed().size(), 1u);
  // The cleared screen is drawn again at the next refresh.
  EXPECT_EQ(s.RowTrimmed(1), "kept text");
  EXPECT_EQ(s.Row(25)[0], 'A');
  EXPECT_NE(s.Row(25).find("*"), std::string::npos);
  EXPECT_EQ(s.platform.cursorColumn(), 8);
}

struct FailureCase {
  const char* comspec;
  int code;  // what the run reports
  std::string message;
};

TEST(ShellTest, AFailedRunIsErrorFourteen) {
  const FailureCase cases[] = {
      {"", 0, "Can not find COMMAND.COM  (press Esc)"},
      {"/no/such/shell", 2, "Can not find COMMAND.COM  (press Esc)"},
      {"/bin/sh", 8, "Not enough memory to execute DOS command (press Esc)"},
      {"/bin/sh", 11, "DOS error 11 (press Esc)"},
      {"/bin/sh", 5, "DOS error  5 (press Esc)"},
  };
  for (const FailureCase& c : cases) {
    auto start = [&c](Scenario& s) {
      if (*c.comspec) s.platform.setEnvironment("COMSPEC", c.comspec);
      s.platform.setExecuteResult(c.code);
      s.Start();
      s.ed.config.settings.cursorType = 3;
      s.platform.clearTones();
    };
    Scenario waiting;
    start(waiting);
    waiting.Keys({"F10"});
    waiting.Run();
    EXPECT_EQ(waiting.RowTrimmed(25), c.message) << c.comspec << " " << c.code;
    EXPECT_EQ(waiting.platform.tones(), std::vector<Tone>{kErrorTone});
    // The message waits on the editor's own screen.
    EXPECT_FALSE(waiting.platform.consoleReleased());

    // After Esc the editor goes on in its own colours and cursor.
    Scenario after;
    start(after);
    after.Keys({"F10", "Esc", "Alt+Z"});
    after.Run();
    EXPECT_EQ(after.RowTrimmed(25), "QZ, the text editor for Ostrelle. Version 1.0, 10 Nov 1997.");
    EXPECT_EQ(after.ed.console.textAttr, SchemeAttr(after.ed, kNormalText));
    EXPECT_EQ(ReadCursorType(after.ed), 3);
  }
}

TEST(ShellTest, WithoutACommandProcessorNothingIsRun) {
  Scenario s;
  s.Start();
  s.Keys({"F10", "Esc"});
  s.Run();
  EXPECT_TRUE(s.platform.executed().empty());
  EXPECT_EQ(s.platform.consoleText(), "Type EXIT to return to QZ ...\r\n");
  EXPECT_EQ(s.ed.lastExecResult, 2);
}

}  // namespace
}  // namespace qz::test
