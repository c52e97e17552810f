// Saving a window's text, with the name prompt, the backup and the time of
// the save.
#pragma once

namespace qz {

struct Editor;

// Writes window n's text and its end mark to its file, asking for a name
// when it has none. Afterwards `changed` is clear exactly when the file was
// written completely; escPressed is set when no usable name was given.
// A save over the file that window n was loaded or saved as asks first when
// only the file's start was read, or when the file has changed on disk since.
void SaveWindow(Editor& ed, int n);
// True when SaveWindow(n) would ask before it writes.
bool SaveWouldAsk(Editor& ed, int n);

}  // namespace qz
