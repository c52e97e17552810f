// The texts of the three help pages.
#pragma once

#include <string>
#include <vector>

namespace qz {

constexpr int kHelpPages = 3;

// The lines of help page `page` (1 to 3) in code page 437, each written from
// column 1 of the next screen row, starting at row 1; an empty line is an
// empty row.
std::vector<std::string> HelpPage(int page);

}  // namespace qz
