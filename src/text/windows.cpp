// A switch changes nothing but currentWindow: the window left keeps its
// cursor, top, mark and saved positions, and the refresh shows the new one.
#include "text/windows.h"

#include "core/editor.h"

namespace qz {

void NextWindow(Editor& ed, KeyCode&) {
  ed.currentWindow =
      ed.currentWindow == ed.windowCount ? 1 : static_cast<uint8_t>(ed.currentWindow + 1);
}

void PreviousWindow(Editor& ed, KeyCode&) {
  ed.currentWindow =
      ed.currentWindow == 1 ? ed.windowCount : static_cast<uint8_t>(ed.currentWindow - 1);
}

void WindowA(Editor& ed, KeyCode&) {
  ed.currentWindow = 1;
}

}  // namespace qz
