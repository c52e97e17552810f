// Loading and inserting files: F3, Shift+F3, Alt+N, the "Save?" question
// before a load or reset, and the command-line file at start-up.
#include <gtest/gtest.h>

#include <cerrno>

#include "core/startup.h"
#include "files/load.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Drives file loading, inserting and resetting through typed keys, then checks the window's text,
// name and changed flag, the message row and the files on disk. Scenario queues the keys, and Run
// handles them until they run out, which may be in the middle of a question or an error's wait for
// Esc. Several tests therefore use two scenarios: one stops at the message to read row 25, and a
// fresh one also sends the answer and checks the outcome. The start-up tests set the editor's
// argument or pass it to Start instead of pressing F3.
constexpr const char* kChangedQuestion = "File has been changed. Save? (Y/N)";

// A started editor whose current window holds `text` under the name `name`
// (in the scenario's directory), changed or not.
void Prepare(Scenario& s, const std::string& name, const std::string& text, bool changed) {
  s.Start();
  // The text goes in first and the flag is set last, so the flag holds what the caller asked for.
  // No file is written here: if the named file exists later, the editor has saved it.
  s.SetText(text);
  s.Win().fileName = s.Path(name);
  s.Win().changed = changed;
}

// The bytes are put on disk, and the text is what the window must hold after loading them.
struct LoadCase {
  const char* label;
  std::string bytes;
  std::string text;
};

class LoadBytesTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadBytesTest, TakesTheBytesUpToTheFirstCtrlZ) {
  Scenario s;
  // A home elsewhere: the status line shows the whole name.
  s.platform.setEnvironment("HOME", "/nonexistent");
  s.Start();
  s.WriteFile("IN.TXT", GetParam().bytes);
  s.Keys({"F3", "IN.TXT", "Enter"});
  s.Run();
  EditWindow& w = s.Win();
  EXPECT_EQ(s.Text(), GetParam().text);
  EXPECT_EQ(w.textEnd, GetParam().text.size() + 1);
  EXPECT_EQ(w.fileName, s.Path("IN.TXT"));
  EXPECT_FALSE(w.changed);
  EXPECT_EQ(w.blockMark, 0);
  EXPECT_EQ(w.cursor, (TextPos{1, 1, 1}));
  // Silent: no error, and the status line, with the name, is back.
  EXPECT_TRUE(s.platform.tones().empty());
  EXPECT_TRUE(s.ed.console.statusLineOn);
  EXPECT_NE(s.RowTrimmed(25).find(s.Path("IN.TXT")), std::string::npos) << s.RowTrimmed(25);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadBytesTest,
    ::testing::Values(LoadCase{"dos_lines", "A\r\nB\r\n\x1A", "A\r\nB\r\n"},
                      LoadCase{"cut_at_a_run_of_ctrl_z", "abc\x1A\x1A\x1A", "abc"},
                      LoadCase{"empty", "", ""},
                      LoadCase{"bytes_kept_as_they_are", std::string("\t\n\r\0\xFF z", 7),
                               std::string("\t\n\r\0\xFF z", 7)}),
    [](const auto& info) { return info.param.label; });

TEST(LoadTest, TextCutAtCtrlZIsSavedShorter) {
  Scenario s;
  s.Start();
  s.WriteFile("IN.TXT",
              "abc\x1A"
              "def");
  // The save asks first, since the file holds more than the text.
  s.Keys({"F3", "IN.TXT", "Enter", "F2", "Y"});
  s.Run();
  EXPECT_EQ(s.ReadFile("IN.TXT"), "abc\x1A");
}

TEST(LoadTest, AFileTooLargeForTheTextIsReadInPartAndReported) {
  std::string big(70000, 'x');
  {
    Scenario s;
    s.Start();
    s.WriteFile("BIG.TXT", big);
    s.Keys({"F3", "BIG.TXT", "Enter"});
    s.Run();  // stops at the error's wait for Esc
    EXPECT_EQ(s.RowTrimmed(25), "File too large. Only partially read (press Esc)");
  }
  Scenario s;
  s.Start();
  s.WriteFile("BIG.TXT", big);
  s.Keys({"F3", "BIG.TXT", "Enter", "Esc"});
  s.Run();
  // The text is full when textEnd reaches the buffer size: 65533 bytes are kept, and the other
  // 4467 of the 70000 are dropped.
  EXPECT_EQ(s.Win().textEnd, kTextBufferSize);
  EXPECT_EQ(s.Text(), big.substr(0, 65533));
  // A partial load still counts as unchanged, although the window holds less than the file.
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kErrorTone}));
}

