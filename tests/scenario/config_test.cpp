// QZ.CFG at start-up: the defaults without a file, where the file is looked
// for, the monochrome rule, the colours and cursor it sets, and files that
// are short, long, unreadable or hold values out of range.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "console/boxes.h"
#include "files/settings.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

std::string RecordBytes(const ConfigRecord& r) {
  auto b = EncodeConfig(r);
  return std::string(b.begin(), b.end());
}

std::string Encoded(const Editor& ed) {
  return RecordBytes(ed.config);
}

ConfigRecord Custom() {
  ConfigRecord r;
  r.settings.colourScheme = 5;
  r.settings.cursorType = 3;
  r.settings.wrapLength = 72;
  r.settings.bell = false;
  r.macros.keys[1][0] = 'q';
  r.macros.lengths[1] = 1;
  return r;
}

TEST(ConfigTest, WithoutAFileTheDefaultsHoldAndNothingIsReported) {
  Scenario s;
  s.Start();
  EXPECT_EQ(Encoded(s.ed).substr(0, kSettingsBytes), RecordBytes(ConfigRecord{}).substr(0, 22));
  for (int m = 0; m < kMacroCount; ++m) EXPECT_EQ(s.ed.config.macros.lengths[m], 0);
  EXPECT_EQ(s.ed.console.textAttr, 0x17);  // scheme 3
  EXPECT_EQ(ReadCursorType(s.ed), 1);
  EXPECT_EQ(s.RowTrimmed(25), "Editor for Ostrelle v. 1.0. Press F1 for help");
  EXPECT_TRUE(s.platform.tones().empty());
}

TEST(ConfigTest, TheFileIsReadWholeAndPutIntoEffect) {
  Scenario s;
  s.WriteFile("QZ.CFG", RecordBytes(Custom()));
  s.Start();
  EXPECT_EQ(Encoded(s.ed), RecordBytes(Custom()));
  EXPECT_EQ(s.ed.console.textAttr, 0x70);  // scheme 5, byte 0
  EXPECT_EQ(s.ed.console.attrUnderCursor, 0x70);
  EXPECT_EQ(s.platform.attrAt(40, 12), 0x70);  // the screen cleared in it
  EXPECT_EQ(ReadCursorType(s.ed), 3);
}

TEST(ConfigTest, TheCurrentDirectoryWinsOverTheProgramsDirectory) {
  Scenario s;
  ConfigRecord other;
  other.settings.colourScheme = 7;
  std::filesystem::create_directory(s.Path("bin"));  // the program is bin/qz
  s.WriteFile("bin/QZ.CFG", RecordBytes(other));
  s.WriteFile("QZ.CFG", RecordBytes(Custom()));
  s.Start();
  EXPECT_EQ(s.ed.config.settings.colourScheme, 5);
}

TEST(ConfigTest, TheProgramsDirectoryIsUsedWhenTheCurrentHasNone) {
  Scenario s;
  std::filesystem::create_directory(s.Path("bin"));
  s.WriteFile("bin/QZ.CFG", RecordBytes(Custom()));
  s.Start();
  EXPECT_EQ(Encoded(s.ed), RecordBytes(Custom()));
}

TEST(ConfigTest, OnAMonochromeDisplayASchemeAboveTwoBecomesOne) {
  Scenario s;
  s.platform.setMonochrome(true);
  s.WriteFile("QZ.CFG", RecordBytes(Custom()));
  s.Start();
  EXPECT_EQ(s.ed.config.settings.colourScheme, 1);
  EXPECT_EQ(s.ed.console.textAttr, 0x07);
}

// Files that cannot be used as they stand: the defaults, with no macros,
// and nothing reported.
TEST(ConfigTest, AShortALongOrAnUnreadableFileGivesTheDefaults) {
  const std::string good = RecordBytes(Custom());
  struct Case {
    const char* what;
    std::string bytes;
    int failOpenWith, failReadWith;  // errno, 0 for none
  };
  const Case cases[] = {
      {"short", good.substr(0, kConfigRecordBytes - 1), 0, 0},
      {"long", good + "x", 0, 0},
      {"empty", "", 0, 0},
      {"refused", good, EACCES, 0},
      {"unreadable", good, 0, EIO},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.WriteFile("QZ.CFG", c.bytes);
    if (c.failOpenWith) s.platform.failFileOp(FileOp::Open, c.failOpenWith);
    if (c.failReadWith) s.platform.failFileOp(FileOp::Read, c.failReadWith);
    s.Start();
    ConfigRecord defaults;
    EXPECT_EQ(Encoded(s.ed).substr(0, kSettingsBytes), RecordBytes(defaults).substr(0, 22))
        << c.what;
    EXPECT_EQ(s.ed.config.macros.lengths[1], 0) << c.what;
    EXPECT_EQ(s.RowTrimmed(25), "Editor for Ostrelle v. 1.0. Press F1 for help") << c.what;
  }
}

TEST(ConfigTest, FieldsOutOfRangeTakeTheirDefaultsAndTheRestIsUsed) {
  Scenario s;
  std::string bytes = RecordBytes(Custom());
  bytes[2] = 0;      // colour scheme 0
  bytes[0] = 9;      // cursor type 9
  bytes[11] = 0x2C;  // word wrap 300
  bytes[12] = 0x01;
  bytes[2022 + 2] = 101;  // macro 2 longer than 100 keys
  s.WriteFile("QZ.CFG", bytes);
  s.Start();
  EXPECT_EQ(s.ed.config.settings.colourScheme, 3);
  EXPECT_EQ(s.ed.config.settings.cursorType, 1);
  EXPECT_EQ(s.ed.config.settings.wrapLength, 0);
  EXPECT_EQ(s.ed.config.macros.lengths[1], 0);
  EXPECT_FALSE(s.ed.config.settings.bell);  // from the file
  EXPECT_EQ(s.ed.console.textAttr, 0x17);
}

}  // namespace
}  // namespace qz::test
