// Saving a window's text, with the name prompt, the backup and the time of
// the save.
#pragma once

namespace qz {

struct Editor;

// Writes window n's text and its end mark to its file, asking for a name
// when it has none. Afterwards `changed` is clear exactly when the file was
// written completely; escPressed is set when no usable name was given.
void SaveWindow(Editor& ed, int n);

}  // namespace qz
