// The file picker: a framed list of the files and directories a pattern
// matches, walked with the cursor keys.
#pragma once

#include <string>

namespace qz {

struct Editor;

// The chosen full name; escPressed when the picker was left with Esc.
std::string FilePicker(Editor& ed, const std::string& pattern);

}  // namespace qz
