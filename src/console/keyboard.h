// Key codes from the keyboard: the raw read, the editor's key source with
// macros, help, the character table, recording and the auto-save wait, and
// the flush of waiting keys.
#pragma once

#include "core/types.h"
#include "platform/platform.h"

namespace qz {

struct Editor;

// Waits for one key from the keyboard and maps its BIOS pair to a KeyCode;
// a refused character sounds the refusal and is passed over.
KeyCode ReadKeyCode(Editor& ed);
// The next key for the editor: from a playing macro, or from the keyboard
// after the auto-save wait; never F1 or Alt+I from the keyboard.
KeyCode GetKey(Editor& ed);
// Throws away every key waiting in the keyboard buffer.
void FlushKeys(Editor& ed);
// Whole minutes from a saved time to now, in 16-bit unsigned arithmetic: a
// later day's earlier time gives a very large number.
uint16_t MinutesSince(const TimeOfDay& saved, const TimeOfDay& now);

}  // namespace qz
