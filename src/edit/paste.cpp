// A terminal paste goes in as one block of bytes, with none of the work a
// typed character does.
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
  const Offset n = bytes.size();
  if (!OpenRoom(ed, w.cursor.offset, n)) return;
  std::copy(bytes.begin(), bytes.end(), &w.at(w.cursor.offset));
  MoveRight(w, w.cursor, n);
}

}  // namespace qz
