// Finding and reading QZ.CFG at start-up, and putting its colours and
// cursor shape into effect.
#pragma once

namespace qz {

struct Editor;

void LoadConfig(Editor& ed);

}  // namespace qz
