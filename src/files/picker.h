// The file picker: a framed list of the files and directories a pattern
// matches, walked with the cursor keys.
#pragma once

#include <string>

namespace qz {

struct Editor;

// The full path of the chosen file; after Esc the pattern itself, with
// escPressed set. The current directory is the same afterwards.
std::string FilePicker(Editor& ed, const std::string& pattern);

}  // namespace qz
