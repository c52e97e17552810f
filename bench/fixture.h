// A started editor on the headless platform with a text of the benchmark's
// choosing in window 1, and the word texts the benchmarks edit.
#pragma once

#include <string>

#include "core/editor.h"
#include "platform/headless/headless_platform.h"

namespace qz::bench {

// Lowercase words in lines of `lineLength` characters ended by CR LF, cut
// to exactly `size` bytes; no capital letters, and the first byte is no "e".
std::string WordText(size_t size, size_t lineLength = 64);

struct BenchEditor {
  HeadlessPlatform platform;
  Editor ed{platform};

  BenchEditor();
  // Puts the bytes into window 1 as a freshly loaded text, cursor at 1.
  void SetText(const std::string& bytes);
  EditWindow& Win() { return CurrentWindow(ed); }
};

}  // namespace qz::bench
