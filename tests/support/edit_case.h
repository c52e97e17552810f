// A table of editing cases: a text with its cursor, the keys pressed, and the
// text and changed flag they must leave, run the same way for every table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace qz::test {

// The settings a case runs with; the defaults are the editor's own.
struct EditMode {
  bool insert = true;
  bool indent = true;
  uint16_t tabs = 0;
  uint16_t wrap = 0;
};

struct EditCase {
  // Names the test; a table without names is numbered by gtest.
  const char* name = nullptr;
  EditMode mode = {};
  std::string before;  // with "{|}" at the cursor and "{^}" at the mark
  std::vector<std::string> keys;
  std::string after;  // the same markers
  bool changed = true;
};

void PrintTo(const EditCase& c, std::ostream* os);
// The case's name for INSTANTIATE_TEST_SUITE_P.
std::string EditCaseName(const ::testing::TestParamInfo<EditCase>& info);
// Presses the keys on the text in a fresh editor with the case's settings,
// then checks the text with its markers, the changed flag and that no tone
// sounded.
void RunEditCase(const EditCase& c);

}  // namespace qz::test
