// The number formatter of the status line, the replace count and the
// numbered messages.
#include "console/number_text.h"

namespace qz {

std::string NumberToText(uint16_t value, int16_t width) {
  std::string digits = std::to_string(value);
  std::string out = digits;
  if (width > 0 && digits.size() < static_cast<size_t>(width))
    out = std::string(static_cast<size_t>(width) - digits.size(), ' ') + digits;
  else if (width < 0 && digits.size() < static_cast<size_t>(-width))
    out = digits + std::string(static_cast<size_t>(-width) - digits.size(), ' ');
  return out.substr(0, 5);
}

}  // namespace qz
