// Benchmarks of the contiguous text: making and closing room at the front of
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

void BM_OpenRoomDeleteTextAtFront(benchmark::State& state) {
  FullText t;
  for (auto _ : state) {
    qz::OpenRoom(t.ed, 1, 1);
    qz::DeleteText(t.ed, 1, 1);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * 65533);
}
BENCHMARK(BM_OpenRoomDeleteTextAtFront);

}  // namespace
