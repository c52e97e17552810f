/*
 * Tables of byte strings and code points are run through the UTF-8 decoder, the encoder, the width
 * and case functions and the walk from one character to the next. Expected bytes are spelled as
 * escapes, so they do not depend on how the compiler encodes narrow strings. The tests share no
 * state, just the pointer helper, and a trace names the row or text that fails. Decoding is
 * checked first against fixed bytes, then as the reverse of encoding.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz {
namespace {

// The pointer reaches into the string's own storage, so it holds only while that string lives and
// is not changed.
const uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

TEST(Utf8Test, DecodesWellFormedAndReportsIllFormed) {
  struct Case {
    std::string bytes;
    Utf8Status status;
    int length;
    char32_t code;
  };
  // The length tells how far the bad sequence reaches: C0 is refused by itself and counts 1, while
  // E0 80 AF has the full three-byte form and counts 3. The literal before "A" is split because a
  // hex escape would otherwise take the A as a further digit.
  const Case cases[] = {
      {"A", Utf8Status::kValid, 1, U'A'},
      {"\xC3\xA9", Utf8Status::kValid, 2, U'é'},
      {"\xE2\x82\xAC", Utf8Status::kValid, 3, U'€'},
      {"\xF0\x9F\x98\x80", Utf8Status::kValid, 4, 0x1F600},
      {"\x80", Utf8Status::kInvalid, 1, 0},              // a lone continuation byte
      {"\xC0\xAF", Utf8Status::kInvalid, 1, 0},          // a lead byte no form uses
      {"\xE0\x80\xAF", Utf8Status::kInvalid, 3, 0},      // overlong
      {"\xED\xA0\x80", Utf8Status::kInvalid, 3, 0},      // a surrogate
      {"\xF4\x90\x80\x80", Utf8Status::kInvalid, 4, 0},  // past U+10FFFF
      {"\xE2\x82"
       "A",
       Utf8Status::kInvalid, 2, 0},  // broken off by another character
      {"\xE2\x82", Utf8Status::kTruncated, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const Utf8Decoded d = DecodeUtf8Prefix(Bytes(c.bytes), c.bytes.size());
    EXPECT_EQ(d.status, c.status);
    EXPECT_EQ(d.length, c.length);
    // An ill-formed or truncated row has no code point to compare; its 0 is not checked.
    if (c.status == Utf8Status::kValid) {
      EXPECT_EQ(d.code, c.code);
    }
    EXPECT_EQ(IsValidUtf8(c.bytes), c.status == Utf8Status::kValid);
  }
}

TEST(Utf8Test, EncodesEveryLengthAndDecodesItBack) {
  // The values give 1, 2, 3, 3, 4 and 4 bytes; U+FFFF is the last that fits in three, U+10FFFF the
  // last there is.
  for (char32_t code :
       {U'A', U'é', U'€', char32_t{0xFFFF}, char32_t{0x1F600}, char32_t{0x10FFFF}}) {
    std::string s;
    AppendUtf8(s, code);
    char32_t back = 0;
    EXPECT_EQ(DecodeUtf8(Bytes(s), s.size(), back), static_cast<int>(s.size()));
    EXPECT_EQ(back, code);
  }
}

TEST(Utf8Test, WidthsAndCase) {
  struct Case {
    char32_t code;
    int width;
    char32_t upper, lower;
  };
  // A character without a counterpart in the other case must come back unchanged, as the euro sign
  // does.
  const Case cases[] = {
      {U'a', 1, U'A', U'a'},       {U'é', 1, U'É', U'é'},          {U'ł', 1, U'Ł', U'ł'},
      {U'Σ', 1, U'Σ', U'σ'},       {U'ж', 1, U'Ж', U'ж'},          {U'€', 1, U'€', U'€'},
      {0x0301, 0, 0x0301, 0x0301},  // combining acute
      {U'東', 2, U'東', U'東'},    {0x1F600, 2, 0x1F600, 0x1F600}, {0x07, 0, 0x07, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.code));
    EXPECT_EQ(CharacterWidth(c.code), c.width);
    EXPECT_EQ(ToUpper(c.code), c.upper);
    EXPECT_EQ(ToLower(c.code), c.lower);
  }
}

// Each text as its characters; the walk forward and the walk back must cut
// it at the same places.
TEST(Utf8Test, CharacterBoundariesBothWays) {
  const std::vector<std::vector<std::string>> texts = {
      {"a", "b", "c"},
      {"C", "a", "f", "\xC3\xA9"},
      {"e\xCC\x81", "x"},                                     // e with a combining acute
      {"\xE6\x9D\xB1", "\xE4\xBA\xAC"},                       // two CJK characters
      {"\xF0\x9F\x98\x80", "!"},                              // an emoji
      {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",                    // two flags: pairs of regional
       "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"},                   // indicators
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", "a"},  // a ZWJ sequence
      {"a", "\x80", "\xC3", "b"},                             // ill-formed bytes, one each
      {"\xCC\x81", "a"},                                      // a mark with no base
  };
  for (const auto& characters : texts) {
    std::string text;
    // Holds 0 and then the end of each character: for C, a, f, é it becomes 0, 1, 2, 3, 5, so the
    // step forward from 3 must give 5 and the step back from 5 must give 3.
    std::vector<size_t> bounds = {0};
    for (const std::string& c : characters) {
      text += c;
      bounds.push_back(text.size());
    }
    SCOPED_TRACE(text);
    // Taken once the text is complete, since appending may move the storage.
    const uint8_t* b = Bytes(text);
    const uint8_t* e = b + text.size();
    for (size_t k = 0; k + 1 < bounds.size(); ++k) {
      EXPECT_EQ(NextCharacterEnd(b, e, bounds[k]), bounds[k + 1]);
      EXPECT_EQ(PreviousCharacterStart(b, e, bounds[k + 1]), bounds[k]);
    }
    // At either end of the text the walk stays where it is.
    EXPECT_EQ(NextCharacterEnd(b, e, text.size()), text.size());
    EXPECT_EQ(PreviousCharacterStart(b, e, 0), 0u);
  }
}

TEST(Utf8Test, CellsOfACharacter) {
  struct Case {
    std::string bytes;
    int cells;
  };
  // Cells differ from width: a combining mark with no base has width 0 but still takes one cell,
  // as does an ill-formed byte.
  const Case cases[] = {
      {"a", 1},    {"e\xCC\x81", 1}, {"\xE6\x9D\xB1", 2}, {"\xF0\x9F\x98\x80", 2},
      {"\x80", 1}, {"\xCC\x81", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CharacterCells(Bytes(c.bytes), c.bytes.size()), c.cells);
}

}  // namespace
}  // namespace qz
