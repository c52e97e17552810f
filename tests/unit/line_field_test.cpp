// The input field's editing apart from the screen: which keys replace the
// proposed text, the line-break mark as one character, the length limit,
// control codes, Esc and pastes; and a file name's UTF-8 bytes, typed,
// edited and shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/line_field.h"

namespace qz::test {
namespace {

// Two bytes that a field with no FieldText given keeps in its text for one line break. Cursor
// positions and the length limit count both, so one Ctrl+Enter in an empty field moves the cursor
// to 2.
const std::string kMark = "\x11\xD9";

// The rows below fill this by position. A new or moved member means changing the rows too, and the
// two adjacent bools would swap without a word from the compiler.
struct FieldCase {
  // Becomes part of the test's name, so it must be unique within its table and hold only letters,
  // digits and underscores, which is what gtest accepts.
  const char* label;
  // What the field offers at first, with the cursor at 0. A character typed as the first key
  // replaces it; an editing key keeps it.
  std::string proposal;
  // Counted in bytes, so the mark needs two free places.
  size_t maxLength;
  // noControl keeps out more than codes below 20h: the name-field row also has E1h and Ctrl+Enter
  // refused.
  bool upperCase, noControl;
  std::vector<KeyCode> keys;
  // Passed along with each key, not just pastes. For kCharacter it holds that one character's
  // UTF-8 bytes.
  std::string pasted;  // the text of each kPaste
  std::string text;    // afterwards
  // A byte index into the text, where 0 stands before the first byte.
  size_t cursor;
  // How many calls of Apply returned false. A paste is one call, so it adds at most 1 however much
  // of it was left out.
  int refused;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of FieldCase. Without it
// a failure would print the struct as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.label;
}

class LineFieldTest : public ::testing::TestWithParam<FieldCase> {};

// Only the end state is compared. A key wrongly refused midway shows up in the count or in the
// final text, not at the key itself.
TEST_P(LineFieldTest, KeysEditTheTextAndTheCursor) {
  const FieldCase& c = GetParam();
  LineField field(c.proposal, c.maxLength, c.upperCase, c.noControl);
  int refused = 0;
  // The negated bool adds 1 for a refused key and 0 for an accepted one.
  for (KeyCode k : c.keys) refused += !field.Apply(k, c.pasted);
  EXPECT_EQ(field.text(), c.text);
  EXPECT_EQ(field.cursor(), c.cursor);
  EXPECT_EQ(refused, c.refused);
}

// Three rows traced. Full field, limit 3: after End "ab" leaves one place, so the mark (2 + 2 = 4)
// is refused, c fits, then d and 01h are refused, three in total. Marks: the cursor goes 0, 1, 3,
// 1, Del takes the first mark, End is 5, Left 4, and Backspace takes the second mark whole, back
// to 2. Paste, limit 6: CR, LF and 01h are skipped, A to F fill the field, and the g left over
// makes the call return false.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFieldTest,
    ::testing::Values(FieldCase{"typing_replaces_the_proposal",
                                "old",
                                255,
                                false,
                                false,
                                {'n', 'e', 'w'},
                                "",
                                "new",
                                3,
                                0},
                      FieldCase{
                          "editing_keys_keep_it_and_backspace_at_the_start_is_refused",
                          "abc",
                          255,
                          false,
                          false,
                          {key::kBackspace, key::kEnd, key::kBackspace, key::kHome, key::kDel},
                          "",
                          "b",
                          0,
                          1},
                      FieldCase{"the_line_break_mark_moves_and_deletes_as_one",
                                "a" + kMark + "b" + kMark + "c",
                                255,
                                false,
                                false,
                                {key::kRight, key::kRight, key::kLeft, key::kDel, key::kEnd,
                                 key::kLeft, key::kBackspace},
                                "",
                                "abc",
                                2,
                                0},
                      FieldCase{"a_full_field_refuses_characters_and_the_two_byte_mark",
                                "ab",
                                3,
                                false,
                                false,
                                {key::kEnd, key::kCtrlEnter, 'c', 'd', 0x01},
                                "",
                                "abc",
                                3,
                                3},
                      FieldCase{"control_codes_go_in_unless_refused",
                                "",
                                255,
                                false,
                                false,
                                {0x01, key::kCtrlEnter, 0xE1},
                                "",
                                "\x01" + kMark + "\xE1",
                                4,
                                0},
                      FieldCase{"a_name_field_refuses_control_codes",
                                "",
                                255,
                                false,
                                true,
                                {'a', 0x01, key::kCtrlEnter, 0xE1},
                                "",
                                "a",
                                1,
                                3},
                      FieldCase{"esc_gives_back_the_proposal",
                                "abcd",
                                255,
                                false,
                                false,
                                {key::kEnd, key::kBackspace, key::kBackspace, key::kEsc},
                                "",
                                "abcd",
                                2,
                                0},
                      FieldCase{"a_paste_types_without_line_ends_until_the_field_is_full",
                                "old",
                                6,
                                true,
                                true,
                                {key::kPaste},
                                "ab\r\ncd\x01"
                                "efg",
                                "ABCDEF",
                                6,
                                1},
                      FieldCase{"a_character_without_a_glyph_is_refused_and_keeps_the_proposal",
                                "old",
                                6,
                                false,
                                false,
                                {key::kCharacter},
                                "\xE2\x82\xAC",
                                "old",
                                0,
                                1}),
    [](const auto& info) { return std::string(info.param.label); });

// A file-name field: keys are the glyphs a terminal brings (é is 82h, ─ is
// C4h), the text is the name's bytes.
struct NameCase {
  // Names the test, under the same limits on its characters as in FieldCase.
  const char* label;
  std::string proposal;
  // Bytes of the stored name, not cells: é uses two of them though it shows as one.
  size_t maxLength;
  std::vector<KeyCode> keys;
  // Read in two forms: for kPaste it is glyph bytes, such as 82h for é, while for kCharacter it is
  // the UTF-8 of a single character.
  std::string pasted;
  std::string text;  // afterwards, as bytes
  size_t cursor;     // a byte index
  int refused;
  std::string shown;  // the cells, one glyph byte each
  // An index into the cells. It falls behind the byte index by one for each two-byte character
  // before it: in "café.txt" the end is byte 9 but cell 8.
  size_t shownCursor;
};

// An overload for this struct; gtest would otherwise dump its bytes in a failure message.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.label;
}

