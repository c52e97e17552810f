// Find and replace: the folding of a to z, the searches forward and
// backward, and the keys F4, Shift+F4 and Alt+R with the replace loop.
#pragma once

#include <string>

#include "core/types.h"
#include "text/window.h"

namespace qz {

struct Editor;

constexpr int kMaxFindLength = 255;

// A copy of s with a to z turned into A to Z; every other byte unchanged.
std::string UpperString(const std::string& s);

// Searches s from p, backward when `reverseSearch` is set, over the whole
// text; true when found. On success p is on the match's first byte;
// otherwise p has moved and the caller puts it back.
bool FindText(Editor& ed, const std::string& s, TextPos& p);
// From the byte after p; the match must end at or before `limit`.
bool FindForward(Editor& ed, const std::string& s, TextPos& p, Offset limit);
// From the byte before p; the match must start at or after `limit`.
bool FindBackward(Editor& ed, const std::string& s, TextPos& p, Offset limit);

Outcome FindCommand(Editor& ed, KeyCode key);        // F4
Outcome ReplaceCommand(Editor& ed, KeyCode key);     // Shift+F4
Outcome RepeatFindCommand(Editor& ed, KeyCode key);  // Alt+R

}  // namespace qz
