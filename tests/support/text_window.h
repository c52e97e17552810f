// A window over a small local buffer, for testing the text layer without an
// editor: "{|}" in the given text marks the position handed back.
#pragma once

#include <array>
#include <string>

#include "support/scenario.h"
#include "text/window.h"

namespace qz::test {

class TextWindow {
 public:
  explicit TextWindow(const std::string& marked) {
    std::string bytes;
    Offset at = 1;
    for (size_t i = 0; i < marked.size();) {
      if (marked.compare(i, 3, kCursorMark) == 0) {
        at = static_cast<Offset>(bytes.size() + 1);
        i += 3;
      } else {
        bytes += marked[i++];
      }
    }
    window.text = buffer_.data();
    for (size_t i = 0; i < bytes.size() && i + 1 < buffer_.size(); ++i)
      buffer_[i] = static_cast<Byte>(bytes[i]);
    window.textEnd = static_cast<Offset>(std::min(bytes.size(), buffer_.size() - 1) + 1);
    window.at(window.textEnd) = kEndMark;
    marked_ = PositionOf(window, at);
  }
  TextWindow(const TextWindow&) = delete;
  TextWindow& operator=(const TextWindow&) = delete;

  // The position the marker stands at, with its line and column counted.
  TextPos Marked() const { return marked_; }

  EditWindow window;

 private:
  std::array<Byte, 512> buffer_{};
  TextPos marked_;
};

}  // namespace qz::test
