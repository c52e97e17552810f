// Unix texts: files with LF line ends are edited as lines and written back
// with LF line ends and no end mark, UTF-8 held as code page 437 where it
// can be and kept byte for byte where it cannot; DOS texts as before.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "files/emergency_save.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// UTF-8 characters that code page 437 has: letters and signs, and lines.
const std::string kUtf8Letters = "Caf\xc3\xa9 \xc3\xbc \xc2\xa3 \xc2\xbd \xc2\xb0";
// Each box character takes three bytes here but one byte in memory: DA C4 BF, a blank, then BA.
const std::string kUtf8Box = "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90 \xe2\x95\x91";  // ┌─┐ ║

// Loads `name` with F3 into a started editor.
void Load(Scenario& s, const std::string& name) {
  s.Keys({"F3", name, "Enter"});
  // Run returns as soon as the editor waits for input, even if it waits for the Esc of a message.
  // A caller that loads a file ending in such a message, as BIG.TXT does below, sends the Esc
  // itself.
  s.Run();
}

struct RoundTripCase {
  const char* label;
  std::string file;
  TextForm form;
  std::string text;   // as held in memory
  std::string saved;  // what F2 writes; the file itself when empty
  // The whole status line after loading; when empty, the line only must not contain "Unix".
  const char* message;
};

class UnixRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// One file goes through load and save with no edit between, so any difference comes from the
// conversion alone. The form, the text in memory and the message are checked before F2 is sent.
TEST_P(UnixRoundTripTest, LoadsInItsFormAndSavesBackAsRead) {
  const RoundTripCase& c = GetParam();
  Scenario s;
  s.Start();
  s.WriteFile("IN.TXT", c.file);
  Load(s, "IN.TXT");
  EXPECT_EQ(s.Win().form, c.form);
  EXPECT_EQ(Escaped(s.Text()), Escaped(c.text));
  // Turning LF into CR LF and UTF-8 into code page 437 on loading is no edit.
  EXPECT_FALSE(s.Win().changed);
  if (*c.message != '\0') {
    EXPECT_EQ(s.RowTrimmed(25), c.message);
  } else {
    EXPECT_EQ(s.RowTrimmed(25).find("Unix"), std::string::npos) << s.RowTrimmed(25);
  }
  // Telling the form is no error.
  EXPECT_TRUE(s.platform.tones().empty());
  // The window has its name from loading, so F2 asks for none. It writes an unchanged text too:
  // the DOS cases gain their 1A here.
  s.Keys({"F2"});
  s.Run();
  // As an empty `saved` stands for the file itself, this table cannot express that an empty file
  // is expected.
  EXPECT_EQ(Escaped(s.ReadFile("IN.TXT")), Escaped(c.saved.empty() ? c.file : c.saved));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnixRoundTripTest,
    ::testing::Values(
        RoundTripCase{"lf_lines", "one\ntwo\n", TextForm::Unix, "one\r\ntwo\r\n", "",
                      "Unix text (LF line ends, UTF-8)"},
        RoundTripCase{"no_last_line_end", "a\n\nb", TextForm::Unix, "a\r\n\r\nb", "",
                      "Unix text (LF line ends, UTF-8)"},
        RoundTripCase{"utf8_with_cp437_glyphs", kUtf8Letters + "\n" + kUtf8Box + "\n",
                      TextForm::Unix, "Caf\x82 \x81 \x9c \xab \xf8\r\n\xda\xc4\xbf \xba\r\n", "",
                      "Unix text (LF line ends, UTF-8)"},
        RoundTripCase{"utf8_beyond_cp437", "5 \xe2\x82\xac caf\xc3\xa9\n", TextForm::UnixUtf8,
                      "5 \xe2\x82\xac caf\xc3\xa9\r\n", "",
                      "Unix text: characters without a CP437 glyph kept as bytes"},
        RoundTripCase{"a_lower_half_picture_is_no_byte", "\xe2\x98\xba\n", TextForm::UnixUtf8,
                      "\xe2\x98\xba\r\n", "",
                      "Unix text: characters without a CP437 glyph kept as bytes"},
        RoundTripCase{"not_utf8", "caf\xe9\nna\xefve\n", TextForm::UnixBytes,
                      "caf\xe9\r\nna\xefve\r\n", "",
                      "Unix text: not UTF-8, bytes kept as they are"},
        RoundTripCase{"overlong_utf8", "\xc1\xa9\n", TextForm::UnixBytes, "\xc1\xa9\r\n", "",
                      "Unix text: not UTF-8, bytes kept as they are"},
        // DOS texts: byte for byte, with the end mark added on saving.
        RoundTripCase{"crlf", "a\r\nb\r\n", TextForm::Dos, "a\r\nb\r\n", "a\r\nb\r\n\x1a", ""},
        RoundTripCase{"mixed", "c\nd\te\r\n", TextForm::Dos, "c\nd\te\r\n", "c\nd\te\r\n\x1a", ""},
        RoundTripCase{"ctrl_z", "x\ny\x1a\x1a", TextForm::Dos, "x\ny", "x\ny\x1a", ""},
        RoundTripCase{"no_line_end", "caf\xc3\xa9", TextForm::Dos, "caf\xc3\xa9", "caf\xc3\xa9\x1a",
                      ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Enter, Alt+F and a block move on the file `bytes`; what F2 then writes.
std::string EditedAndSaved(const std::string& bytes) {
  Scenario s;
  s.Start();
  s.ed.config.settings.wrapLength = 20;
  s.WriteFile("SCRIPT.SH", bytes);
  Load(s, "SCRIPT.SH");
  // Lines show as lines, and Down goes to the next one.
  EXPECT_EQ(s.RowTrimmed(2), "echo one");
  EXPECT_EQ(s.RowTrimmed(3), "ls dir");
  s.Keys({"Down", "Down", "End", "Enter", "echo two"});
  // Alt+F lays out the last paragraph within 20 columns.
  s.Keys({"Down", "Alt+F"});
  // The block of line 2 moves to the end.
  s.Keys({"Ctrl+Home", "Down", "F5", "Down", "F6", "Ctrl+PgDn", "F8", "F2"});
  s.Run();
  EXPECT_FALSE(s.Win().changed);
  return s.ReadFile("SCRIPT.SH");
}

TEST(UnixTextTest, EditedAsLinesAndSavedWithLfLineEnds) {
  std::string unix = EditedAndSaved("#!/bin/sh\necho one\nls dir\nthe last words of a paragraph\n");
  std::string dos =
      EditedAndSaved("#!/bin/sh\r\necho one\r\nls dir\r\nthe last words of a paragraph\r\n");
  // The paragraph breaks before "a", which would stand in column 19 with its blank in column 20.
  EXPECT_EQ(Escaped(unix), Escaped("#!/bin/sh\nls dir\necho two\nthe last words of \na paragraph "
                                   "echo one\n"));
  // The same edits as on a DOS text, line for line.
  std::string lines;
  // Dropping each CR and 1A leaves only LF line ends. This is a fair comparison because neither
  // the sample nor the typed keys hold a lone CR or a 1A.
  for (char c : dos)
    if (c != '\r' && c != '\x1a') lines += c;
  EXPECT_EQ(Escaped(unix), Escaped(lines));
}

TEST(UnixTextTest, ALoneCrTypedIsSavedAsItStands) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", "ab\n");
  Load(s, "A.TXT");
  // Ctrl+M puts in a bare 0D, where Enter would start a new line. Saving turns only the pair CR LF
  // into LF, so this 0D reaches the file.
  s.Keys({"Right", "Ctrl+M", "F2"});
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("A.TXT")), Escaped("a\rb\n"));
}

struct TypedCase {
  const char* label;
  std::string file;
  // False overtypes the character at the cursor instead of pushing it right.
  bool insert;
  std::string saved;
  int tones;
};

class UnixTypingTest : public ::testing::TestWithParam<TypedCase> {};

// é typed at the start of the first line.
TEST_P(UnixTypingTest, TypedCharacterGoesInAsTheTextTakesIt) {
  const TypedCase& c = GetParam();
  Scenario s;
  s.Start();
  s.ed.config.settings.insertMode = c.insert;
  s.WriteFile("A.TXT", c.file);
  Load(s, "A.TXT");
  s.Type("\xc3\xa9");
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("A.TXT")), Escaped(c.saved));
  EXPECT_EQ(static_cast<int>(s.platform.tones().size()), c.tones);
}

