// The cursor movement keys: characters, lines, words, pages, the screen's
// first and last lines and the ends of the text.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// Left and Right step over a CR LF pair as one character.
Outcome CursorLeft(Editor& ed, KeyCode key);
Outcome CursorRight(Editor& ed, KeyCode key);
// Up, Down, PgUp and PgDn land on column 1; the dispatcher's closing step
// walks on towards the goal column.
Outcome CursorUp(Editor& ed, KeyCode key);
Outcome CursorDown(Editor& ed, KeyCode key);
Outcome PageUp(Editor& ed, KeyCode key);
Outcome PageDown(Editor& ed, KeyCode key);
Outcome CursorHome(Editor& ed, KeyCode key);
Outcome CursorEnd(Editor& ed, KeyCode key);
Outcome CursorWordLeft(Editor& ed, KeyCode key);
Outcome CursorWordRight(Editor& ed, KeyCode key);
// The first and the last line shown on the screen.
Outcome ScreenTop(Editor& ed, KeyCode key);
Outcome ScreenBottom(Editor& ed, KeyCode key);
Outcome TextStart(Editor& ed, KeyCode key);
Outcome TextEnd(Editor& ed, KeyCode key);

}  // namespace qz
