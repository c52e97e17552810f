// The code page 437 glyphs: byte to Unicode for the screen, Unicode to byte
// for typed and pasted characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qz {

// The Unicode character a byte shows as on the screen.
char32_t Cp437ToUnicode(uint8_t byte);
// The byte a Unicode character stands for. The pictures of 01h-1Fh and 7Fh
// are taken back only when `allowPictures` is set (inside a paste); plain
// ASCII controls map to themselves.
std::optional<uint8_t> UnicodeToCp437(char32_t code, bool allowPictures = false);
void AppendUtf8(std::string& out, char32_t code);
// The UTF-8 bytes of a character, written to `out` (room for 4); their count.
// Async-signal-safe.
size_t EncodeUtf8(char32_t code, uint8_t* out);
// The length of the UTF-8 character that starts the n bytes at s (n > 0), its
// code in `code`; 0 when they start no well-formed character (overlong
// forms and surrogates included), and -1 when they end inside one.
int DecodeUtf8(const uint8_t* s, size_t n, char32_t& code);
// The byte 80h-FFh that shows a character, or -1 when none does.
int UpperHalfByte(char32_t code);
// Whole strings, for tests and messages: every byte as its glyph, and back
// (unknown characters become "?").
std::string Cp437ToUtf8(const std::string& bytes);
std::string Utf8ToCp437(const std::string& utf8);

}  // namespace qz
