// The input field's editing apart from the screen: which keys replace the
// proposed text, the line-break mark as one character, the length limit,
// control codes, Esc and pastes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/line_field.h"

namespace qz::test {
namespace {

const std::string kMark = "\x11\xD9";

struct FieldCase {
  const char* label;
  std::string proposal;
  size_t maxLength;
  bool upperCase, noControl;
  std::vector<KeyCode> keys;
  std::string pasted;  // the text of each kPaste
  std::string text;    // afterwards
  size_t cursor;
  int refused;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.label;
}

class LineFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(LineFieldTest, KeysEditTheTextAndTheCursor) {
  const FieldCase& c = GetParam();
  LineField field(c.proposal, c.maxLength, c.upperCase, c.noControl);
  int refused = 0;
  for (KeyCode k : c.keys) refused += !field.Apply(k, c.pasted);
  EXPECT_EQ(field.text(), c.text);
  EXPECT_EQ(field.cursor(), c.cursor);
  EXPECT_EQ(refused, c.refused);
}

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
                                1}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qz::test
