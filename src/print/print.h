// Printing a range of the text to the printer with margins, page breaks and
// page numbers, and the commands that print the text, print the block and
// eject the page.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// Prints the bytes at offsets first to last of `text` (offset k is
// text[k - 1]); nothing of the text when last < first. Any key interrupts.
void PrintRange(Editor& ed, const Byte* text, Offset first, Offset last);

// Alt+P: the whole text, after asking.
Outcome PrintFile(Editor& ed, KeyCode key);
// Shift+F8: the block, without asking.
Outcome PrintBlock(Editor& ed, KeyCode key);
// Alt+E: one form feed.
Outcome EjectPage(Editor& ed, KeyCode key);

}  // namespace qz
