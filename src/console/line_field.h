// The one-line input field's text and cursor as keys edit them, apart from
// the screen.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"
#include "platform/utf8.h"

namespace qz {

// Inside an input field a CR LF pair shows and edits as these two glyphs.
constexpr Byte kLineBreakMark[2] = {0x11, 0xD9};

// A file name as the screen shows it, one byte for each cell: each UTF-8
// character as its glyph ("?" for one without a glyph), and each byte that
// is not part of a UTF-8 character as the glyph of that byte, so that a
// name from another character set still shows every byte.
std::string NameOnScreen(std::string_view name);

// What the field's text is made of.
enum class FieldText {
  kGlyphs,    // one byte for each character, as the screen shows it
  kFileName,  // a file name's own bytes, UTF-8 where it is well formed
  kUtf8,      // text for a UTF-8 text: UTF-8, each CR LF pair as it stands
};

// In a kGlyphs field the text is as the field shows it, each CR LF pair as
// kLineBreakMark, which the cursor keys, Backspace and Del take as one
// character. In a kFileName field a typed glyph becomes its UTF-8 bytes,
// the length limit counts bytes, and the cursor keys, Backspace and Del
// take a UTF-8 character as one. A kUtf8 field is made as a kFileName
// one, but holds CR LF pairs, which show and edit as kLineBreakMark. The
// cursor is a byte index from 0, the place before the first character.
class LineField {
 public:
  // A field proposing `text`, the cursor before it.
  LineField(std::string text, size_t maxLength, bool upperCase, bool noControl,
            FieldText kind = FieldText::kGlyphs);

  // Edits with one key; `pasted` is the text a kPaste brings, or for a
  // kCharacter the UTF-8 of its character, which only the UTF-8 kinds take
  // (as those bytes). The first key
  // that types replaces the proposed text, while editing keys keep it for
  // correction; Esc gives the proposal back. False when the field refuses
  // the key (the caller beeps): no room, a control code it does not take,
  // or Backspace at the start.
  bool Apply(KeyCode key, std::string_view pasted = {});

  const std::string& text() const { return text_; }
  FieldText kind() const { return kind_; }
  size_t cursor() const { return cursor_; }
  // The text as its cells on the screen, and the cell the cursor is on.
  std::string shown() const;
  size_t shownCursor() const;

 private:
  bool MarkAt(size_t i) const;
  bool MarkBefore(size_t i) const { return i >= 2 && MarkAt(i - 2); }
  // The byte lengths of the character at `i` and of the one before it.
  size_t LengthAt(size_t i) const;
  size_t LengthBefore(size_t i) const;
  // Types one glyph; false when there is no room.
  bool Type(Byte glyph);
  char Cased(char c) const;

  const std::string proposal_;
  std::string text_;
  size_t cursor_ = 0;
  const size_t maxLength_;
  const bool upperCase_, noControl_;
  const FieldText kind_;
  bool proposed_ = true;  // no key yet
};

}  // namespace qz
