// The file picker: what it lists and in which order, the selection keys,
// the first-letter search, walking into directories, and what it gives
// back and puts back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "console/colours.h"
#include "files/picker.h"
#include "platform/cp437.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Row r (1 to 20) of the list after its leading blank, without its
// trailing blanks.
std::string ListRow(Scenario& s, int r) {
  std::string bytes;
  for (int x = 62; x <= 74; ++x) bytes += static_cast<char>(s.platform.charAt(x, 2 + r));
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  std::string row;
  for (unsigned char c : bytes) AppendUtf8(row, Cp437ToUnicode(c));
  return row;
}

std::vector<std::string> ListRows(Scenario& s) {
  std::vector<std::string> rows;
  // Blank rows are left out, so a comparison with this list checks the order of the entries but
  // does not notice a gap between them.
  for (int r = 1; r <= 20; ++r)
    if (std::string row = ListRow(s, r); !row.empty()) rows.push_back(row);
  return rows;
}

// The highlighted row's text, empty when none is.
std::string Selected(Scenario& s) {
  // The highlight is looked for at column 61, the blank before the name, and the first row that
  // has it counts.
  for (int r = 1; r <= 20; ++r)
    if (s.platform.attrAt(61, 2 + r) == SchemeAttr(s.ed, kHighlight)) return ListRow(s, r);
  return "";
}

void MakeDir(Scenario& s, const std::string& name) {
  // A failed ASSERT leaves this function but not its caller. mkdir makes one level at a time, so
  // SUB must exist before SUB/DEEP.
  ASSERT_EQ(::mkdir(s.Path(name).c_str(), 0755), 0) << name;
}

// The directory of the list's example: two matching files, one that does
// not match, hidden entries, and two subdirectories.
void ExampleDirectory(Scenario& s) {
  s.WriteFile("B.TXT", "b");
  s.WriteFile("A.TXT", "a");
  s.WriteFile("C.DOC", "c");
  s.WriteFile("lower.txt", "l");  // names keep their case: *.TXT does not match
  s.WriteFile(".H.TXT", "h");
  MakeDir(s, "SUB");
  MakeDir(s, "OLD.DIR");
  MakeDir(s, ".hidden");
}

// 29 files and ".." make 30 entries.
void ThirtyEntries(Scenario& s) {
  for (int i = 1; i <= 29; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.TXT", i);
    s.WriteFile(name, "x");
  }
}

// A scenario run until it waits, its keys after F3 with the pattern.
// A run that ends inside the picker cannot go on: start a new one.
void PickWith(Scenario& s, const std::string& pattern, const std::vector<std::string>& keys) {
  // The files and directories must be in place before this call, since the picker searches for
  // them during the run.
  s.Start();
  s.Keys({"F3", pattern, "Enter"});
  s.Keys(keys);
  s.Run();
}

TEST(PickerTest, ListsMatchingFilesThenTheDirectories) {
  Scenario s;
  ExampleDirectory(s);
  PickWith(s, "*.TXT", {});
  EXPECT_EQ(ListRows(s), (std::vector<std::string>{"A.TXT", "B.TXT", "»..", "»OLD.DIR", "»SUB"}));
  EXPECT_EQ(Selected(s), "A.TXT");
  EXPECT_EQ(s.RowTrimmed(25),
            "Select file from list with ↑,↓,PgUp PgDn or press first letter. Enter to load");
  // The frame, and the blank before each name.
  EXPECT_EQ(s.platform.charAt(60, 2), 0xDA);
  EXPECT_EQ(s.platform.charAt(75, 23), 0xBC);
  for (int y = 3; y <= 22; ++y) EXPECT_EQ(s.platform.charAt(61, y), ' ');
}

TEST(PickerTest, EnterOnAFileGivesItsFullPathAndLoadsIt) {
  Scenario s;
  ExampleDirectory(s);
  PickWith(s, "*.TXT", {"Down", "Enter"});
  EXPECT_EQ(s.Win().fileName, s.Path("B.TXT"));
  EXPECT_EQ(s.Text(), "b");
}

TEST(PickerTest, EscChoosesNothingAndRestoresTheScreen) {
  Scenario s;
  ExampleDirectory(s);
  s.Start();
  s.SetText("line one\r\nline two");
  s.Run();  // draws the text
  std::vector<uint8_t> before(s.platform.videoMemory(), s.platform.videoMemory() + 24 * 160);
  int x = s.platform.cursorColumn(), y = s.platform.cursorRow();
  uint16_t shape = s.platform.cursorShape();
  s.platform.pushKey("Esc");
  EXPECT_EQ(FilePicker(s.ed, "*.TXT"), std::nullopt);
  EXPECT_EQ(std::memcmp(before.data(), s.platform.videoMemory(), before.size()), 0);
  EXPECT_EQ(s.platform.cursorColumn(), x);
  EXPECT_EQ(s.platform.cursorRow(), y);
  EXPECT_EQ(s.platform.cursorShape(), shape);
  EXPECT_EQ(s.ed.console.textAttr, SchemeAttr(s.ed, kNormalText));
}

