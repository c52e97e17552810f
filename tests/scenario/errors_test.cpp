// The numbered errors: bell, message, the wait that only Esc ends, the end
// of macro playback, the refusing beep and the check of I/O results.
#include <gtest/gtest.h>

#include <vector>

#include "console/errors.h"
#include "console/keyboard.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Calls the error functions directly on a started editor, without its main loop, and checks what
// they leave behind on row 25, in the tone list, in the key queue and in the editor's state. Keys
// have to be queued before the call, because a report reads them while it waits. With an Esc in
// the queue the report returns; without one the wait uses up the queue and throws OutOfKeys, which
// leaves the message on the row to be read. The fixture gives each test a fresh scenario.
class ErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Start();
    // Tests compare the whole tone list, so it has to be empty when they begin.
    s.platform.clearTones();
  }
  Scenario s;
};

TEST_F(ErrorsTest, ErrorRingsShowsItsTextAndWaitsForEsc) {
  // Enter, a letter and F1 are swallowed; the message stays.
  s.Keys({"Enter", "q", "F1"});
  // None of the three queued keys is Esc, so the wait takes them all and then throws.
  EXPECT_THROW(ReportError(s.ed, Error::StringNotFound), OutOfKeys);
  EXPECT_EQ(s.RowTrimmed(25), "String not found (press Esc)");
  EXPECT_EQ(s.platform.attrAt(1, 25), 0x71);
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kErrorTone}));
  EXPECT_EQ(s.platform.pendingKeys(), 0u);

  s.platform.clearTones();
  s.Keys({"F1", "Esc", "x"});
  ReportError(s.ed, Error::StringNotFound);
  // After Esc the row is blank although the status line is switched on again: the report itself
  // does not redraw it.
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
  EXPECT_TRUE(s.ed.console.statusLineOn);
  EXPECT_EQ(s.platform.pendingKeys(), 1u);  // the key after Esc is the editor's
}

TEST_F(ErrorsTest, KeysTypedAheadOfAReportAreSwallowed) {
  s.SetText("abc{|}");
  // The Esc ends the wait, so x and y never reach the text and z is the first key left for the
  // next read.
  s.Keys({"x", "y", "Esc", "z"});
  ReportError(s.ed, Error::NoBlock);
  EXPECT_EQ(s.Text(), "abc");
  EXPECT_EQ(GetKey(s.ed), 'z');
}

TEST_F(ErrorsTest, WithTheBellOffNothingSounds) {
  s.ed.config.settings.bell = false;
  s.Keys({"Esc"});
  ReportError(s.ed, Error::PositionStackFull);
  Beep(s.ed);
  EXPECT_TRUE(s.platform.tones().empty());
  s.ed.config.settings.bell = true;
  // The exact list below holds one tone, which also shows that the earlier Beep added nothing.
  Beep(s.ed);
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kRefuseTone}));
}

TEST_F(ErrorsTest, AReportEndsEveryPlayingMacro) {
  // One report takes the depth from 3 straight to 0, not down one level.
  s.ed.macro.macroDepth = 3;
  s.Keys({"Esc"});
  ReportError(s.ed, Error::StringNotFound);
  EXPECT_EQ(s.ed.macro.macroDepth, 0);
  // Unlike a plain report, which leaves the row blank, this one ends with a message on it, and the
  // status line stays off.
  EXPECT_EQ(s.RowTrimmed(25), "Macro execution canceled");
  EXPECT_FALSE(s.ed.console.statusLineOn);
}

TEST_F(ErrorsTest, AMacroBeingDefinedGoesOnAcrossAReport) {
  // Macros count from 1 but their lengths from 0, so macro 2 is lengths[1] below.
  s.ed.macro.definingMacro = 2;
  s.Keys({"Esc"});
  ReportError(s.ed, Error::PositionStackEmpty);
  EXPECT_EQ(s.ed.macro.definingMacro, 2);
  EXPECT_EQ(s.ed.config.macros.lengths[1], 0);  // the wait records nothing
}

