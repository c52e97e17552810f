// The record is written out field by field, so its file form never depends
// on how the compiler lays out Settings.
#include "files/settings.h"

namespace qz {

namespace {

// Low byte first: 1000 (0x03E8) is stored as E8 03. Going byte by byte also lets a word sit at an
// odd offset, as at 11, 13 and 19.
void PutWord(std::array<Byte, kConfigRecordBytes>& b, size_t at, uint16_t v) {
  b[at] = static_cast<Byte>(v & 0xFF);
  b[at + 1] = static_cast<Byte>(v >> 8);
}

uint16_t GetWord(const std::array<Byte, kConfigRecordBytes>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// The keys start right after the 22 settings bytes. Ten macros of 100 two-byte keys take 2,000
// bytes, which puts the lengths at 2022 and the end at 2042.
constexpr size_t kKeysAt = 22;
constexpr size_t kLengthsAt = 2022;

// The value is unsigned, so only the top needs a test; the maximum itself is kept.
void Bound(uint16_t& value, uint16_t maximum, uint16_t fallback) {
  if (value > maximum) value = fallback;
}

}  // namespace

// The offsets here and in DecodeConfig must change together, or saved files are read back into the
// wrong fields.
std::array<Byte, kConfigRecordBytes> EncodeConfig(const ConfigRecord& record) {
  std::array<Byte, kConfigRecordBytes> b{};
  const Settings& s = record.settings;
  b[0] = s.cursorType;
  b[1] = s.keyClick ? 1 : 0;
  b[2] = s.colourScheme;
  b[3] = s.bell ? 1 : 0;
  PutWord(b, 4, s.pageLength);
  PutWord(b, 6, s.leftMargin);
  PutWord(b, 8, s.topMargin);
  b[10] = s.pageNumbers ? 1 : 0;
  PutWord(b, 11, s.wrapLength);
  PutWord(b, 13, s.tabSpacing);
  b[15] = s.autoIndent ? 1 : 0;
  b[16] = s.showDots ? 1 : 0;
  b[17] = s.insertMode ? 1 : 0;
  b[18] = s.saveOnExit ? 1 : 0;
  PutWord(b, 19, s.autoSaveMinutes);
  b[21] = s.makeBackup ? 1 : 0;
  for (int m = 0; m < kMacroCount; ++m) {
    // Every key slot is written, even past the macro's length, so positions stay fixed: macro 2,
    // key 5 goes to 22 + 205 * 2 = 432.
    for (int p = 0; p < kMacroLength; ++p)
      PutWord(b, kKeysAt + static_cast<size_t>(m * kMacroLength + p) * 2, record.macros.keys[m][p]);
    PutWord(b, kLengthsAt + static_cast<size_t>(m) * 2, record.macros.lengths[m]);
  }
  return b;
}

// Numbers are taken as they stand, with no range check; ResetOutOfRange does that on the finished
// record.
ConfigRecord DecodeConfig(const std::array<Byte, kConfigRecordBytes>& b) {
  ConfigRecord record;
  Settings& s = record.settings;
  s.cursorType = b[0];
  s.keyClick = b[1] != 0;
  s.colourScheme = b[2];
  s.bell = b[3] != 0;
  s.pageLength = GetWord(b, 4);
  s.leftMargin = GetWord(b, 6);
  s.topMargin = GetWord(b, 8);
  s.pageNumbers = b[10] != 0;
  s.wrapLength = GetWord(b, 11);
  s.tabSpacing = GetWord(b, 13);
  s.autoIndent = b[15] != 0;
  s.showDots = b[16] != 0;
  s.insertMode = b[17] != 0;
  s.saveOnExit = b[18] != 0;
  s.autoSaveMinutes = GetWord(b, 19);
  s.makeBackup = b[21] != 0;
  for (int m = 0; m < kMacroCount; ++m) {
    for (int p = 0; p < kMacroLength; ++p)
      record.macros.keys[m][p] =
          GetWord(b, kKeysAt + static_cast<size_t>(m * kMacroLength + p) * 2);
    record.macros.lengths[m] = GetWord(b, kLengthsAt + static_cast<size_t>(m) * 2);
  }
  return record;
}

void ResetOutOfRange(ConfigRecord& record) {
  // A fresh Settings supplies the fallbacks, so the defaults are kept only in its member
  // initialisers.
  const Settings d;
  Settings& s = record.settings;
  if (s.cursorType > kMaxCursorType) s.cursorType = d.cursorType;
  // Schemes count from 1, so 0 falls back to the default just as 9 does.
  if (s.colourScheme < 1 || s.colourScheme > kSchemeCount) s.colourScheme = d.colourScheme;
  Bound(s.pageLength, kMaxPageLength, d.pageLength);
  Bound(s.leftMargin, kMaxLeftMargin, d.leftMargin);
  Bound(s.topMargin, kMaxTopMargin, d.topMargin);
  Bound(s.wrapLength, kMaxWrapLength, d.wrapLength);
  Bound(s.tabSpacing, kMaxTabSpacing, d.tabSpacing);
  Bound(s.autoSaveMinutes, kMaxAutoSaveMinutes, d.autoSaveMinutes);
  // Only the length is reset; the macro's keys stay in the record.
  for (uint16_t& length : record.macros.lengths) Bound(length, kMacroLength, 0);
}

}  // namespace qz
