// Moving a TextPos over the current window's text with its line and column
// kept right: a CR LF pair or a lone CR ends a line, and the LF of a pair
// belongs to the next line at column 0.
#include "text/position.h"

#include <string.h>

#include "core/editor.h"

namespace qz {

namespace {

Byte ByteAt(const EditWindow& w, Offset offset) {
  return w.at(offset);
}

}  // namespace

bool IsWordDelimiter(Byte c) {
  return c == kLF || c == kCR || c == ' ' || c == ',' || c == '.' || c == ':' || c == ';';
}

void LineStart(const EditWindow&, TextPos& p) {
  p.offset = static_cast<Offset>(p.offset - (p.column - 1));
  p.column = 1;
}

void LineEnd(const EditWindow& w, TextPos& p) {
  while (ByteAt(w, p.offset) != kCR && p.offset < w.textEnd) {
    ++p.offset;
    ++p.column;
  }
}

void ComputeColumn(const EditWindow& w, TextPos& p) {
  // 1. Line 1 starts at offset 1.
  if (p.line == 1) {
    p.column = p.offset;
    return;
  }
  // 2. Back to the CR that ends the line before; the text start also stops
  // the walk, so a wrong line number can never read before the text.
  // (memrchr finds the nearest CR before p.offset: the first c from 1 up.)
  const void* cr =
      p.offset > 1 ? ::memrchr(w.text, kCR, static_cast<size_t>(p.offset - 1)) : nullptr;
  const uint16_t c =
      cr == nullptr ? p.offset
                    : static_cast<uint16_t>(p.offset - 1 - (static_cast<const Byte*>(cr) - w.text));
  if (c >= p.offset) {
    p.column = p.offset;
    return;
  }
  p.column =
      ByteAt(w, static_cast<Offset>(p.offset - c + 1)) == kLF ? static_cast<uint16_t>(c - 1) : c;
}

void MoveRight(const EditWindow& w, TextPos& p, uint16_t n) {
  for (uint16_t i = 0; i < n && p.offset != w.textEnd; ++i) {
    if (ByteAt(w, p.offset) == kCR) {
      ++p.line;
      p.column = ByteAt(w, static_cast<Offset>(p.offset + 1)) == kLF ? 0 : 1;
    } else {
      ++p.column;
    }
    ++p.offset;
  }
}

void MoveLeft(const EditWindow& w, TextPos& p, uint16_t n) {
  // 1. Inside the line.
  if (n < p.column) {
    p.offset = static_cast<Offset>(p.offset - n);
    p.column = static_cast<uint16_t>(p.column - n);
    return;
  }
  // 2. Past the start of the text, which is always line 1.
  if (p.offset <= n) {
    p.offset = 1;
    p.line = 1;
    p.column = 1;
    return;
  }
  // 3. Over line ends, counting the CRs stepped onto.
  for (uint16_t i = 0; i < n; ++i) {
    --p.offset;
    if (ByteAt(w, p.offset) == kCR) --p.line;
  }
  ComputeColumn(w, p);
}

void WordRight(const EditWindow& w, TextPos& p) {
  // 1. The rest of the current word.
  while (!IsWordDelimiter(ByteAt(w, p.offset)) && p.offset != w.textEnd) {
    ++p.column;
    ++p.offset;
  }
  // 2. The delimiters after it.
  while (IsWordDelimiter(ByteAt(w, p.offset)) && p.offset < w.textEnd) MoveRight(w, p, 1);
}

void WordLeft(const EditWindow& w, TextPos& p) {
  // 1.
  if (p.offset <= 1) return;
  // 2. Back over the delimiters, at least one step.
  do {
    --p.offset;
    if (ByteAt(w, p.offset) == kCR) --p.line;
  } while (IsWordDelimiter(ByteAt(w, p.offset)) && p.offset != 1);
  // 3. Back over the word; offset 0 stands before the text and is never read.
  bool overWord = false;
  while (p.offset > 0 && !IsWordDelimiter(ByteAt(w, p.offset))) {
    --p.offset;
    overWord = true;
  }
  // Step 2 then ended on a delimiter at offset 1. A CR there was counted
  // off the line number, and step 4 crosses it again: count it back in. A
  // CR LF there would leave p on that LF, where no cursor may rest: the
  // start of the text is the stop then.
  if (!overWord && ByteAt(w, 1) == kCR) {
    if (ByteAt(w, 2) == kLF) {
      p.column = 1;
      return;
    }
    ++p.line;
  }
  // 4.
  ++p.offset;
  ComputeColumn(w, p);
}

void NextLineStart(const EditWindow& w, TextPos& p) {
  // 1.
  Offset s = p.offset;
  while (ByteAt(w, p.offset) != kCR && p.offset < w.textEnd) ++p.offset;
  // 2.
  if (ByteAt(w, p.offset) == kCR) {
    ++p.offset;
    if (ByteAt(w, p.offset) == kLF) ++p.offset;
    p.column = 1;
    ++p.line;
    return;
  }
  // 3. The last line: p is at textEnd.
  p.column = static_cast<uint16_t>(p.column + (p.offset - s));
}

void PrevLineStart(const EditWindow& w, TextPos& p) {
  // 1.
  if (p.line == 1) {
    p.offset = static_cast<Offset>(p.offset - (p.column - 1));
    p.column = 1;
    return;
  }
  // 2. Two bytes before the start of p's line, and one more over the LF of
  // a CR LF end.
  int offset = p.offset - p.column - 1;
  if (offset >= 0 && ByteAt(w, static_cast<Offset>(offset + 1)) == kLF) --offset;
  // 3. Back to the end of the line before the previous one, or to 0.
  while (offset > 0 && ByteAt(w, static_cast<Offset>(offset)) != kCR) --offset;
  // 4. Over the CR, and its LF. At the text start there is no CR to step
  // over: an LF at offset 1 is an ordinary character of line 1.
  offset += offset > 0 && ByteAt(w, static_cast<Offset>(offset + 1)) == kLF ? 2 : 1;
  p.offset = static_cast<Offset>(offset);
  --p.line;
  p.column = 1;
}

}  // namespace qz
