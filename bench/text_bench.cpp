// Benchmarks of the contiguous text: inserting and erasing a byte at the front of
// a full text moves the whole 64 KB each time.
#include <benchmark/benchmark.h>

#include "core/editor.h"
#include "core/startup.h"
#include "platform/headless/headless_platform.h"
#include "text/window.h"

namespace {

struct FullText {
  qz::HeadlessPlatform platform;
  qz::Editor ed{platform};
  FullText() {
    qz::StartUp(ed);
    qz::EditWindow& w = qz::CurrentWindow(ed);
    for (qz::Offset i = 1; i < 65533; ++i) w.at(i) = (i % 60 == 0) ? '\r' : 'x';
    w.textEnd = 65533;
    w.at(w.textEnd) = qz::kEndMark;
  }
};

void BM_InsertEraseAtFront(benchmark::State& state) {
  FullText t;
  qz::EditWindow& w = qz::CurrentWindow(t.ed);
  for (auto _ : state) {
    qz::InsertBytes(w, 1, "x");
    qz::EraseBytes(w, 1, 1);
    w.history.End(qz::SpotOf(w), false);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * 65533);
}
BENCHMARK(BM_InsertEraseAtFront);

}  // namespace