// A Latin-1 name shows its byte E9h as the glyph of that byte, a UTF-8
// name its characters; the glyph key finds the name that starts with it.
TEST(PickerTest, ShowsEachNameByItsGlyphs) {
  Scenario s;
  // In code page 437 the byte E9h is Θ, hence "cafΘ.txt" below, while C3h A9h is é in UTF-8.
  s.WriteFile("caf\xE9.txt", "latin");
  s.WriteFile("\xC3\xA9t\xC3\xA9.txt", "utf");
  s.Start();
  s.Keys({"F3", "*.txt", "Enter", "é"});
  s.Run();
  EXPECT_EQ(ListRows(s), (std::vector<std::string>{"cafΘ.txt", "été.txt", "».."}));
  EXPECT_EQ(Selected(s), "été.txt");
}

TEST(PickerTest, OpensALatin1NameUnderItsOwnBytes) {
  Scenario s;
  s.WriteFile("caf\xE9.txt", "latin");
  s.Start();
  s.Keys({"F3", "*.txt", "Enter", "Enter"});
  s.Run();
  // The path keeps the byte E9h, which the file system needs to find the file. The glyph Θ belongs
  // to the screen alone.
  EXPECT_EQ(s.Win().fileName, s.Path("caf\xE9.txt"));
  EXPECT_EQ(s.Text(), "latin");
  EXPECT_NE(s.Row(25).find("/cafΘ.txt"), std::string::npos) << s.Row(25);
}

// Keys given in the list, and the entry then selected.
struct SelectCase {
  const char* label;
  std::vector<std::string> keys;
  const char* selected;
};

class PickerMoveTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(PickerMoveTest, SelectsWithTheCursorKeys) {
  Scenario s;
  ThirtyEntries(s);
  PickWith(s, "*.TXT", GetParam().keys);
  EXPECT_EQ(Selected(s), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PickerMoveTest,
    ::testing::Values(SelectCase{"pgdn", {"PgDn"}, "F20.TXT"},
                      SelectCase{"pgdn_twice", {"PgDn", "PgDn"}, "».."},
                      SelectCase{"pgup_from_30", {"PgDn", "PgDn", "PgUp"}, "F11.TXT"},
                      SelectCase{"pgup_from_11", {"PgDn", "PgDn", "PgUp", "PgUp"}, "F01.TXT"},
                      SelectCase{"up_at_the_top", {"Up"}, "F01.TXT"},
                      SelectCase{"down_at_the_end", {"Ctrl+PgDn", "Down"}, "».."},
                      SelectCase{"ctrl_pgup", {"Down", "Down", "Ctrl+PgUp"}, "F01.TXT"},
                      SelectCase{"scrolls_down", {"Ctrl+PgDn", "Up"}, "F29.TXT"}),
    [](const auto& info) { return info.param.label; });

TEST(PickerMoveTest, TheListScrollsToKeepTheSelectionInView) {
  Scenario s;
  ThirtyEntries(s);
  PickWith(s, "*.TXT", {"Ctrl+PgDn"});
  EXPECT_EQ(ListRow(s, 1), "F11.TXT");
  EXPECT_EQ(ListRow(s, 20), "»..");
}

class PickerLetterTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(PickerLetterTest, JumpsForwardToTheFirstLetter) {
  Scenario s;
  ExampleDirectory(s);
  PickWith(s, "*.TXT", GetParam().keys);
  EXPECT_EQ(Selected(s), GetParam().selected);
  EXPECT_TRUE(s.platform.tones().empty());
}

INSTANTIATE_TEST_SUITE_P(Letters, PickerLetterTest,
                         ::testing::Values(SelectCase{"file", {"b"}, "B.TXT"},
                                           SelectCase{"directory_after_the_mark", {"s"}, "»SUB"},
                                           SelectCase{"capital", {"O"}, "»OLD.DIR"},
                                           SelectCase{"no_later_entry", {"Down", "a"}, "B.TXT"},
                                           SelectCase{"no_wrap_around", {"s", "b"}, "»SUB"},
                                           SelectCase{"none_at_all", {"x"}, "A.TXT"}),
                         [](const auto& info) { return info.param.label; });

TEST(PickerTest, OtherKeysBeep) {
  Scenario s;
  ExampleDirectory(s);
  PickWith(s, "*.TXT", {"F5", "Left"});
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kRefuseTone, kRefuseTone}));
  EXPECT_EQ(Selected(s), "A.TXT");
}

struct WalkCase {
  const char* label;
  std::vector<std::string> keys;
  std::vector<std::string> rows;
};

class PickerWalkTest : public ::testing::TestWithParam<WalkCase> {};

// From SUB: "..", "DEEP"; into DEEP, then up to SUB and up again.
TEST_P(PickerWalkTest, EnterOnADirectoryListsItWithTheSameNamePart) {
  Scenario s;
  ExampleDirectory(s);
  MakeDir(s, "SUB/DEEP");
  s.WriteFile("SUB/DEEP/IN.TXT", "deep");
  PickWith(s, "SUB/*.TXT", GetParam().keys);
  EXPECT_EQ(ListRows(s), GetParam().rows);
}