// In the overwrite case the three bytes E2 82 AC give way to the two bytes C3 A9. Replacing byte
// for byte would leave AC behind and break the text's UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Forms, UnixTypingTest,
    ::testing::Values(TypedCase{"cp437_text", "x\n", true, "\xc3\xa9x\n", 0},
                      TypedCase{"utf8_text", "\xe2\x82\xac\n", true, "\xc3\xa9\xe2\x82\xac\n", 0},
                      // Overwriting takes the place of the whole character.
                      TypedCase{"utf8_text_overwrite", "\xe2\x82\xac!\n", false, "\xc3\xa9!\n", 0},
                      // A text that is not UTF-8 takes no character beyond ASCII.
                      TypedCase{"not_utf8", "\xe9\n", true, "\xe9\n", 1},
                      TypedCase{"dos_text", "x", true, "\x82x\x1a", 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(UnixTextTest, NotUtf8TextTellsWhyATypedCharacterIsLeftOut) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", "\xe9\n");
  Load(s, "A.TXT");
  s.Type("\xc3\xa9");
  s.Run();
  // Characters are counted, not bytes: é came in as two bytes and counts as one.
  EXPECT_EQ(s.RowTrimmed(25), "1 character(s) left out: text not UTF-8");
  EXPECT_FALSE(s.Win().changed);
}

TEST(UnixTextTest, ShowsItsCharactersAsTheyAre) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", kUtf8Letters + "\n" + kUtf8Box + "\n");
  Load(s, "A.TXT");
  // The row comes back as UTF-8, so the length in bytes of the constant is the right one for
  // substr.
  EXPECT_EQ(s.RowTrimmed(1).substr(0, kUtf8Letters.size()), kUtf8Letters);
  EXPECT_EQ(s.RowTrimmed(2), "┌─┐ ║");
}

TEST(UnixTextTest, InsertedUnixTextTakesTheLineEndsOfTheWindow) {
  Scenario s;
  s.Start();
  s.WriteFile("PART.TXT", "x\ncaf\xc3\xa9\n");
  s.SetText("a\r\n{|}b\r\n");
  // F2 asks for a name here because the text was set directly and never loaded from a file.
  s.Keys({"Shift+F3", "PART.TXT", "Enter", "F2", "OUT.TXT", "Enter"});
  s.Run();
  // The inserted part is converted to the form of the window: LF becomes CR LF and C3 A9 becomes
  // 82.
  EXPECT_EQ(Escaped(s.ReadFile("OUT.TXT")), Escaped("a\r\nx\r\ncaf\x82\r\nb\r\n\x1a"));
  EXPECT_EQ(s.Win().form, TextForm::Dos);
}

TEST(UnixTextTest, ADosTextInsertedIntoAUnixTextKeepsItsBytes) {
  Scenario s;
  s.Start();
  s.WriteFile("A.TXT", "a\nb\n");
  s.WriteFile("DOS.TXT", "x\r\ny\x1a");
  Load(s, "A.TXT");
  s.Keys({"Down", "Shift+F3", "DOS.TXT", "Enter", "F2"});
  s.Run();
  // The 1A ends the inserted text and is not taken over. No line end follows "y", so it joins the
  // "b" at the cursor.
  EXPECT_EQ(Escaped(s.ReadFile("A.TXT")), Escaped("a\nx\nyb\n"));
}

TEST(UnixTextTest, NewTextsAreUnixTextsWithQzTextUnix) {
  Scenario s;
  s.platform.setEnvironment("QZ_TEXT", "unix");
  s.Start();
  s.Keys({"Alt+N", "one", "Enter", "\xc2\xbd", "F2", "NEW.TXT", "Enter"});
  // The form stays with the text under a new name.
  s.Keys({"Shift+F2", "COPY.TXT", "Enter"});
  s.Run();
  // A new Unix text ends in a line end.
  EXPECT_EQ(Escaped(s.ReadFile("NEW.TXT")), Escaped("one\n\xc2\xbd\n"));
  EXPECT_EQ(Escaped(s.ReadFile("COPY.TXT")), Escaped("one\n\xc2\xbd\n"));
  // A file with no line end, and one not there, are new texts too.
  s.WriteFile("WORD.TXT", "word");
  Load(s, "WORD.TXT");
  EXPECT_EQ(s.Win().form, TextForm::Unix);
  Load(s, "NONE.TXT");
  s.Keys({"Esc"});
  s.Run();
  EXPECT_EQ(s.Win().form, TextForm::Unix);
}

