// The numbered errors and warnings, the bell that refuses a key, and the
// check of the last file or printer result.
#pragma once

#include <string>

#include "core/types.h"

namespace qz {

struct Editor;

// The message of error n; error 14 reads the last execution's DOS code and
// error 17 `lastIoResult`.
std::string ErrorMessage(const Editor& ed, int n);
// Bell, the message with " (press Esc)" on row 25, a wait for Esc read
// straight from the keyboard, and the end of any macro playback.
void ReportError(Editor& ed, int n);
// The short low tone that refuses a key, when `bell` is on.
void Beep(Editor& ed);
// Takes the result of the last file or printer operation into
// `lastIoResult` and reports error 17 when it is not 0.
void CheckIo(Editor& ed);

}  // namespace qz