// The message is given without the press Esc ending, which the test adds.
struct RefusedCase {
  const char* label;
  const char* name;
  const char* message;
};

class LoadRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// The window is reset and named before the file is opened, so a later F2
// creates the file.
TEST_P(LoadRefusedTest, LeavesTheWindowEmptyNamedAndUnchanged) {
  // The old text is marked unchanged so that no save question comes between Enter and the error.
  auto setUp = [](Scenario& s) { Prepare(s, "OLD.TXT", "old text", false); };
  {
    Scenario s;
    setUp(s);
    s.Keys({"F3", GetParam().name, "Enter"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), std::string(GetParam().message) + " (press Esc)");
  }
  Scenario s;
  setUp(s);
  s.Keys({"F3", GetParam().name, "Enter", "Esc"});
  s.Run();
  EXPECT_EQ(s.Text(), "");
  EXPECT_EQ(s.Win().fileName, s.Path(GetParam().name));
  EXPECT_FALSE(s.Win().changed);
  // Esc has cleared the error, and the normal status line is back on row 25.
  EXPECT_TRUE(s.RowTrimmed(25).starts_with("A  L 1")) << s.RowTrimmed(25);
}

INSTANTIATE_TEST_SUITE_P(Names, LoadRefusedTest,
                         ::testing::Values(RefusedCase{"missing", "NEW.TXT", "File not found"},
                                           RefusedCase{"missing_dir", "NODIR/A.TXT",
                                                       "Path not found"}),
                         [](const auto& info) { return info.param.label; });

// A window without a name is offered the pattern *.*, while a named one is offered its full path
// with the letters' case kept.
TEST(LoadTest, F3OffersTheWindowsNameOrAPattern) {
  Scenario s;
  s.Start();
  s.Keys({"F3"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Load file: *.*");
  Scenario named;
  Prepare(named, "Letter.txt", "", false);
  named.Keys({"F3"});
  named.Run();
  EXPECT_EQ(named.RowTrimmed(25), "Load file: " + named.Path("Letter.txt"));
}

TEST(LoadTest, F3EnterOnThePatternOpensThePickerAndEscThereChangesNothing) {
  auto setUp = [](Scenario& s) {
    s.Start();
    s.SetText("kept");
    // With changes pending, the picker still opens without a question first, so leaving it with
    // Esc needs no answer about saving.
    s.Win().changed = true;
    s.WriteFile("B.TXT", "b");
  };
  {
    Scenario s;
    setUp(s);
    s.Keys({"F3", "Enter"});
    s.Run();
    EXPECT_TRUE(s.RowTrimmed(25).starts_with("Select file from list")) << s.RowTrimmed(25);
    EXPECT_EQ(s.platform.charAt(60, 2), 0xDA);  // the box's top-left corner
  }
  Scenario s;
  setUp(s);
  s.Keys({"F3", "Enter", "Esc"});
  s.Run();
  EXPECT_EQ(s.Text(), "kept");
  EXPECT_TRUE(s.Win().changed);
  EXPECT_EQ(s.Win().fileName, "");
}

// The first load names the window, so the second F3 offers that name and Enter alone accepts it.
// The n declines to save the edit, which leaves the file as it was for the reload.
TEST(LoadTest, F3EnterOnTheOfferedNameReloadsTheFile) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", "on disk");
  s.Keys({"F3", "A.TXT", "Enter"});
  s.Run();
  s.SetText("edited");
  s.Win().changed = true;
  s.Keys({"F3", "Enter", "n"});
  s.Run();
  EXPECT_EQ(s.Text(), "on disk");
  EXPECT_FALSE(s.Win().changed);
}

struct QuestionCase {
  const char* label;
  // Given once in lower case and once in upper case, as the question takes both.
  const char* answer;
  bool loaded;  // the load (or reset) took place
  bool saved;   // the old text reached its file
};

class ChangedQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(ChangedQuestionTest, F3AsksBeforeDroppingChanges) {
  auto setUp = [](Scenario& s) {
    Prepare(s, "OLD.TXT", "changed text", true);
    s.WriteFile("NEW.TXT", "new file");
    s.Keys({"F3", "NEW.TXT", "Enter"});
  };
  {
    Scenario s;
    setUp(s);
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), kChangedQuestion);
  }
  Scenario s;
  setUp(s);
  s.Keys({GetParam().answer});
  s.Run();
  EXPECT_EQ(s.Text(), GetParam().loaded ? "new file" : "changed text");
  // The setup never creates OLD.TXT, so it exists only if the answer saved it.
  EXPECT_EQ(s.Exists("OLD.TXT"), GetParam().saved);
  if (GetParam().saved) {
    // Saving appends a Ctrl+Z to the text.
    EXPECT_EQ(s.ReadFile("OLD.TXT"), "changed text\x1A");
  }
}

