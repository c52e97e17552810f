// The emergency save at the wait where the terminal went away: which
// windows are written where, byte for byte, and that nothing is replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/emergency_save.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Puts a text into window n, named `name` (a path, or empty), changed.
void Fill(Scenario& s, int n, const std::string& name, const std::string& text) {
  uint8_t current = s.ed.win.currentWindow;
  s.ed.win.currentWindow = static_cast<uint8_t>(n);
  s.SetText(text);
  s.Win().fileName = name;
  s.Win().changed = true;
  s.ed.win.currentWindow = current;
}

// Runs the queued keys and the hang-up at the first wait that finds none;
// the report that went to standard error.
std::string HangUp(Scenario& s) {
  s.platform.hangUpWhenIdle();
  try {
    s.Run();
  } catch (const TerminalGone& gone) {
    return gone.report;
  }
  ADD_FAILURE() << "the run ended without the terminal going";
  return "";
}

int Mode(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

class EmergencySaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last place of all stays inside the test's directory too.
    s.platform.setEnvironment("TMPDIR", s.dir);
    s.Start();
    ArmEmergencySave(s.ed);
  }
  Scenario s;
};

TEST_F(EmergencySaveTest, ThreeChangedWindowsGoBesideTheirFilesAndToQzC) {
  s.WriteFile("one.txt", "old one\x1A");
  s.WriteFile("two.txt", "old two\x1A");
  Fill(s, 1, s.Path("one.txt"), "new one\r\n");
  Fill(s, 2, s.Path("two.txt"), "");
  Fill(s, 3, "", "third\r\nwindow");
  EXPECT_EQ(HangUp(s), "qz: window A saved to " + s.Path("one.txt.save") +
                           "\nqz: window B saved to " + s.Path("two.txt.save") +
                           "\nqz: window C saved to " + s.Path("QZ-C.save") + "\n");
  EXPECT_EQ(s.ReadFile("one.txt.save"), "new one\r\n\x1A");
  EXPECT_EQ(s.ReadFile("two.txt.save"), "\x1A");
  EXPECT_EQ(s.ReadFile("QZ-C.save"), "third\r\nwindow\x1A");
  for (const char* name : {"one.txt.save", "two.txt.save", "QZ-C.save"})
    EXPECT_EQ(Mode(s.Path(name)), 0600) << name;
  EXPECT_EQ(s.ReadFile("one.txt"), "old one\x1A");
  EXPECT_EQ(s.ReadFile("two.txt"), "old two\x1A");
}

// The report goes to a terminal: a name's control bytes are shown escaped,
// and the file keeps its real name.
TEST_F(EmergencySaveTest, ControlBytesOfANameAreEscapedInTheReport) {
  const std::string name = "e\x1b[31mRED\x1b]2;T\a\nx\\y\x9b\xc3\xa9.txt";
  Fill(s, 1, s.Path(name), "text");
  EXPECT_EQ(HangUp(s), "qz: window A saved to " + s.Path("") +
                           "e\\x1B[31mRED\\x1B]2;T\\x07\\x0Ax\\x5Cy\\x9B\xc3\xa9.txt.save\n");
  EXPECT_EQ(s.ReadFile(name + ".save"), "text\x1A");
}

TEST_F(EmergencySaveTest, AnUnchangedWindowIsNeitherWrittenNorReported) {
  Fill(s, 1, s.Path("one.txt"), "kept");
  s.Win().changed = false;
  Fill(s, 2, "", "changed");
  EXPECT_EQ(HangUp(s), "qz: window B saved to " + s.Path("QZ-B.save") + "\n");
  EXPECT_FALSE(s.Exists("one.txt.save"));
  EXPECT_FALSE(s.Exists("QZ-A.save"));
}

TEST_F(EmergencySaveTest, NamesInUseAreSkippedAndLinksNeverFollowed) {
  s.WriteFile("a.txt.save", "earlier");
  s.WriteFile("victim", "untouched");
  ASSERT_EQ(::symlink(s.Path("victim").c_str(), s.Path("a.txt.save.1").c_str()), 0);
  ASSERT_EQ(::symlink(s.Path("nothere").c_str(), s.Path("a.txt.save.2").c_str()), 0);
  Fill(s, 1, s.Path("a.txt"), "text");
  EXPECT_EQ(HangUp(s), "qz: window A saved to " + s.Path("a.txt.save.3") + "\n");
  EXPECT_EQ(s.ReadFile("a.txt.save.3"), "text\x1A");
  EXPECT_EQ(s.ReadFile("a.txt.save"), "earlier");
  EXPECT_EQ(s.ReadFile("victim"), "untouched");
  EXPECT_FALSE(s.Exists("nothere"));
}

