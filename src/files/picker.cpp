// The file picker: a framed list of the files and directories a pattern
// matches, walked with the cursor keys.
#include "files/picker.h"

#include "core/editor.h"

namespace qz {

// PLACEHOLDER: replaced by the picker.
std::string FilePicker(Editor& ed, const std::string& pattern) {
  ed.escPressed = true;
  return pattern;
}

}  // namespace qz
