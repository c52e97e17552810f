// Laying text out against the wrap length: word wrap while typing, Alt+F
// paragraph formatting, Alt+J right justification and Alt+C centring.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// Moves the word just typed to a new line; the cursor stands behind the
// typed character, in a column greater than `wrapLength`.
void WrapWord(Editor& ed);

// The commands of the key table.
Outcome FormatParagraph(Editor& ed, KeyCode key);
// Alt+J justifies the cursor's line to the right, Alt+C centres it.
Outcome AlignLine(Editor& ed, KeyCode key);

}  // namespace qz
