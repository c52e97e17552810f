// Row 25 as the editor's voice: messages, yes/no questions, menu lines, the
// one-line input field, number fields, flag toggles and "press any key".
#pragma once

#include <string>

#include "console/line_field.h"  // NameOnScreen, for messages that show a name
#include "core/types.h"

namespace qz {

struct Editor;

// The text cut or padded to 80 characters on row 25 in the message colour;
// the cursor and statusLineOn are left alone.
void WriteMessageLine(Editor& ed, const std::string& text);
// WriteMessageLine, and a non-empty text holds back the status line until
// the next key.
void ShowMessage(Editor& ed, const std::string& text);
// The answer to a yes/no question: Y, N, or Esc.
enum class Reply : uint8_t { kYes, kNo, kEsc };
Reply AskReply(Editor& ed, const std::string& question);
// True for Y, false for N or Esc.
inline bool AskYesNo(Editor& ed, const std::string& question) {
  return AskReply(ed, question) == Reply::kYes;
}
// The chosen capital letter of the menu, or 0 on Esc.
char AskOption(Editor& ed, const std::string& menu);
// The fields below are left with Enter (true) or Esc (false).
// Edits text in place; Esc gives the text back as it was passed in. A CR
// LF pair shows and edits as the line-break mark (console/line_field.h).
bool EditLine(Editor& ed, std::string& text, const std::string& prompt, int maxLength,
              bool upperCase, bool noControl);
// The field for a file name, up to 255 bytes, that keeps its case: a
// typed glyph from 80h becomes its UTF-8 bytes, and a proposed name shows
// its UTF-8 characters as glyphs and any other byte as the glyph of that
// byte (console/line_field.h).
bool EditFileName(Editor& ed, std::string& name, const std::string& prompt);
// Edits a text to find or to put in, as EditLine does; over a text of
// UTF-8 characters the field holds UTF-8 and takes any character, each CR
// LF pair kept as it stands (console/line_field.h).
bool EditSearchText(Editor& ed, std::string& text, const std::string& prompt, int maxLength);
// Asks until the entry is a number within the bounds, or Esc on the first
// try (false), which leaves the value as it was.
bool AskNumber(Editor& ed, uint16_t& value, const std::string& prompt, uint16_t minimum,
               uint16_t maximum);
// Toggles a flag between " Yes" and " No"; Esc keeps the first value
// (false).
bool ChooseYesNo(Editor& ed, bool& flag, const std::string& prompt);
// "Press any key to continue", one key straight from the keyboard; false
// when it was Esc.
bool PressAnyKey(Editor& ed);
// The number a field holds: leading blanks, an optional sign, then decimal
// digits or "$" and hexadecimal digits; false when it is not a number in
// 0 to 65,535.
bool ParseNumber(const std::string& text, uint16_t& value);

}  // namespace qz
