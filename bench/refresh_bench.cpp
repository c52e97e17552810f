// Benchmark of the screen refresh: all 24 rows of a window full of text and
// the status line, drawn into video memory.
#include <benchmark/benchmark.h>

#include "console/refresh.h"
#include "fixture.h"
#include "text/position.h"

namespace {

using qz::bench::BenchEditor;
using qz::bench::WordText;

void BM_RefreshScreenFullWindow(benchmark::State& state) {
  BenchEditor b;
  // Lines of 80 characters fill every cell of every row.
  b.SetText(WordText(65533, 80));
  qz::EditWindow& w = b.Win();
  w.fileName = "/home/user/letters/REPORT.TXT";
  // Somewhere in the middle, with a block across the screen.
  for (int i = 0; i < 400; ++i) qz::NextLineStart(w, w.cursor);
  w.top = w.cursor;
  for (int i = 0; i < 12; ++i) qz::NextLineStart(w, w.cursor);
  w.blockMark = static_cast<qz::Offset>(w.top.offset + 100);
  for (auto _ : state) {
    qz::RefreshScreen(b.ed);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RefreshScreenFullWindow);

}  // namespace
