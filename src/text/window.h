// The window records and their texts: EditWindow, the window table, and the
// only operations that reset a window or change its text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/types.h"
#include "platform/platform.h"
#include "text/form.h"
#include "text/history.h"
#include "text/text_pos.h"

namespace qz {

struct Editor;

constexpr Offset kTextBufferSize = 65534;  // a text holds at most 65,533 bytes
constexpr Byte kEndMark = 0x1A;
constexpr Byte kCR = 0x0D;
constexpr Byte kLF = 0x0A;
constexpr int kMaxWindows = 3;

struct EditWindow {
  std::string fileName;  // full path; empty = no name yet
  bool changed = false;
  TimeOfDay savedAt;
  TextPos cursor;
  Offset blockMark = 0;  // 0 = no mark
  TextPos top;
  uint16_t leftColumn = 1;
  uint16_t goalColumn = 1;
  Byte* text = nullptr;  // kTextBufferSize bytes; offset k is text[k - 1]
  Offset textEnd = 1;
  std::array<Offset, kPositionStackSize> positionStack{};
  uint8_t positionCount = 0;
  TextForm form = TextForm::Dos;
  // The file last loaded or saved (`diskName`) as it was then, so that a
  // save over it can tell whether another program changed it meanwhile.
  std::string diskName;
  FileInfo diskInfo;
  bool partlyRead = false;  // the text holds only the start of diskName's file
  History history;
  // A Unix text is saved ending with a line end: a new one, and one whose
  // file ended with one.
  bool lineEndAtEnd = true;

  Byte& at(Offset offset) { return text[offset - 1]; }
  Byte at(Offset offset) const { return text[offset - 1]; }
  // A CR LF pair starts at `offset` (never true at the end mark).
  bool PairAt(Offset offset) const {
    return offset < textEnd && text[offset - 1] == kCR && text[offset] == kLF;
  }
  // A CR LF pair ends just before `offset`.
  bool PairBefore(Offset offset) const {
    return offset > 2 && text[offset - 3] == kCR && text[offset - 2] == kLF;
  }
};

struct WindowState {
  std::array<EditWindow, kMaxWindows> windows;  // numbered 1 to 3
  uint8_t windowCount = 1;
  uint8_t currentWindow = 1;
  TextForm newTextForm = TextForm::Dos;  // of every new text
};

EditWindow& Window(Editor& ed, int n);
EditWindow& CurrentWindow(Editor& ed);
// The letter that names window n on the status line and in questions.
inline char WindowLetter(int n) {
  return static_cast<char>('A' + n - 1);
}

// Resets window n to an empty, unnamed, unchanged text.
void InitWindow(Editor& ed, int n);
// The primitives below are the only code that changes a text. Each moves
// the mark and the saved positions with the bytes, sets `changed`, and
// records the edit in the window's history; none reports anything.

// Inserts `bytes` in front of `at`; false, with nothing changed, when the
// text has no room for them.
bool InsertBytes(EditWindow& w, Offset at, std::string_view bytes);
// Removes the n bytes at `at`; the end mark is never removed.
void EraseBytes(EditWindow& w, Offset at, Offset n);
// Writes `bytes` over as many bytes at `at`.
void OverwriteBytes(EditWindow& w, Offset at, std::string_view bytes);
// Replaces each stretch of `length` bytes that starts at one of the `count`
// offsets in `starts` (rising, not overlapping, in the text as it stands) by
// `with`, in one move of the text. The text must have room for the growth.
// The mark, the saved positions and "changed" end as one EraseBytes or
// InsertBytes per stretch, front to back, followed by the copy, would leave
// them.
void ReplaceStretches(EditWindow& w, const Offset* starts, size_t count, Offset length,
                      std::string_view with);
// The room left in a text, in bytes.
inline Offset RoomIn(const EditWindow& w) {
  return static_cast<Offset>(kTextBufferSize - w.textEnd);
}
// Where the window's positions stand, as its history keeps them.
Spot SpotOf(const EditWindow& w);
void MoveTo(EditWindow& w, const Spot& s);
// The line and column of an offset, counted from the start of the text.
TextPos PositionOf(const EditWindow& w, Offset offset);
// Checks the invariants of window n's record; an empty text when they hold,
// else what is wrong.
std::string CheckWindow(const Editor& ed, int n);
// After a screen refresh: the current window's top stands at the start of
// the line it names, and the cursor lies inside the view.
std::string CheckView(const Editor& ed);

}  // namespace qz
