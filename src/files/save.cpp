// Saving a window's text, with the name prompt, the backup and the time of
// the save.
#include "files/save.h"

namespace qz {

// PLACEHOLDER: replaced by the save.
void SaveWindow(Editor&, int) {}

}  // namespace qz
