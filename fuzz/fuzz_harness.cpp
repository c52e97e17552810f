// What the fuzz targets share: a fresh editor on the headless platform in a
// private temporary directory, and the invariant check run after every key.
#include "fuzz_harness.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace qz::fuzz {

TempDir::TempDir() {
  // fuzz/run points TMPDIR at a memory file system, where a sync costs
  // nothing and many runs at once do not queue for the disk.
  const char* base = std::getenv("TMPDIR");
  std::string tmpl =
      std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/qz-fuzz-XXXXXX";
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  path_ = tmpl;
  old_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::current_path(old_, ec);
  std::filesystem::remove_all(path_, ec);
}

BoxedPlatform::BoxedPlatform(size_t memoryBudget, const std::string& root)
    : HeadlessPlatform(memoryBudget), root_(std::filesystem::canonical(root).string()) {}

void BoxedPlatform::changeDirectory(const std::string& path) {
  std::error_code ec;
  std::string target =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path), ec).string();
  if (ec || (target != root_ && target.rfind(root_ + "/", 0) != 0)) {
    recordErrno(ENOTDIR);  // as for a directory that is not there
    return;
  }
  HeadlessPlatform::changeDirectory(path);
}

void CheckInvariants(Editor& ed, bool afterRefresh) {
  if (ed.win.windowCount < 1 || ed.win.windowCount > 3 || ed.win.currentWindow < 1 ||
      ed.win.currentWindow > ed.win.windowCount) {
    std::fprintf(stderr, "window table broken: count %d current %d\n", ed.win.windowCount,
                 ed.win.currentWindow);
    std::abort();
  }
  for (int i = 1; i <= ed.win.windowCount; ++i) {
    std::string fault = CheckWindow(ed, i);
    if (!fault.empty()) {
      std::fprintf(stderr, "window %d: %s\n", i, fault.c_str());
      std::abort();
    }
  }
  if (afterRefresh) {
    std::string view = CheckView(ed);
    if (!view.empty()) {
      std::fprintf(stderr, "after a refresh: %s\n", view.c_str());
      std::abort();
    }
    int x = ed.platform.cursorColumn(), y = ed.platform.cursorRow();
    if (x < 1 || x > 80 || y < 1 || y > 25) {
      std::fprintf(stderr, "cursor off the screen: %d,%d\n", x, y);
      std::abort();
    }
  }
}

}  // namespace qz::fuzz