TEST(UnixTextTest, NewTextsAreDosTextsByDefault) {
  Scenario s;
  s.Start();
  s.Keys({"Alt+N", "one", "Enter", "F2", "NEW.TXT", "Enter"});
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("NEW.TXT")), Escaped("one\r\n\x1a"));
}

TEST(UnixTextTest, ATextThatNoLongerFitsIsReadInPart) {
  Scenario s;
  s.Start();
  // The 60000 bytes would fit as they are, but each "abc" line grows from 4 to 5 bytes in memory,
  // which makes 75000 and overflows the buffer.
  std::string file;
  while (file.size() < 60000) file += "abc\n";
  s.WriteFile("BIG.TXT", file);
  Load(s, "BIG.TXT");
  EXPECT_EQ(s.RowTrimmed(25), "File too large. Only partially read (press Esc)");
  s.Keys({"Esc"});
  s.Run();
  std::string text = s.Text();
  // The text may fall one byte short of the most a buffer holds, which leaves room to drop a CR
  // whose LF no longer fits.
  EXPECT_GE(text.size(), kTextBufferSize - 2u);
  EXPECT_LT(text.size(), kTextBufferSize);
  EXPECT_NE(text.back(), '\r');
  EXPECT_EQ(text.substr(0, 10), "abc\r\nabc\r\n");
}

TEST(UnixTextTest, TheEmergencySaveWritesTheTextInItsForm) {
  Scenario s;
  s.platform.setEnvironment("TMPDIR", s.dir);
  s.Start();
  ArmEmergencySave(s.ed);
  s.WriteFile("A.TXT", "caf\xc3\xa9\n");
  Load(s, "A.TXT");
  s.Keys({"End", "!"});
  s.platform.hangUpWhenIdle();
  // The hang-up comes once the queued keys are used up, so the "!" is in the text before Run
  // throws.
  EXPECT_THROW(s.Run(), TerminalGone);
  // The é is held as the single byte 82 but must be written as UTF-8, with LF and without a 1A.
  EXPECT_EQ(Escaped(s.ReadFile("A.TXT.save")), Escaped("caf\xc3\xa9!\n"));
}

struct PasteCase {
  const char* label;
  std::string file;  // empty: a DOS text
  bool bell;
  std::string saved;
  const char* message;
  size_t tones;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PasteCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const PasteCase& c, std::ostream* os) {
  *os << c.label;
}

class UnixPasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(UnixPasteTest, CharactersWithoutAByteAreNeverLeftOutUnnoticed) {
  const PasteCase& c = GetParam();
  Scenario s;
  s.Start();
  s.ed.config.settings.bell = c.bell;
  s.WriteFile("A.TXT", c.file);
  Load(s, "A.TXT");
  s.platform.clearTones();
  s.platform.pushPaste("5 \xe2\x82\xac \xe2\x80\x94 caf\xc3\xa9");
  s.Run();
  if (*c.message != '\0') {
    EXPECT_EQ(s.RowTrimmed(25), c.message);
  } else {
    EXPECT_EQ(s.RowTrimmed(25).find("left out"), std::string::npos) << s.RowTrimmed(25);
  }
  EXPECT_EQ(s.platform.tones().size(), c.tones);
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("A.TXT")), Escaped(c.saved));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, UnixPasteTest,
    ::testing::Values(PasteCase{"dos_text", "", true, "5   caf\x82\x1a",
                                "2 character(s) without a CP437 glyph left out", 1},
                      PasteCase{"dos_text_bell_off", "", false, "5   caf\x82\x1a",
                                "2 character(s) without a CP437 glyph left out", 0},
                      // A Unix text in code page 437 becomes a UTF-8 text and
                      // leaves out nothing.
                      PasteCase{"unix_text", "\n", true,
                                "5 \xe2\x82\xac \xe2\x80\x94 caf\xc3\xa9\n", "", 0},
                      PasteCase{"utf8_text", "\xe2\x82\xac\n", true,
                                "5 \xe2\x82\xac \xe2\x80\x94 caf\xc3\xa9\xe2\x82\xac\n", "", 0},
                      PasteCase{"not_utf8", "\xe9\n", true, "5   caf\xe9\n",
                                "3 character(s) left out: text not UTF-8", 1}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qz::test
