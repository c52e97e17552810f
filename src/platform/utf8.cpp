// UTF-8 by hand; the Unicode properties from utf8proc.
#include "platform/utf8.h"

#include <utf8proc.h>

namespace qz {

// The size of the code picks the form: 7 bits fit one byte, 11 two, 16 three, and the rest take
// four. The first byte holds the top bits, each later one six more.
size_t EncodeUtf8(char32_t code, uint8_t* out) {
  if (code < 0x80) {
    out[0] = static_cast<uint8_t>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | (code >> 6));
    out[1] = static_cast<uint8_t>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    // U+20AC gives E2 82 AC: 2 from the top four bits, then 02 and 2C from the two groups of six.
    out[0] = static_cast<uint8_t>(0xE0 | (code >> 12));
    out[1] = static_cast<uint8_t>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<uint8_t>(0xF0 | (code >> 18));
  out[1] = static_cast<uint8_t>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<uint8_t>(0x80 | (code & 0x3F));
  return 4;
}

void AppendUtf8(std::string& out, char32_t code) {
  uint8_t bytes[4];
  // The array is filled while the arguments are evaluated, so the bytes are in place before append
  // reads them.
  out.append(reinterpret_cast<const char*>(bytes), EncodeUtf8(code, bytes));
}

Utf8Decoded DecodeUtf8Prefix(const uint8_t* s, size_t n) {
  const uint8_t c = s[0];
  if (c < 0x80) return {Utf8Status::kValid, 1, c};
  uint8_t length = 0;
  char32_t code = 0, least = 0;
  // C0 and C1 could only begin overlong forms of ASCII, and F5 and above only codes past U+10FFFF,
  // so neither is taken as a lead byte; nor is a stray continuation byte.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
    code = c & 0x1F;
    least = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    code = c & 0x0F;
    least = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    code = c & 0x07;
    least = 0x10000;
  } else {
    // The defaults stand for one invalid byte, so a caller can step over it and go on.
    return {};
  }
  for (uint8_t k = 1; k < length; ++k) {
    // Running out of bytes is told apart from a wrong byte: E2 82 at the end is truncated with
    // length 2, while E2 41 is invalid with length 1, which leaves 41 to be decoded afresh.
    if (k >= n) return {Utf8Status::kTruncated, k, 0};
    if ((s[k] & 0xC0) != 0x80) return {Utf8Status::kInvalid, k, 0};
    code = (code << 6) | (s[k] & 0x3F);
  }
  // The lead byte alone cannot rule these out: E0 80 80 comes to 0, below the least of 0x800, ED
  // A0 80 to the surrogate D800, and F4 90 80 80 to 0x110000.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {Utf8Status::kInvalid, length, 0};
  return {Utf8Status::kValid, length, code};
}

int DecodeUtf8(const uint8_t* s, size_t n, char32_t& code) {
  const Utf8Decoded d = DecodeUtf8Prefix(s, n);
  if (d.status == Utf8Status::kTruncated) return -1;
  if (d.status == Utf8Status::kInvalid) return 0;
  code = d.code;
  return d.length;
}

size_t Utf8Length(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  const Utf8Decoded d =
      DecodeUtf8Prefix(reinterpret_cast<const uint8_t*>(s.data()) + i, s.size() - i);
  // A truncated character counts as none here, so IsValidUtf8 refuses text cut inside a character.
  return d.status == Utf8Status::kValid ? d.length : 0;
}

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

int CharacterWidth(char32_t code) {
  if (code > 0x10FFFF) return 1;
  const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(code));
  return width < 0 ? 0 : width > 2 ? 2 : width;
}

char32_t ToUpper(char32_t code) {
  if (code > 0x10FFFF) return code;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(code)));
}

char32_t ToLower(char32_t code) {
  if (code > 0x10FFFF) return code;
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(code)));
}

namespace {

// The character at `at` when the bytes there form one, else -1 (an
// ill-formed byte, which joins with nothing).
int32_t CodeAt(const uint8_t* begin, const uint8_t* end, size_t at, size_t& length) {
  const Utf8Decoded d = DecodeUtf8Prefix(begin + at, static_cast<size_t>(end - begin) - at);
  // The decoder's longer length for an ill-formed sequence is dropped for 1, so that each bad byte
  // stands alone.
  length = d.status == Utf8Status::kValid ? d.length : 1;
  return d.status == Utf8Status::kValid ? static_cast<int32_t>(d.code) : -1;
}

// The start of the code point (or ill-formed byte) that ends at `at`.
size_t PreviousCodeStart(const uint8_t* begin, const uint8_t* end, size_t at) {
  // A well-formed character is at most four bytes long.
  for (size_t back = 1; back <= 4 && back <= at; ++back) {
    if ((begin[at - back] & 0xC0) == 0x80) continue;
    size_t length = 0;
    // The character must end exactly at `at`: in 41 80 the step back reaches 41, whose length is 1
    // and not 2, so the 80 stands alone.
    if (CodeAt(begin, end, at - back, length) >= 0 && length == back) return at - back;
    break;
  }
  return at - 1;
}

}  // namespace

size_t NextCharacterEnd(const uint8_t* begin, const uint8_t* end, size_t at) {
  const size_t size = static_cast<size_t>(end - begin);
  if (at >= size) return at;
  size_t length = 0;
  int32_t previous = CodeAt(begin, end, at, length);
  at += length;
  if (previous < 0) return at;
  // The state carries what a pair of codes cannot show, such as how many regional indicators came
  // before; it must start at 0 for each cluster.
  utf8proc_int32_t state = 0;
  while (at < size) {
    const int32_t next = CodeAt(begin, end, at, length);
    if (next < 0 || utf8proc_grapheme_break_stateful(previous, next, &state)) break;
    previous = next;
    at += length;
  }
  return at;
}

size_t PreviousCharacterStart(const uint8_t* begin, const uint8_t* end, size_t at) {
  if (at == 0) return 0;
  // Back over the code points that may join their predecessor, by the rules
  // that need no state; then forward from there with the full rules (for
  // pairs of regional indicators and emoji sequences), to the last boundary
  // before `at`.
  size_t start = PreviousCodeStart(begin, end, at);
  size_t length = 0;
  int32_t code = CodeAt(begin, end, start, length);
  while (code >= 0 && start > 0) {
    const size_t before = PreviousCodeStart(begin, end, start);
    const int32_t previous = CodeAt(begin, end, before, length);
    // Without state a joiner never joins what follows; the forward walk
    // decides that.
    if (previous < 0 || (previous != 0x200D && utf8proc_grapheme_break(previous, code))) break;
    start = before;
    code = previous;
  }
  size_t boundary = start;
  // Ending the range at `at` keeps a cluster from running past it, so the walk stops exactly
  // there. With three regional indicators of four bytes each and `at` 12, it goes from 0 to 8 to
  // 12 and returns 8.
  for (size_t next = start; next < at;) {
    boundary = next;
    next = NextCharacterEnd(begin, begin + at, next);
  }
  return boundary;
}

int CharacterCells(const uint8_t* bytes, size_t length) {
  if (length == 0) return 0;
  size_t first = 0;
  const int32_t code = CodeAt(bytes, bytes + length, 0, first);
  if (code < 0) return 1;
  const int width = CharacterWidth(static_cast<char32_t>(code));
  return width == 0 ? 1 : width;
}

}  // namespace qz
