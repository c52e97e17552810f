// Benchmark of the screen refresh: all 24 rows of a window full of text and
// the status line, drawn into video memory: a DOS text, a UTF-8 Unix text
// of characters of one to four bytes and of one and two cells, and a Unix
// text indented with tabs.
#include <benchmark/benchmark.h>

#include <string>

#include "console/refresh.h"
#include "fixture.h"
#include "text/position.h"

namespace {

using qz::bench::BenchEditor;
using qz::bench::WordText;

// Puts the text in window 1 in `form`, with the view somewhere in the
// middle and a block across the screen, and times the refresh.
void RefreshFullWindow(benchmark::State& state, const std::string& text, qz::TextForm form) {
  BenchEditor b;
  b.SetText(text);
  qz::EditWindow& w = b.Win();
  w.form = form;
  w.fileName = "/home/user/letters/REPORT.TXT";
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

// The word text with some of its letters replaced by characters of two,
// three and four bytes, of one cell and of two, its lines of 70 letters
// filled to 80 cells or nearly: an é for some "e", a € for some "a", and a
// 東 for an "o" while the line has a cell for it.
std::string Utf8Text() {
  const std::string words = WordText(40000, 70);
  std::string out;
  size_t from = 0;
  while (from < words.size()) {
    size_t end = words.find('\r', from);
    if (end == std::string::npos) end = words.size();
    size_t cells = end - from;
    for (size_t k = from; k < end; ++k) {
      const char c = words[k];
      if (c == 'e' && k % 3 == 0) {
        out += "\xC3\xA9";
      } else if (c == 'a' && k % 3 == 1) {
        out += "\xE2\x82\xAC";
      } else if (c == 'o' && cells < 80) {
        out += "\xE6\x9D\xB1";
        ++cells;
      } else {
        out += c;
      }
    }
    out += words.substr(end, 2);
    from = end + 2;
  }
  return out;
}

// Lines of words behind one to four tabs, as in source code.
std::string TabText() {
  const std::string words = WordText(50000, 50);
  std::string out;
  int line = 0;
  out += '\t';
  for (char c : words) {
    out += c;
    if (c == '\n') out += std::string(static_cast<size_t>(1 + line++ % 4), '\t');
  }
  return out.substr(0, 60000);
}

void BM_RefreshScreenFullWindow(benchmark::State& state) {
  // Lines of 80 characters fill every cell of every row.
  RefreshFullWindow(state, WordText(65533, 80), qz::TextForm::Dos);
}
BENCHMARK(BM_RefreshScreenFullWindow);

void BM_RefreshScreenFullWindowUtf8(benchmark::State& state) {
  RefreshFullWindow(state, Utf8Text(), qz::TextForm::UnixUtf8);
}
BENCHMARK(BM_RefreshScreenFullWindowUtf8);

void BM_RefreshScreenFullWindowTabs(benchmark::State& state) {
  RefreshFullWindow(state, TabText(), qz::TextForm::Unix);
}
BENCHMARK(BM_RefreshScreenFullWindowTabs);

}  // namespace
