// Text pasted into the terminal, inserted at the cursor as it stands.
#include "edit/paste.h"

#include <algorithm>
#include <string>

#include "console/errors.h"
#include "core/editor.h"
#include "text/position.h"

namespace qz {

void PasteText(Editor& ed, KeyCode&) {
  std::string bytes = ed.platform.takePaste();
  if (bytes.empty()) return;
  // More than any text holds: nothing is inserted.
  if (bytes.size() >= kTextBufferSize) {
    ReportError(ed, Error::NotEnoughMemory);
    return;
  }
  EditWindow& w = CurrentWindow(ed);
  Offset n = static_cast<Offset>(bytes.size());
  if (!OpenRoom(ed, w.cursor.offset, n)) return;
  std::copy(bytes.begin(), bytes.end(), &w.at(w.cursor.offset));
  MoveRight(w, w.cursor, n);
}

}  // namespace qz