// A fixture of its own because gtest ties one parameter type to one fixture, and these rows carry
// the shown cells as well.
class FileNameFieldTest : public ::testing::TestWithParam<NameCase> {};

// Checks both views of the field, since a name can hold the right bytes and still show the wrong
// cells or put the cursor on the wrong one.
TEST_P(FileNameFieldTest, KeepsTheNamesBytesAndEditsWholeCharacters) {
  const NameCase& c = GetParam();
  // Case is kept and control codes are refused in these rows. With kFileName noControl doesn't
  // shut out glyphs: 82h goes in as C3h A9h.
  LineField field(c.proposal, c.maxLength, false, true, FieldText::kFileName);
  int refused = 0;
  for (KeyCode k : c.keys) refused += !field.Apply(k, c.pasted);
  EXPECT_EQ(field.text(), c.text);
  EXPECT_EQ(field.cursor(), c.cursor);
  EXPECT_EQ(refused, c.refused);
  EXPECT_EQ(field.shown(), c.shown);
  EXPECT_EQ(field.shownCursor(), c.shownCursor);
}

// Rows traced. Stray bytes: E9h could lead a three-byte character, but "." follows A9h, so each
// stands alone; four Rights reach 4, Backspace takes E9h and Del takes A9h. Limit 4: after abc, é
// would make 5 bytes and is refused, d fits, e is refused. Esc: the paste leaves the cursor at 4,
// which in the restored proposal lies inside the last é (bytes 3 and 4), so it steps back to 3,
// cell 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameFieldTest,
    ::testing::Values(NameCase{"a_character_without_a_glyph_is_its_utf8_and_one_character",
                               "*.*",
                               255,
                               {'a', key::kCharacter, 'b', key::kLeft, key::kLeft},
                               "\xE2\x82\xAC",
                               "a\xE2\x82\xAC"
                               "b",
                               1,
                               0,
                               "a?b",
                               1},
                      NameCase{"a_character_that_does_not_fit_is_refused_whole",
                               "",
                               3,
                               {'a', key::kCharacter},
                               "\xE2\x82\xAC",
                               "a",
                               1,
                               1,
                               "a",
                               1},
                      NameCase{"a_typed_glyph_is_its_utf8_bytes",
                               "*.*",
                               255,
                               {'c', 'a', 'f', 0x82, '.', 't', 'x', 't'},
                               "",
                               "caf\xC3\xA9.txt",
                               9,
                               0,
                               "caf\x82.txt",
                               8},
                      NameCase{"backspace_takes_both_bytes_of_a_character",
                               "",
                               255,
                               {'c', 'a', 'f', 0x82, key::kBackspace},
                               "",
                               "caf",
                               3,
                               0,
                               "caf",
                               3},
                      NameCase{"a_three_byte_character_moves_and_deletes_as_one",
                               "a\xE2\x94\x80"
                               "b\xC3\xA9",
                               255,
                               {key::kRight, key::kRight, key::kLeft, key::kDel, key::kEnd,
                                key::kLeft, key::kBackspace},
                               "",
                               "a\xC3\xA9",
                               1,
                               0,
                               "a\x82",
                               1},
                      NameCase{"bytes_that_are_not_utf8_are_one_character_each",
                               "caf\xE9\xA9.txt",
                               255,
                               {key::kRight, key::kRight, key::kRight, key::kRight, key::kBackspace,
                                key::kDel},
                               "",
                               "caf.txt",
                               3,
                               0,
                               "caf.txt",
                               3},
                      NameCase{"a_proposal_shows_its_characters_and_its_stray_bytes",
                               "r\xC3\xA9sum\xE9",
                               255,
                               {key::kEnd},
                               "",
                               "r\xC3\xA9sum\xE9",
                               7,
                               0,
                               "r\x82sum\xE9",
                               6},
                      NameCase{"the_limit_counts_bytes_and_a_character_goes_in_whole_or_not_at_all",
                               "",
                               4,
                               {'a', 'b', 'c', 0x82, 'd', 'e'},
                               "",
                               "abcd",
                               4,
                               2,
                               "abcd",
                               4},
                      NameCase{"control_codes_and_the_line_break_stay_out",
                               "",
                               255,
                               {0x01, 0x7F, key::kCtrlEnter, 0x82},
                               "",
                               "\xC3\xA9",
                               2,
                               3,
                               "\x82",
                               1},
                      NameCase{"a_paste_brings_glyphs_as_utf8_without_controls",
                               "old",
                               255,
                               {key::kPaste},
                               "d\x82j\x01\r\n\xC4",
                               "d\xC3\xA9j\xE2\x94\x80",
                               7,
                               0,
                               "d\x82j\xC4",
                               4},
                      NameCase{"esc_gives_back_the_proposal_with_the_cursor_on_a_character",
                               "\xC3\xA9t\xC3\xA9",
                               255,
                               {key::kPaste, key::kEsc},
                               "abcd",
                               "\xC3\xA9t\xC3\xA9",
                               3,
                               0,
                               "\x82t\x82",
                               2}),
    [](const auto& info) { return std::string(info.param.label); });

