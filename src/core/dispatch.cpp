// Running one key's command on the current window, with the goal-column
// step after it, and the dispatcher's own commands: the unbound-key answer,
// the about line and the exit.
#include "core/dispatch.h"

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "core/keytable.h"
#include "files/save.h"

namespace qz {

void DispatchKey(Editor& ed, KeyCode& key) {
  // 1. The window current at entry gets the closing step, also after a
  // command that switched windows.
  EditWindow& w = CurrentWindow(ed);
  // 2.
  CommandFor(key)(ed, key);
  // 3. Up, Down, PgUp and PgDn land on column 1; carry the cursor towards
  // the remembered column, stopping at the end of a shorter line.
  if (key == key::kUp || key == key::kDown || key == key::kPgUp || key == key::kPgDn) {
    while (w.cursor.column < w.goalColumn && w.at(w.cursor.offset) != kCR &&
           w.cursor.offset < w.textEnd) {
      ++w.cursor.offset;
      ++w.cursor.column;
    }
  } else {
    w.goalColumn = w.cursor.column;
  }
}

void UnboundKey(Editor& ed, KeyCode&) {
  Beep(ed);
  ShowMessage(ed, "This key has no function");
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
