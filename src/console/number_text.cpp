#include "console/number_text.h"

#include <algorithm>

namespace qz {

std::string NumberToText(uint16_t value, int16_t width) {
  // The digits right-aligned in a buffer of five, the most a uint16_t has.
  char digits[5];
  size_t n = 0;
  do {
    digits[4 - n++] = static_cast<char>('0' + value % 10);
    value = static_cast<uint16_t>(value / 10);
  } while (value != 0);
  const char* first = digits + 5 - n;
  const size_t wanted = static_cast<size_t>(width < 0 ? -width : width);
  // Padded to the width (on the left when it is positive, on the right when
  // negative), then cut to five characters.
  std::string out;
  if (width > 0 && n < wanted) {
    out.assign(std::min<size_t>(wanted - n, 5), ' ');
    out.append(first, std::min(n, 5 - out.size()));
  } else {
    out.assign(first, n);
    if (width < 0 && n < wanted) out.append(std::min<size_t>(wanted, 5) - n, ' ');
  }
  return out;
}

}  // namespace qz
