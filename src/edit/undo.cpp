// Undo and redo act on the current window's history; a change still being
// made, by a playing macro, is ended first so that it can be taken back.
#include "edit/undo.h"

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "text/undo.h"

namespace qz {

Outcome UndoCommand(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  w.history.End(SpotOf(w), false);
  if (UndoChange(w)) return Outcome::kDone;
  Beep(ed);
  ShowMessage(ed, "Nothing to undo");
  return Outcome::kDone;
}

Outcome RedoCommand(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  w.history.End(SpotOf(w), false);
  if (RedoChange(w)) return Outcome::kDone;
  Beep(ed);
  ShowMessage(ed, "Nothing to redo");
  return Outcome::kDone;
}

}  // namespace qz
