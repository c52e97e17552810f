// Loading a file into the current window and reading a file into its text.
#include "files/load.h"

namespace qz {

// PLACEHOLDER: replaced by the loader.
void LoadFile(Editor&, const std::string&) {}

}  // namespace qz