TEST_P(ChangedQuestionTest, AltNAsksBeforeClearing) {
  {
    Scenario s;
    Prepare(s, "OLD.TXT", "changed text", true);
    s.Keys({"Alt+N"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), kChangedQuestion);
  }
  Scenario s;
  Prepare(s, "OLD.TXT", "changed text", true);
  s.Keys({"Alt+N", GetParam().answer});
  s.Run();
  EXPECT_EQ(s.Text(), GetParam().loaded ? "" : "changed text");
  // The name is dropped together with the text, and Esc keeps both.
  EXPECT_EQ(s.Win().fileName.empty(), GetParam().loaded);
  EXPECT_EQ(s.Exists("OLD.TXT"), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedQuestionTest,
                         ::testing::Values(QuestionCase{"yes", "y", true, true},
                                           QuestionCase{"no", "N", true, false},
                                           QuestionCase{"esc", "Esc", false, false}),
                         [](const auto& info) { return info.param.label; });

TEST(LoadTest, AFailedSaveAtTheQuestionKeepsTheText) {
  Scenario s;
  Prepare(s, "NODIR/OLD.TXT", "changed text", true);
  s.WriteFile("NEW.TXT", "new file");
  s.Keys({"F3", "NEW.TXT", "Enter", "y", "Esc", "Alt+N", "y", "Esc"});
  s.Run();
  EXPECT_EQ(s.Text(), "changed text");
  EXPECT_TRUE(s.Win().changed);
  EXPECT_EQ(s.ed.console.lastIoResult, 3);
}

// The window has no name, so y leads on to a question for one. Esc there must cancel the whole
// load, not just the save.
TEST(LoadTest, EscAtTheSaveNameCancelsTheLoad) {
  Scenario s;
  s.Start();
  s.SetText("unnamed");
  s.Win().changed = true;
  s.WriteFile("NEW.TXT", "new file");
  s.Keys({"F3", "NEW.TXT", "Enter", "y", "Esc"});
  s.Run();
  EXPECT_EQ(s.Text(), "unnamed");
}

TEST(LoadTest, AnEmptiedLoadFieldResetsTheWindowAsAltNDoes) {
  Scenario s;
  Prepare(s, "OLD.TXT", "text", true);
  // Typing replaces the offered name; Backspace then empties the field.
  s.Keys({"F3", "x", "Backspace", "Enter", "n"});
  s.Run();
  EXPECT_EQ(s.Text(), "");
  EXPECT_EQ(s.Win().fileName, "");
  EXPECT_FALSE(s.Win().changed);
}

TEST(NewTextTest, AnUnchangedWindowIsClearedWithoutAsking) {
  Scenario s;
  Prepare(s, "A.TXT", "some text", false);
  s.Keys({"Alt+N"});
  s.Run();  // a question would still be waiting, with the text kept
  EXPECT_EQ(s.Text(), "");
  EXPECT_EQ(s.Win().fileName, "");
  // The status line must not go on showing the old name.
  EXPECT_EQ(s.RowTrimmed(25).find("A.TXT"), std::string::npos) << s.RowTrimmed(25);
}

struct InsertCase {
  const char* label;
  std::string text;   // the window's, with its cursor
  std::string bytes;  // the file's
  std::string after;  // the text with its cursor and the block's mark
  TextPos cursor;
};

class InsertFileTest : public ::testing::TestWithParam<InsertCase> {};

// Shift+F3 inserts the file at the cursor as the block: the window changes,
// keeps its name and the time of its last save, and nothing beeps.
TEST_P(InsertFileTest, InsertsAtTheCursorAsTheBlock) {
  const InsertCase& c = GetParam();
  Scenario s;
  s.Start();
  s.SetText(c.text);
  TimeOfDay before = s.Win().savedAt;
  s.platform.advanceSeconds(90);
  s.WriteFile("IN.TXT", c.bytes);
  s.Keys({"Shift+F3", "IN.TXT", "Enter"});
  s.Run();
  EditWindow& w = s.Win();
  EXPECT_EQ(Escaped(s.TextWithCursor()), Escaped(c.after));
  EXPECT_EQ(w.cursor, c.cursor);
  EXPECT_TRUE(w.changed);
  EXPECT_EQ(w.fileName, "");
  EXPECT_EQ(w.savedAt.minute, before.minute);
  EXPECT_TRUE(s.platform.tones().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, InsertFileTest,
    ::testing::Values(
        InsertCase{"ten_bytes", "abcd{|}efgh", "0123456789", "abcd{|}0123456789{^}efgh", {5, 1, 5}},
        // A file that starts with an LF, inserted behind a lone CR, makes the
        // two one line end: the cursor stands behind it, on the next line's
        // start.
        InsertCase{"lf_joining_a_lone_cr", "a\r{|}b", "\nX\r\n", "a\r\n{|}X\r\n{^}b", {4, 2, 1}},
        // The block ends behind the bytes before Ctrl+Z.
        InsertCase{"ctrl_z",
                   "x{|}y",
                   "ab\x1A"
                   "cd",
                   "x{|}ab{^}y",
                   {2, 1, 2}},
        // An empty file still marks the window changed.
        InsertCase{"empty_file", "text", "", "{^}{|}text", {1, 1, 1}}),
    [](const auto& info) { return info.param.label; });

// An emptied field resets the window under F3, but here it only cancels: no change, no tone, and
// the status line returns.
TEST(InsertFileTest, AnEmptiedFieldInsertsNothingAndShowsNothing) {
  Scenario s;
  s.Start();
  s.SetText("text");
  s.Keys({"Shift+F3", "x", "Backspace", "Enter"});
  s.Run();
  EXPECT_EQ(s.Text(), "text");
  EXPECT_FALSE(s.Win().changed);
  EXPECT_TRUE(s.platform.tones().empty());
  EXPECT_TRUE(s.RowTrimmed(25).starts_with("A  L 1")) << s.RowTrimmed(25);
}

TEST(InsertFileTest, AFullTextTakesNothingAndSaysSo) {
  Scenario s;
  s.Start();
  // 65533 bytes fill the text completely, so not even a file of one byte fits.
  s.SetText(std::string(65533, 'f'));
  s.WriteFile("ONE", "1");
  s.Keys({"Shift+F3", "ONE", "Enter"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "File too large. Only partially read (press Esc)");
  EXPECT_EQ(s.Win().textEnd, kTextBufferSize);
}

TEST(InsertFileTest, AReadErrorKeepsOnlyWhatWasRead) {
  Scenario s;
  s.Start();
  s.SetText("ab{|}cd");
  s.WriteFile("F", "inserted");
  s.platform.failFileOp(FileOp::Read, EIO);
  s.Keys({"Shift+F3", "F", "Enter", "Esc"});
  s.Run();
  EXPECT_EQ(s.Text(), "abcd");
  EXPECT_EQ(s.ed.console.lastIoResult, 100);
}

TEST(StartUpFileTest, TheCommandLineNameIsLoadedIntoWindowOne) {
  Scenario s;
  // The file has to be on disk before Start, because start-up itself loads it.
  s.WriteFile("notes.txt", "hello\r\n");
  s.Start("notes.txt");
  EXPECT_EQ(s.Text(), "hello\r\n");
  EXPECT_EQ(s.Win().fileName, s.Path("notes.txt"));
  EXPECT_FALSE(s.Win().changed);
}

TEST(StartUpFileTest, AMissingCommandLineFileIsReportedAndKeepsItsName) {
  Scenario s;
  s.ed.argument = "notes.txt";
  // Keys typed before start-up are thrown away, so the report waits.
  EXPECT_THROW(StartUp(s.ed), OutOfKeys);
  EXPECT_EQ(s.RowTrimmed(25), "File not found (press Esc)");
  EXPECT_EQ(s.Win().fileName, s.Path("notes.txt"));
}

TEST(StartUpFileTest, AWildcardOpensThePickerFirst) {
  Scenario s;
  s.WriteFile("A.TXT", "a");
  s.ed.argument = "*.TXT";
  EXPECT_THROW(StartUp(s.ed), OutOfKeys);
  std::string row;
  // These 14 cells are the first row inside the picker's box: a blank, the name, and blanks up to
  // the full width.
  for (int x = 61; x <= 74; ++x) row += static_cast<char>(s.platform.charAt(x, 3));
  EXPECT_EQ(row, " A.TXT        ");
}

}  // namespace
}  // namespace qz::test
