// What the fuzz targets share: a fresh editor on the headless platform in a
// private temporary directory, and the invariant check run after every key.
#pragma once

#include <string>

#include "core/editor.h"
#include "platform/headless/headless_platform.h"

namespace qz::fuzz {

// A temporary directory that is the current directory while it lives.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string old_;
};

// The headless platform kept inside one directory: the file picker may walk
// into its subdirectories but never out of it, so that fuzzed keys cannot
// reach the fuzzer's own logs and corpus.
class BoxedPlatform : public HeadlessPlatform {
 public:
  BoxedPlatform(size_t memoryBudget, const std::string& root);
  void changeDirectory(const std::string& path) override;

 private:
  std::string root_;
};

// Aborts (so the fuzzer reports it) when a window record or the window
// table breaks an invariant, or the cursor is off the screen.
void CheckInvariants(Editor& ed, bool afterRefresh);

}  // namespace qz::fuzz
