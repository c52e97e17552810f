// Inserting into a text from a command, which tells the user when the text
// is full.
#pragma once

#include <string_view>

#include "text/window.h"

namespace qz {

struct Editor;

// Inserts `bytes` in front of `at`; false, after "Not enough memory", when
// the text has no room for them.
bool InsertOrReport(Editor& ed, EditWindow& w, Offset at, std::string_view bytes);

inline std::string_view AsChars(const Byte* bytes, size_t n) {
  return {reinterpret_cast<const char*>(bytes), n};
}

}  // namespace qz
