// Saving a window's text, with the name prompt, the backup and the time of
// the save.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// Writes window n's text and its end mark to its file, asking for a name
// when it has none. Afterwards `changed` is clear exactly when the file was
// written completely: done; cancelled when no name was given or a question
// was answered N or Esc; failed on an unusable name or a failed write.
// A save over the file that window n was loaded or saved as asks first when
// only the file's start was read, or when the file has changed on disk since.
Outcome SaveWindow(Editor& ed, int n);
// True when SaveWindow(n) would ask before it writes.
bool SaveWouldAsk(Editor& ed, int n);

}  // namespace qz
