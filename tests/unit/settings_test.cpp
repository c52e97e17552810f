// The configuration record in its file form: the default settings bytes,
// the layout of settings and macros, flags, and the reset of fields out of
// their range.
#include <gtest/gtest.h>

#include <vector>

#include "files/settings.h"

namespace qz::test {
namespace {

using Bytes = std::array<Byte, kConfigRecordBytes>;

// Starts from a ConfigRecord nobody has touched, so both the member defaults and the encoder are
// checked against bytes written out by hand.
TEST(SettingsTest, DefaultsEncodeToTheDefaultBytes) {
  // The bytes that are not zero are cursorType 1 at offset 0, colourScheme 3 at 2, bell at 3,
  // autoIndent at 15 and insertMode at 17. A changed default or a shifted field moves one of them.
  const std::vector<Byte> expected{0x01, 0x00, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
                                   0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
  Bytes b = EncodeConfig(ConfigRecord{});
  EXPECT_EQ(std::vector<Byte>(b.begin(), b.begin() + kSettingsBytes), expected);
}

TEST(SettingsTest, FieldsAndMacrosLieAtTheirOffsetsLittleEndian) {
  ConfigRecord r;
  Settings& s = r.settings;
  // Every setting here differs from its default, so a field the encoder forgot can't pass by
  // chance. The words have unlike high and low bytes, which shows up a swapped order: 0x0102 must
  // come out as 02 01.
  s.cursorType = 4;
  s.keyClick = true;
  s.colourScheme = 7;
  s.bell = false;
  s.pageLength = 0x0102;
  s.leftMargin = 0x00F0;
  s.topMargin = 0x03E8;
  s.pageNumbers = true;
  s.wrapLength = 0x00FF;
  s.tabSpacing = 0x0008;
  s.autoIndent = false;
  s.showDots = true;
  s.insertMode = false;
  s.saveOnExit = true;
  s.autoSaveMinutes = 0x0304;
  s.makeBackup = true;
  r.macros.keys[0][0] = 0x0178;   // macro 1, key 1
  r.macros.keys[9][99] = 0xABCD;  // macro 10, key 100
  r.macros.keys[2][4] = 0x1234;   // macro 3, key 5
  r.macros.lengths[0] = 1;
  r.macros.lengths[9] = 100;

  Bytes b = EncodeConfig(r);
  const std::vector<Byte> settings{4,    1,    7,    0,    0x02, 0x01, 0xF0, 0x00, 0xE8, 0x03, 1,
                                   0xFF, 0x00, 0x08, 0x00, 0,    1,    0,    1,    0x04, 0x03, 1};
  EXPECT_EQ(std::vector<Byte>(b.begin(), b.begin() + kSettingsBytes), settings);
  EXPECT_EQ(b[22], 0x78);
  EXPECT_EQ(b[23], 0x01);
  // Macros lie one after another, 100 two-byte keys each, from offset 22. Macro 3, key 5 is at 22
  // + 204 * 2 = 430; the last key is at 22 + 999 * 2 = 2020. The lengths follow at 2022, two bytes
  // each, so the tenth is at 2040 with its high byte at 2041.
  EXPECT_EQ(b[22 + (2 * 100 + 4) * 2], 0x34);
  EXPECT_EQ(b[22 + (2 * 100 + 4) * 2 + 1], 0x12);
  EXPECT_EQ(b[2020], 0xCD);
  EXPECT_EQ(b[2021], 0xAB);
  EXPECT_EQ(b[2022], 1);
  EXPECT_EQ(b[2022 + 18], 100);
  EXPECT_EQ(b[2041], 0);

  ConfigRecord back = DecodeConfig(b);
  // Comparing the encoded bytes again covers all fields without an equality operator on the
  // record.
  EXPECT_EQ(EncodeConfig(back), b);
  EXPECT_EQ(back.macros.keys[9][99], 0xABCD);
  EXPECT_EQ(back.settings.autoSaveMinutes, 0x0304);
}

TEST(SettingsTest, AnyNonZeroFlagByteIsOnAndWrittenAsOne) {
  Bytes b = EncodeConfig(ConfigRecord{});
  // 0x80 has its low bit clear, so a decoder that tested for 1 or for bit 0 would fail here.
  b[1] = 0x80;   // keyClick
  b[21] = 0xFF;  // makeBackup
  ConfigRecord r = DecodeConfig(b);
  EXPECT_TRUE(r.settings.keyClick);
  EXPECT_TRUE(r.settings.makeBackup);
  Bytes again = EncodeConfig(r);
  EXPECT_EQ(again[1], 1);
  EXPECT_EQ(again[21], 1);
}

struct RangeCase {
  size_t at;       // offset in the record
  bool word;       // a 16-bit field
  uint16_t value;  // as found in the file
  uint16_t kept;   // as it comes out
};

class ResetOutOfRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ResetOutOfRangeTest, AFieldOutOfRangeTakesItsDefaultAndNothingElseChanges) {
  const RangeCase& c = GetParam();
  ConfigRecord start;
  // Values other than the defaults, so that resetting the whole record instead of one field would
  // show.
  start.settings.wrapLength = 60;  // stays, whichever field is bad
  start.macros.lengths[4] = 3;
  Bytes b = EncodeConfig(start);
  b[c.at] = static_cast<Byte>(c.value & 0xFF);
  if (c.word) b[c.at + 1] = static_cast<Byte>(c.value >> 8);
  ConfigRecord r = DecodeConfig(b);
  ResetOutOfRange(r);
  Bytes out = EncodeConfig(r);
  uint16_t got = c.word ? static_cast<uint16_t>(out[c.at] | out[c.at + 1] << 8) : out[c.at];
  EXPECT_EQ(got, c.kept);
  // The expected record is the damaged one with just the tested field replaced, so a change to any
  // other byte fails as well.
  Bytes expected = b;
  expected[c.at] = static_cast<Byte>(c.kept & 0xFF);
  if (c.word) expected[c.at + 1] = static_cast<Byte>(c.kept >> 8);
  EXPECT_EQ(out, expected);
}

// The pairs sit on either side of a limit: 1000 minutes stay, 1001 become 0. The reset value is
// the field's own default, not always zero: cursorType 5 becomes 1, and colourScheme 0 becomes 3
// although 0 is a valid cursorType.
INSTANTIATE_TEST_SUITE_P(
    Fields, ResetOutOfRangeTest,
    ::testing::Values(RangeCase{0, false, 0, 0}, RangeCase{0, false, 4, 4},
                      RangeCase{0, false, 5, 1},  // cursorType
                      RangeCase{2, false, 0, 3}, RangeCase{2, false, 8, 8},
                      RangeCase{2, false, 9, 3},                                    // colourScheme
                      RangeCase{4, true, 1000, 1000}, RangeCase{4, true, 1001, 0},  // pageLength
                      RangeCase{6, true, 240, 240}, RangeCase{6, true, 241, 0},     // leftMargin
                      RangeCase{8, true, 1001, 0},                                  // topMargin
                      RangeCase{11, true, 255, 255}, RangeCase{11, true, 256, 0},   // wrapLength
                      RangeCase{13, true, 0xFFFF, 0},                               // tabSpacing
                      RangeCase{19, true, 1000, 1000}, RangeCase{19, true, 1001, 0},  // autoSave
                      RangeCase{2022, true, 100, 100},
                      RangeCase{2022 + 8, true, 101, 0}));  // a macro length

}  // namespace
}  // namespace qz::test
