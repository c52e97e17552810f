// State of the file commands: the name field of the load and insert prompts,
// and the form of the file read last.
#pragma once

#include <string>

#include "text/window.h"

namespace qz {

struct FileState {
  std::string fileNameBuffer;  // the last name given to load or insert
};

}  // namespace qz
