// The code page 437 glyphs: byte to Unicode for the screen, Unicode to byte
// for typed and pasted characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/utf8.h"

namespace qz {

// The Unicode character a byte shows as on the screen.
char32_t Cp437ToUnicode(uint8_t byte);
// The byte a Unicode character stands for. The pictures of 01h-1Fh and 7Fh
// are taken back only when `allowPictures` is set (inside a paste); plain
// ASCII controls map to themselves.
std::optional<uint8_t> UnicodeToCp437(char32_t code, bool allowPictures = false);
// The byte 80h-FFh that shows a character, or -1 when none does.
int UpperHalfByte(char32_t code);
// A whole UTF-8 string as the bytes that show it (unknown characters become
// "?").
std::string Utf8ToCp437(const std::string& utf8);

}  // namespace qz
