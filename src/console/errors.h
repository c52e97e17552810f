// The numbered errors and warnings, the bell that refuses a key, and the
// check of the last file or printer result.
#pragma once

#include <string>

#include "core/types.h"

namespace qz {

struct Editor;

// The numbered errors; each number is the one the user sees in the manual.
enum class Error : uint8_t {
  NotEnoughMemory = 1,
  BlockTooLarge = 4,
  NoBlock = 5,
  MacroTooLong = 6,
  FileTooLarge = 7,
  CyclicMacro = 9,
  MacrosTooDeep = 10,
  NotInWrapMode = 11,
  PositionStackFull = 12,
  PositionStackEmpty = 13,
  ExecFailed = 14,  // the text depends on the last execution's DOS code
  StringNotFound = 15,
  IllegalFileName = 16,
  Io = 17,  // the text depends on `lastIoResult`
};

// The message of an error.
std::string ErrorMessage(const Editor& ed, Error error);
// Bell, the message with " (press Esc)" on row 25, a wait for Esc read
// straight from the keyboard, and the end of any macro playback.
void ReportError(Editor& ed, Error error);
// The same for a message of its own.
void ReportErrorText(Editor& ed, const std::string& text);
// The short low tone that refuses a key, when `bell` is on.
void Beep(Editor& ed);
// Takes the result of the last file or printer operation into
// `lastIoResult` and reports error 17 when it is not 0.
void CheckIo(Editor& ed);

}  // namespace qz
