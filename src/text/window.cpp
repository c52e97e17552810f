// The window table, and the only code that moves the bytes of a text to
// change its length.
#include "text/window.h"

#include "text/characters.h"

#include <algorithm>
#include <cstring>

#include "console/errors.h"
#include "core/editor.h"

namespace qz {

EditWindow& Window(Editor& ed, int n) {
  return ed.windows[static_cast<size_t>(n - 1)];
}

EditWindow& CurrentWindow(Editor& ed) {
  return Window(ed, ed.currentWindow);
}

void InitWindow(Editor& ed, int n) {
  EditWindow& w = Window(ed, n);
  w.fileName.clear();
  w.changed = false;
  w.savedAt = ed.platform.timeOfDay();
  w.cursor = {1, 1, 1};
  w.blockMark = 0;
  w.top = w.cursor;
  w.leftColumn = 1;
  w.goalColumn = 1;
  w.at(1) = kEndMark;
  w.textEnd = 1;
  w.positionCount = 0;
  // QZ_TEXT=unix makes every new text a Unix text.
  std::string kind = ed.platform.environment("QZ_TEXT");
  for (char& c : kind) c = static_cast<char>(c | 0x20);
  w.form = kind == "unix" ? TextForm::Unix : TextForm::Dos;
  w.diskName.clear();
  w.diskInfo = FileInfo{};
  w.partlyRead = false;
}

bool OpenRoom(Editor& ed, Offset at, Offset n) {
  EditWindow& w = CurrentWindow(ed);
  if (kTextBufferSize - w.textEnd < n) {
    ReportError(ed, Error::NotEnoughMemory);
    return false;
  }
  // The rest of the text, end mark included, moves up by n (a replacement
  // of the same length makes room for nothing, many times over).
  if (n != 0) std::memmove(&w.at(at) + n, &w.at(at), static_cast<size_t>(w.textEnd - at + 1));
  w.textEnd += n;
  if (w.blockMark >= at) w.blockMark += n;
  for (int i = 0; i < w.positionCount; ++i)
    if (w.positionStack[i] >= at) w.positionStack[i] += n;
  w.changed = true;
  return true;
}

void DeleteText(Editor& ed, Offset at, Offset n) {
  EditWindow& w = CurrentWindow(ed);
  if (n != 0) std::memmove(&w.at(at), &w.at(at) + n, static_cast<size_t>(w.textEnd - at - n + 1));
  w.textEnd -= n;
  if (w.blockMark >= at) {
    // A mark inside the removed bytes is erased; one behind them moves down.
    w.blockMark = w.blockMark < at + n ? 0 : w.blockMark - n;
  }
  for (int i = 0; i < w.positionCount; ++i) {
    Offset& p = w.positionStack[i];
    if (p >= at) p = p < at + n ? at : p - n;
  }
  w.changed = true;
}

namespace {

// Where an offset of the text before ReplaceStretches stands after it, as
// DeleteText and OpenRoom per stretch would have moved it; 0 for a mark that
// a deletion would have erased (`erase`), which a saved position never is.
Offset Shifted(const Offset* starts, size_t count, long delta, Offset p, bool erase) {
  // i stretches start at or before p; the last of them may have swallowed it.
  const size_t i = static_cast<size_t>(std::upper_bound(starts, starts + count, p) - starts);
  if (i == 0) return p;
  const long removed = delta < 0 ? -delta : 0;
  const Offset last = starts[i - 1];
  if (p < last + removed) return erase ? 0 : static_cast<Offset>(last + (long(i) - 1) * delta);
  return static_cast<Offset>(p + long(i) * delta);
}

}  // namespace

void ReplaceStretches(Editor& ed, const Offset* starts, size_t count, Offset length,
                      const std::string& with) {
  if (count == 0) return;
  EditWindow& w = CurrentWindow(ed);
  const long lr = static_cast<long>(with.size());
  const long delta = lr - length;
  Byte* t = w.text - 1;  // t[k] is the byte at offset k
  const size_t end = w.textEnd;
  auto put = [&](size_t j) {
    if (lr != 0) std::memcpy(t + starts[j] + long(j) * delta, with.data(), with.size());
  };
  // The bytes behind stretch j, up to the next stretch or through the end
  // mark, and where they go.
  auto gapFrom = [&](size_t j) { return static_cast<size_t>(starts[j] + length); };
  auto gapTo = [&](size_t j) {
    return j + 1 < count ? static_cast<size_t>(starts[j + 1]) : end + 1;
  };
  if (delta > 0) {
    // Growing: back to front, so that nothing is moved over before it moves.
    for (size_t j = count; j-- > 0;) {
      std::memmove(t + gapFrom(j) + long(j + 1) * delta, t + gapFrom(j), gapTo(j) - gapFrom(j));
      put(j);
    }
  } else {
    for (size_t j = 0; j < count; ++j) {
      put(j);
      if (delta != 0)
        std::memmove(t + gapFrom(j) + long(j + 1) * delta, t + gapFrom(j), gapTo(j) - gapFrom(j));
    }
  }
  w.textEnd = static_cast<Offset>(long(end) + long(count) * delta);
  if (w.blockMark != 0) w.blockMark = Shifted(starts, count, delta, w.blockMark, true);
  for (int i = 0; i < w.positionCount; ++i)
    w.positionStack[i] = Shifted(starts, count, delta, w.positionStack[i], false);
  w.changed = true;
}

TextPos PositionOf(const EditWindow& w, Offset offset) {
  TextPos p{1, 1, 1};
  for (Offset i = 1; i < offset; ++i) {
    Byte c = w.at(i);
    ++p.column;
    if (c == kCR) {
      ++p.line;
      p.column = 1;
      // The LF of a CR LF pair belongs to the next line, at column 0.
      if (w.PairAt(i)) p.column = 0;
    }
  }
  p.offset = offset;
  return p;
}

std::string CheckView(const Editor& ed) {
  const EditWindow& w = ed.windows[static_cast<size_t>(ed.currentWindow - 1)];
  int lineStart = w.top.offset - w.top.column + 1;
  if (lineStart < 1 || lineStart > w.textEnd) return "top line start out of range";
  TextPos topStart = PositionOf(w, lineStart);
  if (topStart.line != w.top.line || topStart.column != 1) return "top is not at a line start";
  if (w.cursor.line < w.top.line || w.cursor.line > w.top.line + 23) return "cursor line not shown";
  // The view's columns count screen cells.
  const uint16_t column = CellColumn(w, w.cursor);
  if (column < w.leftColumn || column > w.leftColumn + 79) return "cursor column not shown";
  return {};
}

std::string CheckWindow(const Editor& ed, int n) {
  const EditWindow& w = ed.windows[static_cast<size_t>(n - 1)];
  if (w.text == nullptr) return "window has no text buffer";
  if (w.textEnd < 1 || w.textEnd > kTextBufferSize) return "textEnd out of range";
  if (w.at(w.textEnd) != kEndMark) return "end mark missing at textEnd";
  if (w.cursor.offset < 1 || w.cursor.offset > w.textEnd) return "cursor offset out of range";
  TextPos expect = PositionOf(w, w.cursor.offset);
  if (expect.line != w.cursor.line || expect.column != w.cursor.column)
    return "cursor line/column disagree with its offset (line " + std::to_string(w.cursor.line) +
           " column " + std::to_string(w.cursor.column) + ", counted line " +
           std::to_string(expect.line) + " column " + std::to_string(expect.column) + ")";
  if (w.blockMark > w.textEnd) return "blockMark out of range";
  if (w.positionCount > kPositionStackSize) return "positionCount out of range";
  for (int i = 0; i < w.positionCount; ++i)
    if (w.positionStack[i] < 1 || w.positionStack[i] > w.textEnd)
      return "saved position out of range";
  return {};
}

}  // namespace qz
