// The user settings and the configuration record that QZ.CFG holds: the
// 22 bytes of Settings followed by the macro table, 2,042 bytes in all.
#pragma once

#include <array>
#include <cstddef>

#include "core/types.h"
#include "macros/macro_table.h"

namespace qz {

struct Settings {
  uint8_t cursorType = 1;
  bool keyClick = false;
  uint8_t colourScheme = 3;
  bool bell = true;
  uint16_t pageLength = 0;
  uint16_t leftMargin = 0;
  uint16_t topMargin = 0;
  bool pageNumbers = false;
  uint16_t wrapLength = 0;
  uint16_t tabSpacing = 0;
  bool autoIndent = true;
  bool showDots = false;
  bool insertMode = true;
  bool saveOnExit = false;
  uint16_t autoSaveMinutes = 0;
  bool makeBackup = false;
};

struct ConfigRecord {
  Settings settings;
  MacroTable macros;
};

// The upper bounds of the numeric settings; each starts at 0.
constexpr uint16_t kMaxPageLength = 1000;
constexpr uint16_t kMaxLeftMargin = 240;
constexpr uint16_t kMaxTopMargin = 1000;
constexpr uint16_t kMaxWrapLength = 255;
constexpr uint16_t kMaxTabSpacing = 255;
constexpr uint16_t kMaxAutoSaveMinutes = 1000;
constexpr uint8_t kMaxCursorType = 4;
constexpr uint8_t kSchemeCount = 8;

// The configuration file, read from the current directory or the program's.
constexpr const char* kConfigName = "QZ.CFG";

constexpr size_t kSettingsBytes = 22;
constexpr size_t kConfigRecordBytes = 2042;

// The record in its file form: little-endian words, flags written as 1.
std::array<Byte, kConfigRecordBytes> EncodeConfig(const ConfigRecord& record);
// The record from its file form; flags are on for any byte but 0.
ConfigRecord DecodeConfig(const std::array<Byte, kConfigRecordBytes>& bytes);
// Gives every field outside its range its default value (a macro length
// above 100 makes that macro empty) and leaves the rest as it is.
void ResetOutOfRange(ConfigRecord& record);

}  // namespace qz
