// Faults from outside the editor: a file that shrinks or vanishes while it
// is read, a QZ.CFG that cannot be read, a setup saved into a directory
// that cannot be written, a printer that fails. Each is reported or
// ignored as it should be, and no text is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/settings.h"
#include "support/read_only_directory.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

std::string Lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "line " + std::to_string(i) + "\r\n";
  return s;
}

struct ReadFault {
  const char* name;
  std::function<void(const std::string& path)> during;  // just before the read
  size_t keep;                                          // bytes the text ends with
};

class ReadFaultTest : public ::testing::TestWithParam<ReadFault> {};

// F3 of a file that changes under the read: the text is what could be read,
// the window is named and unchanged, and nothing is reported.
TEST_P(ReadFaultTest, LoadTakesWhatIsStillThere) {
  const ReadFault& c = GetParam();
  Scenario s;
  s.Start();
  const std::string bytes = Lines(100);
  s.WriteFile("F.TXT", bytes);
  s.platform.beforeFileOp(FileOp::Read, [&] { c.during(s.Path("F.TXT")); });
  s.Keys({"F3", "F.TXT", "Enter"});
  s.Run();
  EXPECT_EQ(s.Text(), bytes.substr(0, c.keep));
  EXPECT_EQ(s.Win().fileName, s.Path("F.TXT"));
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(s.ed.console.lastIoResult, 0);
  EXPECT_TRUE(s.platform.tones().empty());
}

// Shift+F3 of the same: what was read is the block, at the cursor, and the
// text around it is kept.
TEST_P(ReadFaultTest, InsertKeepsTheTextAroundWhatWasRead) {
  const ReadFault& c = GetParam();
  Scenario s;
  s.Start();
  s.SetText("ab{|}cd");
  const std::string bytes = Lines(100);
  s.WriteFile("F.TXT", bytes);
  s.platform.beforeFileOp(FileOp::Read, [&] { c.during(s.Path("F.TXT")); });
  s.Keys({"Shift+F3", "F.TXT", "Enter"});
  s.Run();
  // With nothing read the mark falls on the cursor, and shows first.
  EXPECT_EQ(s.TextWithCursor(),
            c.keep == 0 ? "ab{^}{|}cd" : "ab{|}" + bytes.substr(0, c.keep) + "{^}cd");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFaultTest,
    ::testing::Values(
        ReadFault{"Shrinks", [](const std::string& p) { ::truncate(p.c_str(), 300); }, 300},
        ReadFault{"IsEmptied", [](const std::string& p) { ::truncate(p.c_str(), 0); }, 0},
        // The open file still holds its bytes after its name is gone.
        ReadFault{"Vanishes", [](const std::string& p) { ::unlink(p.c_str()); }, Lines(100).size()},
        ReadFault{"IsEmptiedAndVanishes",
                  [](const std::string& p) {
                    ::truncate(p.c_str(), 0);
                    ::unlink(p.c_str());
                  },
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// QZ.CFG that is there but is no file to read: the defaults, and nothing
// reported.
TEST(ConfigFaultTest, AConfigurationThatIsNoReadableFileGivesTheDefaults) {
  struct Case {
    const char* name;
    std::function<void(Scenario&)> make;
  };
  const Case cases[] = {
      {"directory", [](Scenario& s) { std::filesystem::create_directory(s.Path("QZ.CFG")); }},
      {"fifo", [](Scenario& s) { ASSERT_EQ(::mkfifo(s.Path("QZ.CFG").c_str(), 0644), 0); }},
      {"dangling link",
       [](Scenario& s) { ASSERT_EQ(::symlink("nothere", s.Path("QZ.CFG").c_str()), 0); }},
      {"link loop",
       [](Scenario& s) { ASSERT_EQ(::symlink("QZ.CFG", s.Path("QZ.CFG").c_str()), 0); }},
  };
  for (const Case& c : cases) {
    Scenario s;
    c.make(s);
    s.Start();
    EXPECT_EQ(s.ed.config.settings.colourScheme, 3) << c.name;
    EXPECT_EQ(s.ed.config.settings.cursorType, 1) << c.name;
    EXPECT_EQ(s.RowTrimmed(25), "Editor for Ostrelle v. 1.0. Press F1 for help") << c.name;
    EXPECT_TRUE(s.platform.tones().empty()) << c.name;
  }
}

// In a directory that cannot be written a new QZ.CFG cannot be made: the
// save is refused and nothing appears. A QZ.CFG that is there and may be
// written is rewritten in place.
TEST(SetupFaultTest, SavingIntoAReadOnlyDirectory) {
  for (bool exists : {false, true}) {
    Scenario s;
    std::filesystem::create_directory(s.Path("ro"));
    if (exists) s.WriteFile("ro/QZ.CFG", "old");
    ReadOnlyDirectory ro(s.Path("ro"));
    if (!ro.ok()) GTEST_SKIP() << "cannot make a read-only directory here";
    std::filesystem::current_path(s.Path("ro"));
    s.Start();
    s.Keys({"Shift+F1", "S", "Y"});
    s.Run();
    std::filesystem::current_path(s.dir);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(s.Path("ro")))
      names.push_back(e.path().filename().string());
    if (exists) {
      EXPECT_EQ(s.RowTrimmed(25), "Setup saved as QZ.CFG in current directory");
      EXPECT_EQ(s.ReadFile("ro/QZ.CFG").size(), kConfigRecordBytes);
      EXPECT_EQ(names, std::vector<std::string>{"QZ.CFG"});
    } else {
      EXPECT_EQ(s.RowTrimmed(25), "File acces denied (press Esc)");
      EXPECT_TRUE(names.empty());
    }
  }
}

// The printer fails at the first, a middle or the last byte: what went
// before is printed, the error waits, and the text is as it was.
TEST(PrinterFaultTest, APrinterThatFailsAbortsThePrintAndKeepsTheText) {
  const std::string text = "first\r\nmiddle\r\nlast";
  for (size_t at : {size_t{0}, text.size() / 2, text.size() - 1}) {
    Scenario s;
    s.Start();
    s.SetText(text);
    s.platform.failPrinterAt(at, dos::kDeviceWriteFault);
    s.Keys({"Alt+P", "Y"});
    s.Run();
    EXPECT_EQ(s.RowTrimmed(25), "Device write fault (press Esc)") << at;
    EXPECT_EQ(s.platform.printed(), text.substr(0, at)) << at;
    EXPECT_EQ(s.Text(), text) << at;
    EXPECT_FALSE(s.Win().changed) << at;
  }
}

}  // namespace
}  // namespace qz::test
