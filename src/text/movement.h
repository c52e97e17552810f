// The cursor movement keys: characters, lines, words, pages, the screen's
// first and last lines and the ends of the text.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// Left and Right step over a CR LF pair as one character.
void CursorLeft(Editor& ed, KeyCode& key);
void CursorRight(Editor& ed, KeyCode& key);
// Up, Down, PgUp and PgDn land on column 1; the dispatcher's closing step
// walks on towards the goal column.
void CursorUp(Editor& ed, KeyCode& key);
void CursorDown(Editor& ed, KeyCode& key);
void PageUp(Editor& ed, KeyCode& key);
void PageDown(Editor& ed, KeyCode& key);
void CursorHome(Editor& ed, KeyCode& key);
void CursorEnd(Editor& ed, KeyCode& key);
void CursorWordLeft(Editor& ed, KeyCode& key);
void CursorWordRight(Editor& ed, KeyCode& key);
// The first and the last line shown on the screen.
void ScreenTop(Editor& ed, KeyCode& key);
void ScreenBottom(Editor& ed, KeyCode& key);
void TextStart(Editor& ed, KeyCode& key);
void TextEnd(Editor& ed, KeyCode& key);

}  // namespace qz