// SUB itself has no matching file, so the selection starts on "..": Enter alone goes up, and DEEP
// needs a Down first. In each directory *.TXT still decides which files are listed.
INSTANTIATE_TEST_SUITE_P(Walks, PickerWalkTest,
                         ::testing::Values(WalkCase{"start", {}, {"»..", "»DEEP"}},
                                           WalkCase{
                                               "into_deep", {"Down", "Enter"}, {"IN.TXT", "».."}},
                                           WalkCase{"up_to_the_parent",
                                                    {"Enter"},
                                                    {"A.TXT", "B.TXT", "»..", "»OLD.DIR", "»SUB"}}),
                         [](const auto& info) { return info.param.label; });

TEST(PickerWalkTest, AFileChosenElsewhereLoadsAndTheCurrentDirectoryStays) {
  Scenario s;
  ExampleDirectory(s);
  MakeDir(s, "SUB/DEEP");
  s.WriteFile("SUB/DEEP/IN.TXT", "deep");
  PickWith(s, "SUB/*.TXT", {"Down", "Enter", "Enter"});
  EXPECT_EQ(s.Win().fileName, s.Path("SUB/DEEP/IN.TXT"));
  EXPECT_EQ(s.Text(), "deep");
  EXPECT_EQ(s.platform.currentDirectory(), s.dir);
  // This pattern has no directory, so it shows which one is current: if the walk had changed it to
  // DEEP, the list would hold IN.TXT. The file read is inserted at the cursor, before "deep".
  s.Keys({"Shift+F3", "*.TXT", "Enter", "Down", "Enter"});
  s.Run();
  EXPECT_EQ(s.Text(), "bdeep");  // B.TXT of the directory still current
}

TEST(PickerTest, AMissingDirectoryIsReportedAndTheCurrentOneListed) {
  {
    Scenario s;
    ExampleDirectory(s);
    PickWith(s, "NODIR/*.TXT", {});
    EXPECT_EQ(s.RowTrimmed(25), "Path not found (press Esc)");
  }
  Scenario s;
  ExampleDirectory(s);
  // Esc answers the message, and the picker then goes on with the current directory. The scenario
  // above stopped at the message, so this needs a new one.
  PickWith(s, "NODIR/*.TXT", {"Esc"});
  EXPECT_EQ(ListRow(s, 1), "A.TXT");
}

TEST(PickerTest, LongNamesAreShownAsFarAsTheyFitAndGivenWhole) {
  const std::string name = "A_rather_long_file_name_of_Linux.TXT";
  auto setUp = [&](Scenario& s) {
    s.WriteFile(name, "long");
    MakeDir(s, "a_directory_with_a_long_name");
  };
  {
    Scenario s;
    setUp(s);
    PickWith(s, "*.TXT", {});
    // The 13 columns just hold "A_rather_long". A directory's mark takes one of them, which leaves
    // 12 for its name. Row 2, not checked here, is "..".
    EXPECT_EQ(ListRow(s, 1), "A_rather_long");
    EXPECT_EQ(ListRow(s, 3), "»a_directory_");
  }
  Scenario s;
  setUp(s);
  PickWith(s, "*.TXT", {"Enter"});
  EXPECT_EQ(s.Win().fileName, s.Path(name));
  EXPECT_EQ(s.Text(), "long");
}

TEST(PickerTest, Utf8NamesShowTheirGlyphs) {
  {
    Scenario s;
    s.WriteFile("café.TXT", "c");
    PickWith(s, "*.TXT", {});
    EXPECT_EQ(ListRow(s, 1), "café.TXT");
  }
  Scenario s;
  s.WriteFile("café.TXT", "c");
  PickWith(s, "*.TXT", {"Enter"});
  // The name loaded has the UTF-8 bytes of the file on disk, not the single-byte glyphs drawn in
  // the list.
  EXPECT_EQ(s.Win().fileName, s.Path("café.TXT"));
}

TEST(PickerTest, EnterOnAnEmptyListDoesNothing) {
  Scenario s;
  s.Start();
  // Both searches fail, as on an unreadable directory: nothing to list.
  s.platform.failFileOp(FileOp::Search, EIO);
  // Each call makes one search fail, so two searches take two calls. With both failed, not even
  // ".." is listed.
  s.platform.failFileOp(FileOp::Search, EIO);
  s.Keys({"F3", "*.TXT", "Enter", "Enter"});
  s.Run();
  EXPECT_EQ(ListRows(s), std::vector<std::string>{});
  // The prompt still stands after the second Enter, so that key has neither chosen anything nor
  // closed the picker.
  EXPECT_TRUE(s.RowTrimmed(25).starts_with("Select file")) << s.RowTrimmed(25);
  EXPECT_EQ(Selected(s), "");
}

}  // namespace
}  // namespace qz::test
