// Saving a window's text, with the name prompt, the backup and the time of
// the save.
#pragma once

namespace qz {

struct Editor;

void SaveWindow(Editor& ed, int n);

}  // namespace qz
