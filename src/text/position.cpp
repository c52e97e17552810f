// The position walks: a CR LF pair or a lone CR ends a line, and the LF of a
// pair belongs to the next line at column 0.
#include "text/position.h"

#include <string.h>

namespace qz {

bool IsWordDelimiter(Byte c) {
  return c == kLF || c == kCR || c == ' ' || c == ',' || c == '.' || c == ':' || c == ';';
}

void LineStart(const EditWindow&, TextPos& p) {
  p.offset = static_cast<Offset>(p.offset - (p.column - 1));
  p.column = 1;
}

void LineEnd(const EditWindow& w, TextPos& p) {
  while (w.at(p.offset) != kCR && p.offset < w.textEnd) {
    ++p.offset;
    ++p.column;
  }
}

void ComputeColumn(const EditWindow& w, TextPos& p) {
  // Line 1 starts at offset 1.
  if (p.line == 1) {
    p.column = p.offset;
    return;
  }
  // Back to the CR that ends the line before; the text start also stops
  // the walk, so a wrong line number can never read before the text. c is
  // how far p stands behind that CR, or p.offset when there is none.
  const void* cr =
      p.offset > 1 ? ::memrchr(w.text, kCR, static_cast<size_t>(p.offset - 1)) : nullptr;
  const uint16_t c =
      cr == nullptr ? p.offset
                    : static_cast<uint16_t>(p.offset - 1 - (static_cast<const Byte*>(cr) - w.text));
  if (c >= p.offset) {
    p.column = p.offset;
    return;
  }
  // The LF of a CR LF pair is column 0, so the line's first byte is 1.
  p.column = w.at(static_cast<Offset>(p.offset - c + 1)) == kLF ? c - 1 : c;
}

void MoveRight(const EditWindow& w, TextPos& p, uint16_t n) {
  for (uint16_t i = 0; i < n && p.offset != w.textEnd; ++i) {
    if (w.at(p.offset) == kCR) {
      ++p.line;
      p.column = w.PairAt(p.offset) ? 0 : 1;
    } else {
      ++p.column;
    }
    ++p.offset;
  }
}

void MoveLeft(const EditWindow& w, TextPos& p, uint16_t n) {
  // Inside the line, only offset and column change.
  if (n < p.column) {
    p.offset -= n;
    p.column -= n;
    return;
  }
  // Past the start of the text, which is always line 1.
  if (p.offset <= n) {
    p.offset = 1;
    p.line = 1;
    p.column = 1;
    return;
  }
  // Over line ends, counting the CRs stepped onto.
  for (uint16_t i = 0; i < n; ++i) {
    --p.offset;
    if (w.at(p.offset) == kCR) --p.line;
  }
  ComputeColumn(w, p);
}

void WordRight(const EditWindow& w, TextPos& p) {
  // The rest of the current word.
  while (!IsWordDelimiter(w.at(p.offset)) && p.offset != w.textEnd) {
    ++p.column;
    ++p.offset;
  }
  // The delimiters after it.
  while (IsWordDelimiter(w.at(p.offset)) && p.offset < w.textEnd) MoveRight(w, p, 1);
}

void WordLeft(const EditWindow& w, TextPos& p) {
  if (p.offset <= 1) return;
  // Back over the delimiters, at least one byte.
  do {
    --p.offset;
    if (w.at(p.offset) == kCR) --p.line;
  } while (IsWordDelimiter(w.at(p.offset)) && p.offset != 1);
  // Back over the word; offset 0 stands before the text and is never read.
  bool overWord = false;
  while (p.offset > 0 && !IsWordDelimiter(w.at(p.offset))) {
    --p.offset;
    overWord = true;
  }
  // With no word crossed, the walk over the delimiters stopped on one at
  // offset 1. A CR there was counted off the line number, and the step
  // forward below crosses it again: count it back in. A CR LF there would
  // leave p on that LF, where no cursor may rest: the start of the text is
  // the stop then.
  if (!overWord && w.at(1) == kCR) {
    if (w.PairAt(1)) {
      p.column = 1;
      return;
    }
    ++p.line;
  }
  // p stands just before the word: one forward is its first byte.
  ++p.offset;
  ComputeColumn(w, p);
}

void NextLineStart(const EditWindow& w, TextPos& p) {
  // On to the CR that ends the line, or to the end mark.
  const Offset start = p.offset;
  while (w.at(p.offset) != kCR && p.offset < w.textEnd) ++p.offset;
  // Over the line end, a lone CR or a CR LF pair.
  if (w.at(p.offset) == kCR) {
    p.offset = static_cast<Offset>(p.offset + (w.PairAt(p.offset) ? 2 : 1));
    p.column = 1;
    ++p.line;
    return;
  }
  // The last line: p is at textEnd.
  p.column = static_cast<uint16_t>(p.column + (p.offset - start));
}

void PrevLineStart(const EditWindow& w, TextPos& p) {
  // Line 1 has no line before it: p goes to its start.
  if (p.line == 1) {
    LineStart(w, p);
    return;
  }
  // Two bytes before the start of p's line, and one more over the LF of
  // a CR LF end.
  int offset = p.offset - p.column - 1;
  if (offset >= 0 && w.at(static_cast<Offset>(offset + 1)) == kLF) --offset;
  // Back to the end of the line before the previous one, or to 0.
  while (offset > 0 && w.at(static_cast<Offset>(offset)) != kCR) --offset;
  // Over the CR, and its LF. At the text start there is no CR to step
  // over: an LF at offset 1 is an ordinary character of line 1.
  offset += offset > 0 && w.PairAt(static_cast<Offset>(offset)) ? 2 : 1;
  p.offset = static_cast<Offset>(offset);
  --p.line;
  p.column = 1;
}

void StepOffPairLf(const EditWindow& w, TextPos& p) {
  if (p.offset > 1 && w.PairAt(p.offset - 1)) {
    ++p.offset;
    p.column = 1;
  }
}

}  // namespace qz
