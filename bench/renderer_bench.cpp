// Benchmarks of the terminal renderer: the bytes and the time to bring the
// terminal up to date after one changed row, a typed character (with and
// without its column on the status line), a one-line scroll of the text
// rows and a new page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/terminal/renderer.h"

namespace {

using Video = std::array<uint8_t, qz::kVideoBytes>;

// 24 rows of text and a status line, as the editor draws them.
Video EditorScreen(int firstLine) {
  Video v{};
  for (int r = 0; r < 25; ++r) {
    std::string row = r < 24
                          ? "line " + std::to_string(firstLine + r) +
                                " of a text that runs on for some sixty characters or so"
                          : "A  L 1     C 1       /home/user/REPORT.TXT       Ins Indent       0%";
    row.resize(80, ' ');
    for (int c = 0; c < 80; ++c) {
      v[static_cast<size_t>(r * 80 + c) * 2] = static_cast<uint8_t>(row[static_cast<size_t>(c)]);
      v[static_cast<size_t>(r * 80 + c) * 2 + 1] = r < 24 ? 0x17 : 0x70;
    }
  }
  return v;
}

// 24 rows of words that differ from page to page, as after PgDn.
Video WordScreen(unsigned seed) {
  static const char* const kWords[] = {"the", "of",   "and",  "a",   "to",   "in",    "is",
                                       "you", "that", "it",   "he",  "was",  "for",   "on",
                                       "are", "as",   "with", "his", "they", "under", "since"};
  Video v = EditorScreen(1);
  for (int r = 0; r < 24; ++r) {
    std::string row;
    while (row.size() < 70) {
      seed = seed * 1103515245u + 12345u;
      row += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
      row += ' ';
    }
    row.resize(80, ' ');
    for (int c = 0; c < 80; ++c)
      v[static_cast<size_t>(r * 80 + c) * 2] = static_cast<uint8_t>(row[static_cast<size_t>(c)]);
  }
  return v;
}

// Renders `a` and `b` in turn, so that every render sends one change.
void RenderInTurn(benchmark::State& state, const Video& a, const Video& b, int column, int row) {
  qz::Renderer renderer;
  std::string out;
  renderer.render(a.data(), column, row, 0x0607, out);
  size_t bytes = 0;
  bool odd = false;
  for (auto _ : state) {
    out.clear();
    renderer.render(odd ? a.data() : b.data(), column, row, 0x0607, out);
    bytes += out.size();
    odd = !odd;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_RendererChangedRow(benchmark::State& state) {
  Video a = EditorScreen(1), b = a;
  for (int c = 0; c < 80; ++c) b[static_cast<size_t>(11 * 80 + c) * 2] = 'a' + c % 26;
  RenderInTurn(state, a, b, 1, 12);
}
BENCHMARK(BM_RendererChangedRow);

void BM_RendererTypedCharacter(benchmark::State& state) {
  Video a = EditorScreen(1), b = a;
  // One character in front of column 20 of row 12, the rest moved right.
  uint8_t* row = &b[11 * 160];
  std::copy_backward(row + 19 * 2, row + 79 * 2, row + 80 * 2);
  row[19 * 2] = 'x';
  RenderInTurn(state, a, b, 21, 12);
}
BENCHMARK(BM_RendererTypedCharacter);

void BM_RendererTypedCharacterAndColumn(benchmark::State& state) {
  Video a = EditorScreen(1), b = a;
  // As above, with the column on the status line one further.
  uint8_t* row = &b[11 * 160];
  std::copy_backward(row + 19 * 2, row + 79 * 2, row + 80 * 2);
  row[19 * 2] = 'x';
  b[(24 * 80 + 13) * 2] = '2';
  RenderInTurn(state, a, b, 21, 12);
}
BENCHMARK(BM_RendererTypedCharacterAndColumn);

void BM_RendererOneLineScroll(benchmark::State& state) {
  Video a = EditorScreen(1), b = EditorScreen(2);
  RenderInTurn(state, a, b, 1, 24);
}
BENCHMARK(BM_RendererOneLineScroll);

void BM_RendererPageDown(benchmark::State& state) {
  Video a = WordScreen(1), b = WordScreen(2);
  RenderInTurn(state, a, b, 1, 1);
}
BENCHMARK(BM_RendererPageDown);

}  // namespace
