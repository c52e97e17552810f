// Replace without questions over a whole text: every "e" of a 32,000-byte
// text becomes "ee", the running count going to the message line each time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/editor.h"
#include "core/startup.h"
#include "edit/search.h"
#include "platform/headless/headless_platform.h"

namespace qz {
namespace {

// Counts the writes to the screen that a terminal would be told about.
class CountingPlatform : public HeadlessPlatform {
 public:
  void videoChanged() override { ++screenWrites; }
  long screenWrites = 0;
};

// An ordinary text: a few e in every line, some of them side by side.
std::string SampleText() {
  const std::string line = "The quick brown fox jumps over the lazy dog; every hen there ate.\r\n";
  std::string text;
  while (text.size() < 32000) text += line;
  text.resize(32000);
  return text;
}

void BM_ReplaceEveryEWithoutQuestions(benchmark::State& state) {
  CountingPlatform platform;
  Editor ed{platform};
  if (!StartUp(ed)) {
    state.SkipWithError("start-up failed");
    return;
  }
  const std::string text = SampleText();
  const long replacements = std::count(text.begin(), text.end(), 'e');
  ed.find.findText = "e";
  ed.find.replaceText = "ee";
  ed.find.noQuery = true;
  ed.find.findMode = FindMode::Replace;
  EditWindow& w = CurrentWindow(ed);
  platform.screenWrites = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(text.begin(), text.end(), w.text);
    w.textEnd = static_cast<Offset>(text.size() + 1);
    w.at(w.textEnd) = kEndMark;
    w.cursor = {1, 1, 1};
    state.ResumeTiming();
    KeyCode key = key::kAltR;
    RepeatFindCommand(ed, key);
  }
  if (w.textEnd - 1 != static_cast<long>(text.size()) + replacements)
    state.SkipWithError("not every e was replaced");
  state.counters["replacements"] = static_cast<double>(replacements);
  state.counters["screen writes"] =
      static_cast<double>(platform.screenWrites) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReplaceEveryEWithoutQuestions)->Unit(benchmark::kMillisecond);

// The worst text for a replacement at a time: 65,533 e, each removed.
void BM_RemoveEveryEOfAFullText(benchmark::State& state) {
  CountingPlatform platform;
  Editor ed{platform};
  if (!StartUp(ed)) {
    state.SkipWithError("start-up failed");
    return;
  }
  ed.find.findText = "e";
  ed.find.replaceText.clear();
  ed.find.noQuery = true;
  ed.find.findMode = FindMode::Replace;
  EditWindow& w = CurrentWindow(ed);
  const Offset size = kTextBufferSize - 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(w.text, w.text + size, 'e');
    w.textEnd = size + 1;
    w.at(w.textEnd) = kEndMark;
    w.cursor = {1, 1, 1};
    state.ResumeTiming();
    KeyCode key = key::kAltR;
    RepeatFindCommand(ed, key);
  }
  // The e under the cursor stays: a forward search starts behind it.
  if (w.textEnd != 2) state.SkipWithError("not every e was removed");
  state.counters["replacements"] = size - 1;
}
BENCHMARK(BM_RemoveEveryEOfAFullText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz
