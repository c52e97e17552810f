// The scenario fixture: a fresh editor on the headless platform (or one of
// the test's own built on it) in its own temporary directory, with helpers to set a text, queue
// keys, run the main loop and read back text, screen, cursor and files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/editor.h"
#include "platform/headless/headless_platform.h"

namespace qz::test {

// Markers inside a text given to SetText / read back by TextWithCursor.
constexpr const char* kCursorMark = "{|}";
constexpr const char* kBlockMark = "{^}";

// The text with CR and LF written as \r and \n, for messages.
std::string Escaped(const std::string& text);

class Scenario {
 public:
  explicit Scenario(size_t memoryBudget = HeadlessPlatform::kDefaultBudget);
  // On the test's own platform, which must outlive the scenario.
  explicit Scenario(HeadlessPlatform& own);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // StartUp with this command-line argument (empty for none).
  void Start(const std::string& argument = "");
  // Replaces the current window's text; "{|}" marks the cursor and "{^}" the
  // block mark. The window is then unchanged, as if just loaded.
  void SetText(const std::string& text);
  // Queues keys: an item that names a key ("F5", "Alt+D") is that key, any
  // other item is typed as text. Each item is queued on its own, so one call
  // with several items is the same as one call per item.
  void Keys(const std::vector<std::string>& items);
  void Type(const std::string& text) { platform.pushText(text); }
  // Runs the main loop until the keys run out or the editor exits, checking
  // every window's invariants after each key. True when the editor exited.
  bool Run();

  EditWindow& Win() { return CurrentWindow(ed); }
  std::string Text();
  // The text with "{|}" at the cursor (and "{^}" at the mark).
  std::string TextWithCursor();
  std::string Row(int row) { return platform.rowText(row); }
  // Row text without its trailing blanks.
  std::string RowTrimmed(int row);
  // Files in the scenario's directory.
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  void WriteFile(const std::string& name, const std::string& bytes);
  std::string ReadFile(const std::string& name);
  bool Exists(const std::string& name);

 private:
  // The platform the scenario made itself, when the test gave none.
  std::unique_ptr<HeadlessPlatform> made_;

 public:
  std::string dir;
  HeadlessPlatform& platform;
  Editor ed{platform};

 private:
  // Makes the scenario's directory, changes into it and makes it the home.
  void EnterOwnDirectory();
  std::string oldDir_;
};

}  // namespace qz::test
