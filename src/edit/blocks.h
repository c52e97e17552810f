// The block between the mark and the cursor, the paste buffer all windows
// share, and the keys that mark, cut, copy, delete, compare and paste.
#pragma once

#include "core/types.h"
#include "text/block.h"

namespace qz {

struct Editor;
struct EditWindow;

// Copies the current window's block into the paste buffer; false (after
// Error::NoBlock or Error::BlockTooLarge) when there is no mark or the block
// does not fit.
bool CopyBlock(Editor& ed);
// Removes the block and leaves the cursor where it began; nothing without
// a mark.
void DeleteBlock(Editor& ed);
// Inserts the paste buffer at the cursor, which stays on the first pasted
// byte.
void PasteBlock(Editor& ed);

Outcome SetMarkCommand(Editor& ed, KeyCode key);       // F5
Outcome EraseMarkCommand(Editor& ed, KeyCode key);     // Shift+F5
Outcome CutCommand(Editor& ed, KeyCode key);           // F6
Outcome DeleteBlockCommand(Editor& ed, KeyCode key);   // Shift+F6
Outcome CopyCommand(Editor& ed, KeyCode key);          // F7
Outcome CompareBlockCommand(Editor& ed, KeyCode key);  // Shift+F7
Outcome PasteCommand(Editor& ed, KeyCode key);         // F8

}  // namespace qz