// The same glyph key in the other fields: a search text takes the byte
// itself, a number or option field refuses it.
TEST(LineFieldTest, OtherFieldsKeepTheGlyphByte) {
  // No FieldText is given here, so the byte is stored untranslated, and text and cells are the
  // same.
  LineField search("", 255, false, false);
  EXPECT_TRUE(search.Apply(0x82));
  EXPECT_EQ(search.text(), "\x82");
  EXPECT_EQ(search.shown(), "\x82");
  // The same default kind of field, but noControl is set, and that alone turns 82h away.
  LineField number("", 5, false, true);
  EXPECT_FALSE(number.Apply(0x82));
  EXPECT_EQ(number.text(), "");
}

// The fallback works byte by byte: a sequence that isn't valid UTF-8 must come out unchanged and
// at its full length, never as one "?", which is kept for valid characters without a glyph.
TEST(NameOnScreenTest, ShowsUtf8AsGlyphsAndAnyOtherByteAsItself) {
  // The refused sequences sit right at the edges of UTF-8: C0 80 would decode to 0, ED A0 80 to
  // D800h, the first surrogate, and F4 90 80 80 to 110000h, one past the last code point.
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"caf\xC3\xA9.txt", "caf\x82.txt"},
      {"caf\xE9.txt", "caf\xE9.txt"},            // Latin-1: E9h shows as its own glyph
      {"\xE2\x98\xBA\xE2\x94\x80", "\x01\xC4"},  // a picture and a frame line
      {"\xF0\x9F\x98\x80x", "?x"},               // a character without a glyph
      {"\xC0\x80", "\xC0\x80"},                  // overlong
      {"\xED\xA0\x80", "\xED\xA0\x80"},          // a surrogate
      {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},  // past U+10FFFF
      {"\xE2\x94", "\xE2\x94"},                  // cut short
  };
  // Prints the expected cells on failure, which tells the rows apart.
  for (const Case& c : cases) EXPECT_EQ(NameOnScreen(c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace qz::test

namespace qz {
namespace {

// A field of UTF-8 text: glyphs and characters go in as UTF-8, CR LF pairs
// stand as they are and show as the line-break mark, and the cursor keys
// take either as one.
TEST(Utf8FieldTest, HoldsUtf8AndCrLfPairsAndEditsWholeCharacters) {
  // Unlike the default field, this one is given real CR LF in its proposal and keeps those bytes
  // in text(); the mark exists only in shown().
  LineField field("a\r\nb", 40, false, false, FieldText::kUtf8);
  EXPECT_EQ(field.shown(),
            "a\x11\xD9"
            "b");
  // The steps build on one another, so ASSERT stops at the first refused key. The cursor goes from
  // 4 at the end to 3 before b, then to 1 in a single step over CR and LF.
  ASSERT_TRUE(field.Apply(key::kEnd));
  ASSERT_TRUE(field.Apply(key::kLeft));
  ASSERT_TRUE(field.Apply(key::kLeft));
  EXPECT_EQ(field.cursor(), 1u);  // before the pair
  // Takes CR and LF together and leaves "ab" with the cursor at 1, so what follows goes in between
  // the two letters.
  ASSERT_TRUE(field.Apply(key::kDel));
  // Adds C3h A9h and puts the cursor at 3; the next two keys add three bytes and then CR LF,
  // ending at 8.
  ASSERT_TRUE(field.Apply(0x82));
  ASSERT_TRUE(field.Apply(key::kCharacter, "\xE2\x82\xAC"));
  ASSERT_TRUE(field.Apply(key::kCtrlEnter));
  EXPECT_EQ(field.text(), "a\xC3\xA9\xE2\x82\xAC\r\nb");
  // Here "?" is only how the three-byte character looks, as it has no glyph; its bytes are intact
  // in text().
  EXPECT_EQ(field.shown(),
            "a\x82?\x11\xD9"
            "b");
  // Byte 8 is cell 5: a, the glyph and "?" take one cell each and the mark takes two.
  EXPECT_EQ(field.shownCursor(), 5u);
  // The first Backspace takes the CR LF pair, the second the three bytes of the character before
  // it.
  ASSERT_TRUE(field.Apply(key::kBackspace));
  ASSERT_TRUE(field.Apply(key::kBackspace));
  EXPECT_EQ(field.text(),
            "a\xC3\xA9"
            "b");
  // Esc goes back to the proposal the field was made with, undoing the whole series of edits and
  // not just the last one.
  ASSERT_TRUE(field.Apply(key::kEsc));
  EXPECT_EQ(field.text(), "a\r\nb");
}

}  // namespace
}  // namespace qz
