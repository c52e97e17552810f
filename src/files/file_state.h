// State of the file commands: the name field of the load and insert prompts.
#pragma once

#include <string>

namespace qz {

struct FileState {
  std::string fileNameBuffer;  // the last name given to load or insert
};

}  // namespace qz
