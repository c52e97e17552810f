// Loading a file into the current window and reading a file into its text.
#pragma once

#include <string>

namespace qz {

struct Editor;

void LoadFile(Editor& ed, const std::string& name);

}  // namespace qz
