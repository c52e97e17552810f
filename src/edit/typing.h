// Typing and deleting at the cursor: characters in insert and overwrite
// mode, Backspace, Del, Enter, Tab, Shift+Tab and Ins, with the shared
// InsertBlanks and LineBreak.
#pragma once

#include "core/types.h"
#include "text/window.h"

namespace qz {

struct Editor;

// Inserts n blanks in front of p and moves p behind them; p stays where it
// is when the text has no room (after "Not enough memory").
void InsertBlanks(Editor& ed, TextPos& p, uint16_t n);
// Inserts CR LF at p, moves p to the start of the new line and, with
// auto-indent on, indents it like p's line. False when the text had no room
// for the CR LF (nothing changed then).
bool LineBreak(Editor& ed, TextPos& p);

// The commands of the key table.
Outcome TypeCharacter(Editor& ed, KeyCode key);
// A typed character that code page 437 lacks (key::kCharacter).
Outcome TypeTypedCharacter(Editor& ed, KeyCode key);
Outcome EnterKey(Editor& ed, KeyCode key);
Outcome TabKey(Editor& ed, KeyCode key);
Outcome BackTabKey(Editor& ed, KeyCode key);
Outcome InsKey(Editor& ed, KeyCode key);
Outcome DelKey(Editor& ed, KeyCode key);
Outcome BackspaceKey(Editor& ed, KeyCode key);

}  // namespace qz
