// Macro playback on the real terminal platform, in a pseudo-terminal: the
// same loop as the editor's, with the keys of nested macros going through
// GetKey and DispatchKey and the screen drawn once playback has ended.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "core/editor.h"
#include "core/startup.h"
#include "core/types.h"
#include "fixture.h"
#include "platform/headless/key_names.h"
#include "platform/terminal/terminal_platform.h"

namespace {

// The platform on the slave side of a pseudo-terminal whose master side is
// read and thrown away, so that the screen never waits for a full terminal.
class PtyEditor {
 public:
  PtyEditor() {
    winsize size{25, 80, 0, 0};
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
      throw std::runtime_error("no pseudo-terminal");
    drain_ = std::thread([this] {
      char buffer[65536];
      while (running_ && ::read(master_, buffer, sizeof buffer) > 0) {
      }
    });
    // The platform takes its terminal from standard input and output; the
    // benchmark's own output goes back where it was once it is open.
    const int in = ::dup(STDIN_FILENO), out = ::dup(STDOUT_FILENO);
    ::dup2(slave_, STDIN_FILENO);
    ::dup2(slave_, STDOUT_FILENO);
    const bool opened = platform.open();
    ::dup2(out, STDOUT_FILENO);
    ::close(out);
    stdin_ = in;
    if (!opened || !qz::StartUp(ed))
      throw std::runtime_error("the terminal platform did not start");
  }
  ~PtyEditor() {
    platform.close();
    ::dup2(stdin_, STDIN_FILENO);
    ::close(stdin_);
    running_ = false;
    ::close(slave_);
    ::close(master_);
    drain_.join();
  }
  void Push(const char* name) { platform.pushKey(*qz::KeyForName(name)); }

  qz::TerminalPlatform platform;
  qz::Editor ed{platform};

 private:
  int master_ = -1, slave_ = -1, stdin_ = -1;
  std::atomic<bool> running_{true};
  std::thread drain_;
};

void BM_MacroPlaybackOnTheTerminal(benchmark::State& state) {
  PtyEditor p;
  qz::Editor& ed = p.ed;
  const std::string text = qz::bench::WordText(4000);
  qz::EditWindow& w = qz::CurrentWindow(ed);
  std::copy(text.begin(), text.end(), w.text);
  w.textEnd = static_cast<qz::Offset>(text.size() + 1);
  w.at(w.textEnd) = qz::kEndMark;
  auto& keys = ed.config.macros.keys;
  auto& lengths = ed.config.macros.lengths;
  // Macro 3: Right and Left in turn; macro 2: 100 calls of macro 3; macro
  // 1: 99 calls of macro 2 and Alt+X, which ends the loop as nothing changed.
  for (int k = 0; k < qz::kMacroLength; ++k) {
    keys[2][k] = k % 2 == 0 ? qz::key::kRight : qz::key::kLeft;
    keys[1][k] = qz::key::kAlt1 + 2;
    keys[0][k] = qz::key::kAlt1 + 1;
  }
  keys[0][qz::kMacroLength - 1] = qz::key::kAltX;
  lengths[0] = lengths[1] = lengths[2] = qz::kMacroLength;
  const int64_t perRun = 1 + 99 * (1 + 100 + 100 * 100) + 1;
  // One round first: the terminal's silence to the keyboard probe is waited
  // out there, not in the timed runs.
  p.Push("Alt+1");
  qz::MainLoop(ed);
  for (auto _ : state) {
    p.Push("Alt+1");
    qz::MainLoop(ed);
    if (w.cursor.offset != 1) state.SkipWithError("the macro did not come back");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * perRun);
}
BENCHMARK(BM_MacroPlaybackOnTheTerminal)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
