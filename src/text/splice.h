// The raw moves of a text's bytes under the primitives and undo: they move
// no position and record nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/window.h"

namespace qz {

// Removes `remove` bytes at `at` and puts `bytes` there.
void Splice(EditWindow& w, Offset at, size_t remove, std::string_view bytes);
// Each of the `count` stretches of `from` bytes, the j-th standing at
// starts[j] + j * shift, becomes the j-th piece of `to` bytes of `pieces`
// (or all of `pieces` each time, with `same`), in one move of the text. The
// text must have room for the growth.
void SpliceEach(EditWindow& w, const Offset* starts, size_t count, long shift, size_t from,
                std::string_view pieces, size_t to, bool same);

}  // namespace qz
