// UTF-8: decoding with ill-formed bytes reported, encoding, and what the
// Unicode tables say of a character: its width in screen cells, its case,
// and where a character as the user sees it (a base with its combining
// marks) ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// The UTF-8 bytes of a character, written to `out` (room for 4); their count.
// Async-signal-safe.
size_t EncodeUtf8(char32_t code, uint8_t* out);
void AppendUtf8(std::string& out, char32_t code);

// The length of the UTF-8 character that starts the n bytes at s (n > 0), its
// code in `code`; 0 when they start no well-formed character (overlong
// forms and surrogates included), and -1 when they end inside one.
int DecodeUtf8(const uint8_t* s, size_t n, char32_t& code);

enum class Utf8Status : uint8_t {
  kValid,      // a well-formed character of `length` bytes
  kInvalid,    // `length` bytes that begin no character and belong to none
  kTruncated,  // the bytes end inside a character that may still come whole
};
struct Utf8Decoded {
  Utf8Status status = Utf8Status::kInvalid;
  uint8_t length = 1;
  char32_t code = 0;  // for kValid
};
// The character at the start of the n bytes at s (n > 0). An ill-formed
// sequence is as long as its lead byte and the continuation bytes that
// came before the fault, all of them when the whole form is overlong, a
// surrogate or past U+10FFFF.
Utf8Decoded DecodeUtf8Prefix(const uint8_t* s, size_t n);

// The length of the well-formed character at `i` (1 to 4, ASCII 1), or 0
// when the bytes there begin none.
size_t Utf8Length(std::string_view s, size_t i);
bool IsValidUtf8(std::string_view s);

// The cells a character takes on a terminal: 0 for combining marks and
// controls, 2 for East Asian wide characters and emoji, otherwise 1.
int CharacterWidth(char32_t code);
// Simple (one character to one character) case mappings; a character
// without the case is returned as it is.
char32_t ToUpper(char32_t code);
char32_t ToLower(char32_t code);

// Over the bytes [begin, end): the end of the character (grapheme cluster)
// that starts at `at`, and the start of the one that ends at `at`. An
// ill-formed byte is a character of its own. `at` must stand between
// characters; at `end` (or `begin`) it is returned as it is.
size_t NextCharacterEnd(const uint8_t* begin, const uint8_t* end, size_t at);
size_t PreviousCharacterStart(const uint8_t* begin, const uint8_t* end, size_t at);
// The cells the character (cluster) of `bytes` takes: its base's width, and
// 1 for a mark with no base or an ill-formed byte.
int CharacterCells(const uint8_t* bytes, size_t length);

}  // namespace qz