TEST_F(ErrorsTest, MessagesOfTheNumberedErrors) {
  struct Case {
    Error error;
    int execCode;
    uint8_t ioCode;
    const char* text;
  };
  // ExecFailed takes its text from execCode and Io from ioCode, so 5 gives "DOS error  5" for one
  // and "File acces denied" for the other. Codes without a text of their own show the number:
  // padded to two places for DOS errors, unpadded for I/O, as in "I/O error 4".
  for (const Case& c : {
           Case{Error::NotEnoughMemory, 0, 0, "Not enough memory"},
           Case{Error::BlockTooLarge, 0, 0, "Block too large for paste buffer"},
           Case{Error::NoBlock, 0, 0, "No block defined"},
           Case{Error::MacroTooLong, 0, 0, "Maximum macro length reached. End of define mode"},
           Case{Error::FileTooLarge, 0, 0, "File too large. Only partially read"},
           Case{Error::CyclicMacro, 0, 0, "Cyclic macro definition. Key ignored"},
           Case{Error::MacrosTooDeep, 0, 0, "Too many macros nested. Execution canceled"},
           Case{Error::NotInWrapMode, 0, 0, "Not in word wrap mode"},
           Case{Error::PositionStackFull, 0, 0, "Position stack full"},
           Case{Error::PositionStackEmpty, 0, 0, "Position stack empty"},
           Case{Error::StringNotFound, 0, 0, "String not found"},
           Case{Error::IllegalFileName, 0, 0, "Illegal file name"},
           Case{Error::ExecFailed, 2, 0, "Can not find COMMAND.COM "},
           Case{Error::ExecFailed, 8, 0, "Not enough memory to execute DOS command"},
           Case{Error::ExecFailed, 5, 0, "DOS error  5"},
           Case{Error::ExecFailed, 11, 0, "DOS error 11"},
           Case{Error::Io, 0, 2, "File not found"},
           Case{Error::Io, 0, 3, "Path not found"},
           Case{Error::Io, 0, 5, "File acces denied"},
           Case{Error::Io, 0, 101, "Disk write error"},
           Case{Error::Io, 0, 150, "Disk is write-protected"},
           Case{Error::Io, 0, 152, "Drive not ready"},
           Case{Error::Io, 0, 159, "Printer out of paper"},
           Case{Error::Io, 0, 160, "Device write fault"},
           Case{Error::Io, 0, 100, "I/O error 100"},
           Case{Error::Io, 0, 4, "I/O error 4"},
       }) {
    s.ed.lastExecResult = c.execCode;
    s.ed.console.lastIoResult = c.ioCode;
    // Only the text is built here; nothing waits, so no keys are queued.
    EXPECT_EQ(ErrorMessage(s.ed, c.error), c.text)
        << static_cast<int>(c.error) << " " << c.execCode << " " << int{c.ioCode};
  }
}

TEST_F(ErrorsTest, DosErrorCodeIsRightAlignedOnTheRow) {
  s.ed.lastExecResult = 5;
  s.Keys({"x"});
  EXPECT_THROW(ReportError(s.ed, Error::ExecFailed), OutOfKeys);
  EXPECT_EQ(s.RowTrimmed(25), "DOS error  5 (press Esc)");
}

TEST_F(ErrorsTest, CheckIoReportsOnlyAFailure) {
  s.WriteFile("present", "x");
  FileHandle f = s.platform.openFile(s.Path("present"));
  s.platform.closeFile(f);
  CheckIo(s.ed);
  EXPECT_EQ(s.ed.console.lastIoResult, 0);
  EXPECT_TRUE(s.platform.tones().empty());

  // The failed open leaves its result pending, and CheckIo then moves it to lastIoResult and
  // reports it.
  s.platform.openFile(s.Path("missing"));
  s.Keys({"x"});
  EXPECT_THROW(CheckIo(s.ed), OutOfKeys);
  EXPECT_EQ(s.ed.console.lastIoResult, 2);
  EXPECT_EQ(s.RowTrimmed(25), "File not found (press Esc)");
  // The result was taken: a second check finds nothing.
  CheckIo(s.ed);
  EXPECT_EQ(s.ed.console.lastIoResult, 0);
}

}  // namespace
}  // namespace qz::test
