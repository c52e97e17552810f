// The one-line input field's text and cursor as keys edit them, apart from
// the screen.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

namespace qz {

// Inside an input field a CR LF pair shows and edits as these two glyphs.
constexpr Byte kLineBreakMark[2] = {0x11, 0xD9};

// The text is as the field shows it, each CR LF pair as kLineBreakMark,
// which the cursor keys, Backspace and Del take as one character. The
// cursor counts from 0, the place before the first character.
class LineField {
 public:
  // A field proposing `text`, the cursor before it.
  LineField(std::string text, size_t maxLength, bool upperCase, bool noControl);

  // Edits with one key; `pasted` is the text a kPaste brings. The first key
  // that types replaces the proposed text, while editing keys keep it for
  // correction; Esc gives the proposal back. False when the field refuses
  // the key (the caller beeps): no room, a control code it does not take,
  // or Backspace at the start.
  bool Apply(KeyCode key, std::string_view pasted = {});

  const std::string& text() const { return text_; }
  size_t cursor() const { return cursor_; }

 private:
  bool MarkAt(size_t i) const;
  bool MarkBefore(size_t i) const { return i >= 2 && MarkAt(i - 2); }
  void Insert(char c);
  char Cased(char c) const;

  const std::string proposal_;
  std::string text_;
  size_t cursor_ = 0;
  const size_t maxLength_;
  const bool upperCase_, noControl_;
  bool proposed_ = true;  // no key yet
};

}  // namespace qz
