// The terminal device: raw mode, the modes the editor asks for on taking the
// terminal and undoes on giving it back, and reads and writes that survive
// interruptions.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/renderer.h"

namespace qz {

// What the editor has asked of the terminal, so that all of it is undone.
struct TerminalModes {
  bool alternateScreen = true;
  bool kittyKeys = false;        // kitty keyboard protocol, flag 1 pushed
  bool modifyOtherKeys = false;  // xterm's modifyOtherKeys 2
  CursorStyle cursorStyle = CursorStyle::Decscusr;
  // The key check's lines wrap; the editor's screen must never scroll.
  bool autowrap = false;
};

// Sent on taking the terminal: the alternate screen, no auto-wrap, keypad-
// transmit mode, bracketed paste, Alt as an ESC prefix. The keyboard protocols come after the
// probe.
std::string EntrySequence(const TerminalModes& modes);
// The keyboard protocol that the probe's answer chose.
std::string KeyboardProtocolSequence(const TerminalModes& modes);
// Undoes all of it, in the reverse order: the terminal's own cursor, visible.
std::string LeaveSequence(const TerminalModes& modes);
// Asks whether the terminal knows the kitty keyboard protocol; every
// terminal answers the second query, so its answer ends the probe.
constexpr std::string_view kProbeSequence = "\x1b[?u\x1b[c";

// The poll timeout that waits from `now` until `until`, in whole
// milliseconds rounded up: rounded down, a wait due in under a millisecond
// would return at once and be tried again and again until its time.
int PollMilliseconds(std::chrono::steady_clock::time_point now,
                     std::chrono::steady_clock::time_point until);

class Tty {
 public:
  // Reads the settings of the terminal on `in`; false when it has none.
  bool open(int in, int out);
  int in() const { return in_; }
  int out() const { return out_; }
  const termios& original() const { return original_; }
  // The terminal's erase character, normally DEL.
  uint8_t eraseChar() const { return original_.c_cc[VERASE]; }

  // Raw mode: every key arrives as its bytes, none raises a signal.
  void makeRaw();
  // The settings found at open; without `drain` at once, not after the
  // output still queued (which a frozen terminal never takes).
  void restore(bool drain = true);

  // Writes everything, retrying after interruptions and waiting while the
  // terminal takes nothing; false when the terminal is gone, or takes
  // nothing after a hang-up.
  bool write(std::string_view bytes);
  // What can be read now: the byte count, 0 for nothing, -1 when the
  // terminal is gone.
  ssize_t read(uint8_t* buffer, size_t size);
  // Columns and rows; false when the size cannot be had.
  bool size(int& columns, int& rows) const;

  // The Linux console: a virtual terminal on `in`.
  bool isLinuxConsole() const;
  // The console's modifier state: bit 0 Shift, bit 2 Ctrl, bit 3 Alt.
  int consoleShiftState() const;

 private:
  int in_ = -1;
  int out_ = -1;
  bool nonBlocking_ = false;  // out_ is a description of our own
  termios original_{};
};

}  // namespace qz
