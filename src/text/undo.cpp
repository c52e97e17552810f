// Undo and redo move the bytes themselves, past the primitives: they change
// no history but their own, and put the positions back as they were.
#include "text/undo.h"

#include "text/splice.h"

namespace qz {

namespace {

void Revert(EditWindow& w, const ByteEdit& e) {
  if (e.starts.empty()) return Splice(w, e.at, e.inserted.size(), e.removed);
  // The stretches stand where the replacement left them.
  const long delta = static_cast<long>(e.inserted.size()) - e.length;
  SpliceEach(w, e.starts.data(), e.starts.size(), delta, e.inserted.size(), e.removed, e.length,
             false);
}

void Apply(EditWindow& w, const ByteEdit& e) {
  if (e.starts.empty()) return Splice(w, e.at, e.removed.size(), e.inserted);
  SpliceEach(w, e.starts.data(), e.starts.size(), 0, e.length, e.inserted, e.inserted.size(), true);
}

}  // namespace

bool UndoChange(EditWindow& w) {
  if (!w.history.canUndo()) return false;
  const Change& c = w.history.TakeUndo();
  for (auto e = c.edits.rbegin(); e != c.edits.rend(); ++e) Revert(w, *e);
  MoveTo(w, c.before);
  w.changed = !w.history.atSaved();
  return true;
}

bool RedoChange(EditWindow& w) {
  if (!w.history.canRedo()) return false;
  const Change& c = w.history.TakeRedo();
  for (const ByteEdit& e : c.edits) Apply(w, e);
  MoveTo(w, c.after);
  w.changed = !w.history.atSaved();
  return true;
}

}  // namespace qz
