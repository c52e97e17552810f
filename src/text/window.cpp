// The window table, and the only code that changes the bytes of a text.
#include "text/window.h"

#include "text/characters.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/editor.h"
#include "text/splice.h"

namespace qz {

EditWindow& Window(Editor& ed, int n) {
  return ed.win.windows[static_cast<size_t>(n - 1)];
}

EditWindow& CurrentWindow(Editor& ed) {
  return Window(ed, ed.win.currentWindow);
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
  w.form = ed.win.newTextForm;
  w.diskName.clear();
  w.diskInfo = FileInfo{};
  w.partlyRead = false;
  w.history.Reset();
  w.lineEndAtEnd = true;
}

namespace {

std::string_view BytesAt(const EditWindow& w, Offset at, size_t n) {
  return {reinterpret_cast<const char*>(w.text + (at - 1)), n};
}

}  // namespace

Spot SpotOf(const EditWindow& w) {
  return {w.cursor, w.top, w.leftColumn, w.blockMark, w.positionStack, w.positionCount, w.form};
}

void MoveTo(EditWindow& w, const Spot& s) {
  w.cursor = s.cursor;
  w.top = s.top;
  w.leftColumn = s.leftColumn;
  w.blockMark = s.blockMark;
  w.positionStack = s.positionStack;
  w.positionCount = s.positionCount;
  w.form = s.form;
}

bool InsertBytes(EditWindow& w, Offset at, std::string_view bytes) {
  if (RoomIn(w) < bytes.size()) return false;
  const Offset n = static_cast<Offset>(bytes.size());
  if (n != 0) {
    w.history.Inserted(SpotOf(w), at, bytes);
    Splice(w, at, 0, bytes);
  }
  if (w.blockMark >= at) w.blockMark += n;
  for (int i = 0; i < w.positionCount; ++i)
    if (w.positionStack[i] >= at) w.positionStack[i] += n;
  w.changed = true;
  return true;
}

void EraseBytes(EditWindow& w, Offset at, Offset n) {
  if (n != 0) {
    w.history.Erased(SpotOf(w), at, BytesAt(w, at, n));
    Splice(w, at, n, {});
  }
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

void OverwriteBytes(EditWindow& w, Offset at, std::string_view bytes) {
  if (bytes.empty()) return;
  w.history.Overwritten(SpotOf(w), at, BytesAt(w, at, bytes.size()), bytes);
  std::memcpy(&w.at(at), bytes.data(), bytes.size());
  w.changed = true;
}

namespace {

// Where an offset of the text before ReplaceStretches stands after it, as
// EraseBytes and InsertBytes per stretch would have moved it; 0 for a mark that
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

void ReplaceStretches(EditWindow& w, const Offset* starts, size_t count, Offset length,
                      std::string_view with) {
  if (count == 0) return;
  try {
    // Each stretch's own bytes, for the history.
    std::string removed;
    removed.reserve(count * length);
    for (size_t j = 0; j < count; ++j) removed += BytesAt(w, starts[j], length);
    w.history.Replaced(SpotOf(w), starts, count, length, std::move(removed), with);
  } catch (const std::bad_alloc&) {
    w.history.Lost(SpotOf(w));
  }
  const long delta = static_cast<long>(with.size()) - length;
  SpliceEach(w, starts, count, 0, length, with, with.size(), true);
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
  const EditWindow& w = ed.win.windows[static_cast<size_t>(ed.win.currentWindow - 1)];
  int lineStart = w.top.offset - w.top.column + 1;
  if (lineStart < 1 || lineStart > w.textEnd) return "top line start out of range";
  TextPos topStart = PositionOf(w, static_cast<Offset>(lineStart));
  if (topStart.line != w.top.line || topStart.column != 1) return "top is not at a line start";
  if (w.cursor.line < w.top.line || w.cursor.line > w.top.line + (kTextRows - 1))
    return "cursor line not shown";
  // The view's columns count screen cells.
  const uint16_t column = CellColumn(w, w.cursor);
  if (column < w.leftColumn || column > w.leftColumn + (kScreenColumns - 1))
    return "cursor column not shown";
  return {};
}

std::string CheckWindow(const Editor& ed, int n) {
  const EditWindow& w = ed.win.windows[static_cast<size_t>(n - 1)];
  if (w.text == nullptr) return "window has no text buffer";
  if (w.textEnd < 1 || w.textEnd > kTextBufferSize) return "textEnd out of range";
  if (w.at(w.textEnd) != kEndMark) return "end mark missing at textEnd";
  if (w.cursor.offset < 1 || w.cursor.offset > w.textEnd) return "cursor offset out of range";
  TextPos expect = PositionOf(w, w.cursor.offset);
  if (expect.line != w.cursor.line || expect.column != w.cursor.column)
    return "cursor line/column disagree with its offset (line " + std::to_string(w.cursor.line) +
           " column " + std::to_string(w.cursor.column) + ", counted line " +
           std::to_string(expect.line) + " column " + std::to_string(expect.column) + ")";
  // Between two keys the cursor never stands between the CR and the LF of
  // a line end.
  if (w.cursor.column == 0) return "cursor on the LF of a CR LF pair";
  if (w.blockMark > w.textEnd) return "blockMark out of range";
  if (w.positionCount > kPositionStackSize) return "positionCount out of range";
  for (int i = 0; i < w.positionCount; ++i)
    if (w.positionStack[i] < 1 || w.positionStack[i] > w.textEnd)
      return "saved position out of range";
  return {};
}

}  // namespace qz
