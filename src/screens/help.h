// The three help pages, shown over the whole screen.
#pragma once

namespace qz {

struct Editor;

void ShowHelp(Editor& ed);

}  // namespace qz
