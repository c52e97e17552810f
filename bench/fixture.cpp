// A started editor on the headless platform with a text of the benchmark's
// choosing in window 1, and the word texts the benchmarks edit.
#include "fixture.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/startup.h"

namespace qz::bench {

namespace {

constexpr std::array<const char*, 24> kWords = {
    "the", "of", "and", "to", "in",    "is",  "was",    "that",   "for",  "it",   "with",  "as",
    "his", "on", "be",  "at", "block", "key", "screen", "window", "text", "line", "macro", "page"};

}  // namespace

std::string WordText(size_t size, size_t lineLength) {
  std::string out;
  std::string line;
  // The fixed seed gives equal arguments the same text on every run.
  unsigned state = 11;
  while (out.size() < size) {
    state = state * 1103515245u + 12345u;
    const std::string word = kWords[(state >> 8) % kWords.size()];
    // The 1 is the joining space: with a limit of 64, a 60-character line still takes "the" but
    // not "that".
    if (line.size() + 1 + word.size() > lineLength) {
      out += line + "\r\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  out.resize(size);
  // A forward search starts behind the cursor, so an "e" here would be counted but never replaced.
  out[0] = 'a';
  return out;
}

BenchEditor::BenchEditor() {
  if (!StartUp(ed)) throw std::runtime_error("start-up failed");
}

void BenchEditor::SetText(const std::string& bytes) {
  EditWindow& w = Win();
  if (bytes.size() >= kTextBufferSize) throw std::length_error("text too long");
  std::copy(bytes.begin(), bytes.end(), w.text);
  // Offsets count from 1: 4000 bytes fill 1 to 4000 and the end mark goes to 4001.
  w.textEnd = static_cast<Offset>(bytes.size() + 1);
  w.at(w.textEnd) = kEndMark;
  w.cursor = {1, 1, 1};
  w.top = w.cursor;
  w.leftColumn = 1;
  w.goalColumn = 1;
  w.blockMark = 0;
  // Alt+X ends the main loop only while this is false, and ReplaceAll reads it to detect a
  // replacement.
  w.changed = false;
}

}  // namespace qz::bench
