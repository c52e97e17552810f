// A switch changes nothing but currentWindow: the window left keeps its
// cursor, top, mark and saved positions, and the refresh shows the new one.
#include "text/windows.h"

#include "core/editor.h"

namespace qz {

Outcome NextWindow(Editor& ed, KeyCode) {
  ed.win.currentWindow = ed.win.currentWindow == ed.win.windowCount
                             ? 1
                             : static_cast<uint8_t>(ed.win.currentWindow + 1);
  return Outcome::kDone;
}

Outcome PreviousWindow(Editor& ed, KeyCode) {
  ed.win.currentWindow = ed.win.currentWindow == 1 ? ed.win.windowCount
                                                   : static_cast<uint8_t>(ed.win.currentWindow - 1);
  return Outcome::kDone;
}

Outcome WindowA(Editor& ed, KeyCode) {
  ed.win.currentWindow = 1;
  return Outcome::kDone;
}

}  // namespace qz
