// Each scenario changes into a directory of its own and removes it at the
// end; its run checks every window after each key and the view after each
// redraw.
#include "support/scenario.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/startup.h"
#include "platform/headless/key_names.h"

namespace qz::test {

// Rewrites CR and LF alone, so a CR LF pair becomes four visible characters; a backslash already
// in the text is not doubled.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return out;
}

// The class declares made_ before platform, so the object exists when the reference binds to it.
Scenario::Scenario(size_t memoryBudget)
    : made_(std::make_unique<HeadlessPlatform>(memoryBudget)), platform(*made_) {
  EnterOwnDirectory();
}

Scenario::Scenario(HeadlessPlatform& own) : platform(own) {
  EnterOwnDirectory();
}

void Scenario::EnterOwnDirectory() {
  char tmpl[] = "/tmp/qz-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, hence the writable array.
  char* made = ::mkdtemp(tmpl);
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  dir = made;
  oldDir_ = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
  platform.setEnvironment("HOME", dir);
  platform.setProgramPath(dir + "/bin/qz");
}

Scenario::~Scenario() {
  std::error_code ec;
  // Leaves the directory before removing it; the error_code forms report a failure without
  // throwing out of the destructor.
  std::filesystem::current_path(oldDir_, ec);
  std::filesystem::remove_all(dir, ec);
}

void Scenario::Start(const std::string& argument) {
  ed.argument = argument;
  ASSERT_TRUE(StartUp(ed));
}

// Strips the markers and turns them into 1-based offsets: "ab{|}c" stores abc with the cursor at 3
// and textEnd at 4. Of a marker given twice, the last one counts.
void Scenario::SetText(const std::string& text) {
  EditWindow& w = Win();
  std::string bytes;
  Offset cursor = 0, mark = 0;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, kCursorMark) == 0) {
      cursor = static_cast<Offset>(bytes.size() + 1);
      i += 3;
    } else if (text.compare(i, 3, kBlockMark) == 0) {
      mark = static_cast<Offset>(bytes.size() + 1);
      i += 3;
    } else {
      bytes += text[i++];
    }
  }
  // Strictly less, because the end mark takes one more byte after the text.
  ASSERT_LT(bytes.size(), kTextBufferSize);
  for (size_t i = 0; i < bytes.size(); ++i) w.text[i] = static_cast<Byte>(bytes[i]);
  w.textEnd = static_cast<Offset>(bytes.size() + 1);
  w.at(w.textEnd) = kEndMark;
  // Offsets start at 1, so 0 means no marker: the cursor then goes to the start, while the mark
  // stays 0, which TextWithCursor never shows.
  if (cursor == 0) cursor = 1;
  // Line and column are counted over the window's text, so the bytes and the end mark must be in
  // place first.
  w.cursor = PositionOf(w, cursor);
  w.goalColumn = w.cursor.column;
  w.top = {1, 1, 1};
  w.leftColumn = 1;
  w.blockMark = mark;
  w.changed = false;
  w.history.Reset();
}

void Scenario::Keys(const std::vector<std::string>& items) {
  for (const auto& item : items) {
    // A key's name wins over text; Type queues such a word as letters.
    if (KeyForName(item))
      platform.pushKey(item);
    else
      platform.pushText(item);
  }
}

bool Scenario::Run() {
  try {
    MainLoop(
        ed,
        [](Editor& e) {
          for (int i = 1; i <= e.win.windowCount; ++i) {
            std::string fault = CheckWindow(e, i);
            if (!fault.empty()) ADD_FAILURE() << "window " << i << ": " << fault;
          }
          if (e.win.currentWindow < 1 || e.win.currentWindow > e.win.windowCount)
            ADD_FAILURE() << "currentWindow out of range";
        },
        [](Editor& e) {
          std::string fault = CheckView(e);
          if (!fault.empty()) ADD_FAILURE() << "after a refresh: " << fault;
        });
  } catch (const OutOfKeys&) {
    // The queue ran dry before the editor exited.
    return false;
  }
  return true;
}

std::string Scenario::Text() {
  EditWindow& w = Win();
  return std::string(reinterpret_cast<const char*>(w.text), w.textEnd - 1u);
}

std::string Scenario::TextWithCursor() {
  EditWindow& w = Win();
  std::string out;
  // Goes up to textEnd itself so that a cursor after the last byte still shows; the end mark is
  // left out. With both at one offset, "{^}" comes before "{|}".
  for (Offset i = 1; i <= w.textEnd; ++i) {
    if (i == w.blockMark) out += kBlockMark;
    if (i == w.cursor.offset) out += kCursorMark;
    if (i < w.textEnd) out += static_cast<char>(w.at(i));
  }
  return out;
}

std::string Scenario::RowTrimmed(int row) {
  std::string s = Row(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Scenario::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(Path(name), std::ios::binary);
  out << bytes;
}

std::string Scenario::ReadFile(const std::string& name) {
  std::ifstream in(Path(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Scenario::Exists(const std::string& name) {
  struct stat st;
  return ::stat(Path(name).c_str(), &st) == 0;
}

}  // namespace qz::test
