// The file picker's selection keys over a list, apart from the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "files/picker.h"

namespace qz::test {
namespace {

// Thirty entries: three named to test the first-letter search, then
// directories.
std::vector<PickerEntry> Listing() {
  // With the 27 directories the list has 30 entries, and the numbers in their names equal their
  // 1-based positions: D4 is entry 4.
  std::vector<PickerEntry> list = {{"ALPHA", false}, {"beta", false}, {"Bravo", false}};
  for (int i = 4; i <= 30; ++i) list.push_back({"D" + std::to_string(i), true});
  return list;
}

struct SelectionCase {
  const char* label;
  bool empty;  // an empty list in place of the thirty entries
  // Counted from 1, so 30 is the last entry, and an empty list still has 1.
  size_t selected;
  KeyCode key;
  // Empty when the key is no selection key; a move that is blocked returns the old position
  // instead.
  std::optional<size_t> moved;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
  *os << c.label;
}

class MoveSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(MoveSelectionTest, MovesWithinTheList) {
  const SelectionCase& c = GetParam();
  const std::vector<PickerEntry> list = c.empty ? std::vector<PickerEntry>{} : Listing();
  EXPECT_EQ(MoveSelection(c.key, c.selected, list), c.moved);
}

// A page moves 19 rows: 25 - 19 = 6, 19 - 19 = 0 is raised to 1, and 12 + 19 = 31 is cut to 30.
// The letter search starts below the selection, so 'b' on "beta" finds "Bravo", and 'a' on entry 3
// stays there because "ALPHA" is above.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveSelectionTest,
    ::testing::Values(SelectionCase{"up_stops_at_the_top", false, 1, key::kUp, 1},
                      SelectionCase{"down_stops_at_the_end", false, 30, key::kDown, 30},
                      SelectionCase{"pgup_moves_a_page_less_one_row", false, 25, key::kPgUp, 6},
                      SelectionCase{"pgup_stops_at_the_top", false, 19, key::kPgUp, 1},
                      SelectionCase{"pgdn_stops_at_the_end", false, 12, key::kPgDn, 30},
                      SelectionCase{"ctrl_pgdn_on_an_empty_list", true, 1, key::kCtrlPgDn, 1},
                      SelectionCase{"a_letter_finds_the_next_name_in_any_case", false, 2, 'b', 3},
                      SelectionCase{"a_letter_never_wraps_around", false, 3, 'a', 3},
                      SelectionCase{"enter_is_no_move", false, 2, key::kEnter, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qz::test