// Where a text goes when the first places cannot take it.
struct FallbackCase {
  const char* name;
  std::string fileName;  // relative to the scenario's directory; "" unnamed
  bool homeUsable;
  std::string expected;  // relative to the scenario's directory; "" none
};

class EmergencyFallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(EmergencyFallbackTest, TakesTheNextPlace) {
  const FallbackCase& c = GetParam();
  Scenario s;
  std::filesystem::create_directory(s.Path("home"));
  std::filesystem::create_directory(s.Path("tmp"));
  std::filesystem::create_directory(s.Path("work"));
  s.platform.setEnvironment("HOME", s.Path(c.homeUsable ? "home" : "gone"));
  s.platform.setEnvironment("TMPDIR", s.Path(c.expected.empty() ? "gone" : "tmp"));
  s.Start();
  // The start-up directory is one that has since gone away.
  std::filesystem::current_path(s.Path("work"));
  ArmEmergencySave(s.ed);
  std::filesystem::current_path(s.dir);
  std::filesystem::remove(s.Path("work"));
  Fill(s, 1, c.fileName.empty() ? "" : s.Path(c.fileName), "saved");
  std::string report = HangUp(s);
  if (c.expected.empty()) {
    EXPECT_EQ(report, "qz: window A could not be saved\n");
  } else {
    EXPECT_EQ(report, "qz: window A saved to " + s.Path(c.expected) + "\n");
    EXPECT_EQ(s.ReadFile(c.expected), "saved\x1A");
  }
}

const std::string kLongName(251, 'n');

INSTANTIATE_TEST_SUITE_P(
    Places, EmergencyFallbackTest,
    ::testing::Values(
        FallbackCase{"DirectoryGoneGivesHome", "nodir/f.txt", true, "home/f.txt.save"},
        FallbackCase{"HomeGoneTooGivesTemp", "nodir/f.txt", false, "tmp/f.txt.save"},
        FallbackCase{"UnnamedWithoutStartDirectoryGivesHome", "", true, "home/QZ-A.save"},
        FallbackCase{"AWildcardNameCountsAsNone", "*.TXT", false, "tmp/QZ-A.save"},
        FallbackCase{"ANameTooLongGivesTheShortOne", kLongName, true, "QZ-A.save"},
        FallbackCase{"NowhereIsReported", "nodir/f.txt", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The terminal goes while a question, an error or a name field waits. A
// name half typed at a prompt never decides where the text goes.
TEST(EmergencySaveWaitTest, AtAnyWaitTheTextGoesWhereItsRecordSays) {
  struct Case {
    std::initializer_list<std::string> keys;
    const char* name;   // the window's file, "" unnamed
    const char* saved;  // where the text must go
  };
  const Case cases[] = {
      {{"Alt+X"}, "q.txt", "q.txt.save"},                     // "Save?" waits
      {{"Shift+F8"}, "q.txt", "q.txt.save"},                  // error 5 waits for Esc
      {{"Shift+F2", "other.txt"}, "q.txt", "q.txt.save"},     // "New file name: "
      {{"F2", "typed.txt"}, "", "QZ-A.save"},                 // "Saving file. Filename: "
      {{"F3", "other.txt", "Enter"}, "q.txt", "q.txt.save"},  // "File has been changed. Save?"
  };
  for (const Case& c : cases) {
    Scenario t;
    t.platform.setEnvironment("TMPDIR", t.dir);
    t.Start();
    ArmEmergencySave(t.ed);
    Fill(t, 1, *c.name ? t.Path(c.name) : "", "waiting");
    t.Keys(c.keys);
    EXPECT_EQ(HangUp(t), "qz: window A saved to " + t.Path(c.saved) + "\n") << *c.keys.begin();
    EXPECT_EQ(t.ReadFile(c.saved), "waiting\x1A");
    for (const char* other : {"other.txt.save", "typed.txt.save", "q.txt", "other.txt"})
      EXPECT_FALSE(t.Exists(other)) << *c.keys.begin() << ": " << other;
  }
}

}  // namespace
}  // namespace qz::test
