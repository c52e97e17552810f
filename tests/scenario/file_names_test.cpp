// File names beyond ASCII: typed into each name field they are the name's
// UTF-8 bytes, and a name already in a field or on the status line shows
// as its glyphs, byte by byte where it is not UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace qz::test {
namespace {

TEST(FileNamesTest, CafeTypedAtLoadFileLoadsTheUtf8Name) {
  Scenario s;
  // A home elsewhere: the status line shows the whole name.
  s.platform.setEnvironment("HOME", "/nonexistent");
  s.WriteFile("caf\xC3\xA9.txt", "bonjour");
  s.WriteFile("caf.txt", "wrong file");
  s.Start();
  s.Keys({"F3", "café.txt", "Enter"});
  s.Run();
  EXPECT_EQ(s.Text(), "bonjour");
  EXPECT_EQ(s.Win().fileName, s.Path("caf\xC3\xA9.txt"));
  EXPECT_NE(s.Row(25).find(s.dir + "/café.txt"), std::string::npos) << s.Row(25);
}

TEST(FileNamesTest, ThePromptShowsTheNameAsTyped) {
  Scenario s;
  s.Start();
  s.Keys({"F3", "café"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Load file: café");
  EXPECT_EQ(s.platform.cursorColumn(), 16);  // one cell for é
  s.Keys({"F3", "café", "Backspace", "Backspace", "e"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Load file: cae");
}

TEST(FileNamesTest, SaveAsResumeDoesNotSaveOverRsum) {
  Scenario s;
  s.WriteFile("rsum.txt", "old");
  s.Start();
  s.SetText("new");
  s.Keys({"Shift+F2", "résumé.txt", "Enter"});
  s.Run();
  EXPECT_EQ(s.ReadFile("rsum.txt"), "old");
  EXPECT_EQ(s.ReadFile("r\xC3\xA9sum\xC3\xA9.txt"), "new\x1A");  // saved with its ^Z
  EXPECT_EQ(s.Win().fileName, s.Path("r\xC3\xA9sum\xC3\xA9.txt"));
}

// A character code page 437 lacks, typed or pasted, is part of the name.
TEST(FileNamesTest, SaveAsNaiveEuroWritesThatNameNotNaive) {
  for (const bool pasted : {false, true}) {
    Scenario s;
    s.WriteFile("na\xC3\xAFve.txt", "other");
    s.Start();
    s.SetText("new");
    s.Keys({"Shift+F2"});
    if (pasted)
      s.platform.pushPaste("na\xC3\xAFve\xE2\x82\xAC.txt");
    else
      s.Type("naïve€.txt");
    s.Keys({"Enter"});
    s.Run();
    EXPECT_EQ(s.ReadFile("na\xC3\xAFve.txt"), "other") << pasted;
    EXPECT_EQ(s.ReadFile("na\xC3\xAFve\xE2\x82\xAC.txt"), "new\x1A") << pasted;
    EXPECT_EQ(s.Win().fileName, s.Path("na\xC3\xAFve\xE2\x82\xAC.txt"));
  }
}

// A macro keeps the character of a character key and gives it back.
TEST(FileNamesTest, AMacroRecordsACharacterWithoutAGlyph) {
  Scenario s;
  s.Start();
  s.SetText("one");
  s.Keys({"Alt+D", "1", "Enter", "Shift+F2"});
  s.Type("x€😀");
  s.Keys({"Enter", "Alt+D"});
  s.Run();
  const std::string name = "x\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(s.ReadFile(name), "one\x1A");
  s.SetText("two");
  s.Keys({"Alt+1"});
  s.Run();
  EXPECT_EQ(s.ReadFile(name), "two\x1A");
  EXPECT_EQ(s.Text(), "two");
}

TEST(FileNamesTest, TheSavePromptAndInsertFileTakeUtf8Names) {
  Scenario s;
  s.WriteFile("na\xC3\xAFve.txt", "inserted ");
  s.Start();
  s.SetText("text");
  s.Keys({"Shift+F3", "naïve.txt", "Enter", "F2", "été.txt", "Enter"});
  s.Run();
  EXPECT_EQ(s.Text(), "inserted text");
  EXPECT_EQ(s.ReadFile("\xC3\xA9t\xC3\xA9.txt"), "inserted text\x1A");
}

// A proposed name: UTF-8 decoded, a Latin-1 byte as its own glyph, and the
// field edits either by whole characters.
TEST(FileNamesTest, AProposedNameShowsItsGlyphsAndEditsByCharacters) {
  struct Case {
    std::string name, shown, edited;
  } cases[] = {{"r\xC3\xA9sum\xC3\xA9.txt", "résumé.txt", "r\xC3\xA9sum.txt"},
               {"caf\xE9.txt", "cafΘ.txt", "caf.txt"}};
  for (const Case& c : cases) {
    Scenario s;
    s.WriteFile(c.name, "text");
    s.Start(c.name);
    s.Keys({"Shift+F2"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), "New file name: " + s.dir + "/" + c.shown);
    s.Keys({"Shift+F2", "End", "Left", "Left", "Left", "Left", "Backspace", "Enter"});
    s.Run();
    EXPECT_EQ(s.Win().fileName, s.Path(c.edited)) << c.shown;
    EXPECT_EQ(s.ReadFile(c.edited), "text\x1A") << c.shown;
  }
}

}  // namespace
}  // namespace qz::test
