// Benchmarks of find and replace over a full text: a forward search that
// finds nothing, with and without folding, and the replace loop without
// questions.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/types.h"
#include "edit/search.h"
#include "fixture.h"

namespace {

using qz::bench::BenchEditor;
using qz::bench::WordText;

// Eight bytes that occur nowhere in a word text, folded or not.
constexpr const char* kMissing = "qzjxqzjx";

void BM_FindForwardMissing(benchmark::State& state) {
  BenchEditor b;
  b.SetText(WordText(65533));
  b.ed.find.ignoreCase = state.range(0) != 0;
  const qz::Offset limit = static_cast<qz::Offset>(b.Win().textEnd - 1);
  for (auto _ : state) {
    qz::TextPos p{1, 1, 1};
    const bool found = qz::FindForward(b.ed, kMissing, p, limit);
    benchmark::DoNotOptimize(p);
    if (found) state.SkipWithError("found a string that is not there");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 65533);
}
BENCHMARK(BM_FindForwardMissing)->ArgName("ignoreCase")->Arg(0)->Arg(1);

// Alt+R after Shift+F4 with option N: every occurrence replaced, no
// question and no redraw in between.
void ReplaceAll(benchmark::State& state, size_t size, const char* find, const char* by) {
  BenchEditor b;
  const std::string text = WordText(size);
  const auto occurrences = std::count(text.begin(), text.end(), find[0]);
  b.ed.find.findText = find;
  b.ed.find.replaceText = by;
  b.ed.find.findOptions = "N";
  b.ed.find.noQuery = true;
  b.ed.find.findMode = qz::FindMode::Replace;
  for (auto _ : state) {
    state.PauseTiming();
    b.SetText(text);
    state.ResumeTiming();
    qz::KeyCode key = qz::key::kAltR;
    qz::RepeatFindCommand(b.ed, key);
    if (!b.Win().changed) state.SkipWithError("nothing was replaced");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * occurrences);
  state.SetLabel(std::to_string(occurrences) + " replacements");
}

// Same length: each replacement still closes a gap of no bytes.
void BM_ReplaceAllSameLength64K(benchmark::State& state) {
  ReplaceAll(state, 65533, "e", "o");
}
BENCHMARK(BM_ReplaceAllSameLength64K)->Unit(benchmark::kMillisecond);

// Growing: every replacement moves the rest of the text up by one byte.
void BM_ReplaceAllGrowing32K(benchmark::State& state) {
  ReplaceAll(state, 32000, "e", "ee");
}
BENCHMARK(BM_ReplaceAllGrowing32K)->Unit(benchmark::kMillisecond);

}  // namespace
