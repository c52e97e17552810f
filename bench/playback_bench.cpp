// Benchmark of macro playback through the whole main loop: GetKey hands out
// the keys of a macro that calls another one, DispatchKey runs each, and no
// redraw happens until playback ends.
#include <benchmark/benchmark.h>

#include "core/startup.h"
#include "core/types.h"
#include "fixture.h"

namespace {

using qz::bench::BenchEditor;
using qz::bench::WordText;

void BM_MacroPlaybackThroughMainLoop(benchmark::State& state) {
  BenchEditor b;
  b.SetText(WordText(4000));
  auto& keys = b.ed.config.macros.keys;
  auto& lengths = b.ed.config.macros.lengths;
  // Macro 2: Right and Left in turn, a cheap command each.
  for (int p = 0; p < qz::kMacroLength; ++p)
    keys[1][p] = p % 2 == 0 ? qz::key::kRight : qz::key::kLeft;
  lengths[1] = qz::kMacroLength;
  // Macro 1: 99 nested calls of macro 2, then Alt+X, which ends the loop
  // since nothing changed.
  for (int p = 0; p < qz::kMacroLength - 1; ++p) keys[0][p] = qz::key::kAlt1 + 1;
  keys[0][qz::kMacroLength - 1] = qz::key::kAltX;
  lengths[0] = qz::kMacroLength;
  // Alt+1 from the keyboard, then 99 calls of 100 keys and the Alt+X.
  const int64_t perRun = 1 + 99 + 99 * 100 + 1;
  for (auto _ : state) {
    b.platform.pushKey("Alt+1");
    qz::MainLoop(b.ed);
    if (b.Win().cursor.offset != 1) state.SkipWithError("the macro did not come back");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * perRun);
}
BENCHMARK(BM_MacroPlaybackThroughMainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
