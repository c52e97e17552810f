// The goal column is kept or reset here, after the command and as the key
// table says, so that no command has to look after it.
#include "core/dispatch.h"

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "core/keytable.h"
#include "files/save.h"
#include "text/characters.h"
#include "text/position.h"

namespace qz {

namespace {

// Typed characters, with Backspace and Del among them, make one change of
// a run on a line; ^Z typed is a change of its own.
bool TypesInRun(KeyCode key) {
  return (key < 256 && key != kEndMark) || key == key::kBackspace || key == key::kDel ||
         key == key::kCharacter;
}

// In a UTF-8 text the cursor stands between characters, never inside one
// nor in front of a leading byte-order mark: a move that ended inside a
// character goes on to its end.
void KeepOnCharacter(EditWindow& w) {
  if (!HoldsCharacters(w)) return;
  Offset to = w.cursor.offset;
  if (LeadingByteOrderMark(w) && to < 4) {
    to = 4;
  } else if (!CharacterBoundary(w, to)) {
    Offset at = static_cast<Offset>(w.cursor.offset - (w.cursor.column - 1));
    while (at < to) at = NextCharacter(w, at);
    to = at;
  }
  if (to > w.cursor.offset) MoveRight(w, w.cursor, static_cast<uint16_t>(to - w.cursor.offset));
}

}  // namespace

Outcome DispatchKey(Editor& ed, KeyCode key) {
  // The window current at entry gets the goal column, also after a command
  // that switched windows.
  EditWindow& w = CurrentWindow(ed);
  // Each key is one change of the text; a playing macro, with the macros it
  // plays, is one.
  const bool typed = TypesInRun(key);
  w.history.Begin(SpotOf(w));
  // One look into the table serves both the command and the goal column
  // after it.
  const KeyBinding* row = BindingFor(key);
  const Outcome outcome =
      key < 256 ? CommandFor(key)(ed, key) : (row != nullptr ? row->command : UnboundKey)(ed, key);
  const bool keepsGoal = row != nullptr && row->keepsGoalColumn;
  // The vertical moves land on column 1; carry the cursor towards the
  // remembered column, stopping at the end of a shorter line. Every other
  // key makes the cursor's column the one to remember.
  // A DOS text counts a column a byte; in a Unix text the remembered
  // column is the screen's, which a character of several bytes or cells
  // takes apart from its bytes.
  if (w.form == TextForm::Dos) {
    if (keepsGoal) {
      while (w.cursor.column < w.goalColumn && w.at(w.cursor.offset) != kCR &&
             w.cursor.offset < w.textEnd) {
        ++w.cursor.offset;
        ++w.cursor.column;
      }
    } else {
      w.goalColumn = w.cursor.column;
    }
  } else if (keepsGoal) {
    if (CellColumn(w, w.cursor) < w.goalColumn) {
      const Offset lineStart = static_cast<Offset>(w.cursor.offset - (w.cursor.column - 1));
      const Offset to = OffsetAtCell(w, lineStart, w.goalColumn);
      if (to > w.cursor.offset) MoveRight(w, w.cursor, static_cast<uint16_t>(to - w.cursor.offset));
    }
  } else {
    KeepOnCharacter(w);
    w.goalColumn = CellColumn(w, w.cursor);
  }
  if (&CurrentWindow(ed) != &w) KeepOnCharacter(CurrentWindow(ed));
  if (ed.macro.macroDepth == 0) {
    for (int i = 1; i <= kMaxWindows; ++i) {
      EditWindow& changed = Window(ed, i);
      changed.history.End(SpotOf(changed), typed && &changed == &w);
    }
  }
  return outcome;
}

Outcome UnboundKey(Editor& ed, KeyCode) {
  Beep(ed);
  ShowMessage(ed, "This key has no function");
  return Outcome::kDone;
}

Outcome AboutLine(Editor& ed, KeyCode) {
  ShowMessage(ed, "QZ, the text editor for Ostrelle. Version 1.0, 10 Nov 1997.");
  return Outcome::kDone;
}

Outcome ExitEditor(Editor& ed, KeyCode) {
  for (int i = 1; i <= ed.win.windowCount; ++i) {
    EditWindow& w = Window(ed, i);
    if (!w.changed) continue;
    if (!ed.config.settings.saveOnExit) {
      std::string letter(1, WindowLetter(i));
      const Reply reply = AskReply(ed, "File in " + letter + " has been changed. Save?");
      if (reply == Reply::kEsc) return Outcome::kCancelled;
      if (reply == Reply::kNo) continue;
    }
    // A save that failed or was cancelled keeps the editor running.
    SaveWindow(ed, i);
    if (w.changed) return Outcome::kCancelled;
  }
  return Outcome::kExit;
}

}  // namespace qz
