// A switch changes nothing but currentWindow: the window left keeps its
// cursor, top, mark and saved positions, and the refresh shows the new one.
#include "text/windows.h"

#include "core/editor.h"

namespace qz {

void NextWindow(Editor& ed, KeyCode&) {
  ed.win.currentWindow = ed.win.currentWindow == ed.win.windowCount
                             ? 1
                             : static_cast<uint8_t>(ed.win.currentWindow + 1);
}

void PreviousWindow(Editor& ed, KeyCode&) {
  ed.win.currentWindow = ed.win.currentWindow == 1 ? ed.win.windowCount
                                                   : static_cast<uint8_t>(ed.win.currentWindow - 1);
}

void WindowA(Editor& ed, KeyCode&) {
  ed.win.currentWindow = 1;
}

}  // namespace qz
