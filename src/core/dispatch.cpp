// The goal column is kept or reset here, after the command and as the key
// table says, so that no command has to look after it.
#include "core/dispatch.h"

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "core/keytable.h"
#include "files/save.h"

namespace qz {

namespace {

// Typed characters, with Backspace and Del among them, make one change of
// a run on a line; ^Z typed is a change of its own.
bool TypesInRun(KeyCode key) {
  return (key < 256 && key != kEndMark) || key == key::kBackspace || key == key::kDel;
}

}  // namespace

void DispatchKey(Editor& ed, KeyCode& key) {
  // The window current at entry gets the goal column, also after a command
  // that switched windows.
  EditWindow& w = CurrentWindow(ed);
  // Each key is one change of the text; a playing macro, with the macros it
  // plays, is one.
  const bool typed = TypesInRun(key);
  w.history.Begin(SpotOf(w));
  // One look into the table serves both the command and, unless the
  // command changed the key, the goal column after it.
  const KeyCode pressed = key;
  const KeyBinding* row = BindingFor(key);
  if (key < 256)
    CommandFor(key)(ed, key);
  else
    (row != nullptr ? row->command : UnboundKey)(ed, key);
  const bool keepsGoal =
      key == pressed ? row != nullptr && row->keepsGoalColumn : KeepsGoalColumn(key);
  // The vertical moves land on column 1; carry the cursor towards the
  // remembered column, stopping at the end of a shorter line. Every other
  // key makes the cursor's column the one to remember.
  if (keepsGoal) {
    while (w.cursor.column < w.goalColumn && w.at(w.cursor.offset) != kCR &&
           w.cursor.offset < w.textEnd) {
      ++w.cursor.offset;
      ++w.cursor.column;
    }
  } else {
    w.goalColumn = w.cursor.column;
  }
  if (ed.macroDepth == 0) {
    for (int i = 1; i <= kMaxWindows; ++i) {
      EditWindow& changed = Window(ed, i);
      changed.history.End(SpotOf(changed), typed && &changed == &w);
    }
  }
}

void UnboundKey(Editor& ed, KeyCode&) {
  Beep(ed);
  ShowMessage(ed, "This key has no function");
}

void RefuseCharacter(Editor& ed, KeyCode&) {
  Beep(ed);
}

void AboutLine(Editor& ed, KeyCode&) {
  ShowMessage(ed, "QZ, the text editor for Ostrelle. Version 1.0, 10 Nov 1997.");
}

void ExitEditor(Editor& ed, KeyCode& key) {
  ed.escPressed = false;
  for (int i = 1; i <= ed.windowCount && !ed.escPressed; ++i) {
    EditWindow& w = Window(ed, i);
    if (!w.changed) continue;
    bool saved = false;
    if (ed.settings.saveOnExit) {
      SaveWindow(ed, i);
      saved = true;
    } else {
      std::string letter(1, WindowLetter(i));
      if (AskYesNo(ed, "File in " + letter + " has been changed. Save?")) {
        SaveWindow(ed, i);
        saved = true;
      }
    }
    // A save that failed or was cancelled keeps the editor running.
    if (saved && w.changed) ed.escPressed = true;
  }
  if (ed.escPressed) key = 0;
}

}  // namespace qz
