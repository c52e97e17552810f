// Putting characters into a text from a command, which tells the user when
// the text is full or cannot hold them.
#pragma once

#include <string_view>

#include "text/window.h"

namespace qz {

struct Editor;

// Inserts `bytes` in front of `at`; false, after "Not enough memory", when
// the text has no room for them.
bool InsertOrReport(Editor& ed, EditWindow& w, Offset at, std::string_view bytes);

// Makes a Unix text held in code page 437 a UTF-8 text, for a character it
// has no byte for; false, after "Not enough memory", when it would no
// longer fit.
bool HoldAsUtf8OrReport(Editor& ed, EditWindow& w);
// The bell and the message for `count` characters a text of form `form`
// cannot hold, left out.
void ReportLeftOut(Editor& ed, TextForm form, int count);

inline std::string_view AsChars(const Byte* bytes, size_t n) {
  return {reinterpret_cast<const char*>(bytes), n};
}

}  // namespace qz
