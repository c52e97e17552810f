// Many stretches are replaced in one move of the text: each stretch of the
// text between two of them moves once, straight to where it ends up.
#include "text/splice.h"

#include <cstring>

namespace qz {

void Splice(EditWindow& w, Offset at, size_t remove, std::string_view bytes) {
  const size_t tail = static_cast<size_t>(w.textEnd - at) + 1 - remove;  // end mark included
  std::memmove(&w.at(at) + bytes.size(), &w.at(at) + remove, tail);
  if (!bytes.empty()) std::memcpy(&w.at(at), bytes.data(), bytes.size());
  w.textEnd = static_cast<Offset>(w.textEnd - remove + bytes.size());
}

void SpliceEach(EditWindow& w, const Offset* starts, size_t count, long shift, size_t from,
                std::string_view pieces, size_t to, bool same) {
  if (count == 0) return;
  const long delta = static_cast<long>(to) - static_cast<long>(from);
  Byte* t = w.text - 1;  // t[k] is the byte at offset k
  const size_t end = w.textEnd;
  auto at = [&](size_t j) { return static_cast<size_t>(starts[j] + long(j) * shift); };
  auto put = [&](size_t j) {
    if (to != 0) std::memcpy(t + at(j) + long(j) * delta, pieces.data() + (same ? 0 : j * to), to);
  };
  // The bytes behind stretch j, up to the next stretch or through the end
  // mark, and where they go.
  auto move = [&](size_t j) {
    const size_t gapFrom = at(j) + from;
    const size_t gapTo = j + 1 < count ? at(j + 1) : end + 1;
    std::memmove(t + gapFrom + long(j + 1) * delta, t + gapFrom, gapTo - gapFrom);
  };
  if (delta > 0) {
    // Growing: back to front, so that nothing is moved over before it moves.
    for (size_t j = count; j-- > 0;) {
      move(j);
      put(j);
    }
  } else {
    for (size_t j = 0; j < count; ++j) {
      put(j);
      if (delta != 0) move(j);
    }
  }
  w.textEnd = static_cast<Offset>(long(end) + long(count) * delta);
}

}  // namespace qz
