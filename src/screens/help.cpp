// The three help pages, shown over the whole screen.
#include "screens/help.h"

#include "console/boxes.h"
#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "screens/help_pages.h"

namespace qz {

void ShowHelp(Editor& ed) {
  // 1. The cursor is hidden before the screen is saved, so the saved screen
  // holds no attribute cursor.
  int x = ed.platform.cursorColumn(), y = ed.platform.cursorRow();
  uint8_t cursorType = ReadCursorType(ed);
  SetCursorType(ed, 0);
  // 2.
  Byte* saved = SaveScreenRect(ed, 1, 1, 80, 25);
  if (saved == nullptr) {
    SetCursorType(ed, cursorType);
    Beep(ed);
    return;
  }
  // The help is looked at in the middle of a question or a field, whose
  // caller still reads escPressed afterwards.
  bool escPressed = ed.escPressed;
  // 3 to 5. Esc on any page closes the help at once.
  for (int page = 1; page <= kHelpPages; ++page) {
    ClearArea(ed, 1, 1, kScreenColumns, kScreenRows - 1);
    for (const std::string& line : HelpPage(page)) WriteText(ed, line + "\r\n");
    PressAnyKey(ed);
    if (ed.escPressed) break;
  }
  ed.escPressed = escPressed;
  // 6. The cursor goes back before its type is set again, so an attribute
  // cursor is put back in its own cell.
  RestoreScreenRect(ed, 1, 1, 80, 25, saved);
  ed.platform.setCursorPosition(x, y);
  SetCursorType(ed, cursorType);
}

}  // namespace qz
