// Loading a file into the current window and reading a file into its text.
#include "files/load.h"

#include <algorithm>
#include <cstring>

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "files/paths.h"

namespace qz {

void ReadFileInto(Editor& ed, const std::string& name, TextPos at) {
  // An empty name opens no file; nothing is inserted and nothing shown.
  if (name.empty()) return;
  Platform& p = ed.platform;
  // 1. Every file is opened for reading and writing, so a read-only one is
  // refused here.
  FileHandle f = p.openFile(name);
  CheckIo(ed);
  if (f == kNoFile) return;
  // 2.
  EditWindow& w = CurrentWindow(ed);
  uint32_t size = p.fileSize(f);
  Offset count = static_cast<Offset>(std::min<uint32_t>(size, kTextBufferSize - w.textEnd));
  // 3. Cannot fail: count never exceeds the room.
  OpenRoom(ed, at.offset, count);
  // 4.
  ShowMessage(ed, "Reading file " + name);
  // 5. A file that shrank or failed part-way leaves in the text only what
  // was read.
  Offset got = 0;
  if (count > 0) got = static_cast<Offset>(p.readFile(f, &w.at(at.offset), count));
  CheckIo(ed);
  if (got < count) DeleteText(ed, static_cast<Offset>(at.offset + got), count - got);
  // 6. The inserted bytes are the block.
  w.blockMark = static_cast<Offset>(at.offset + got);
  // 7. Nothing from the first ^Z on.
  const Byte* first = &w.at(at.offset);
  const Byte* stop = static_cast<const Byte*>(std::memchr(first, kEndMark, got));
  Offset k = stop == nullptr ? got : static_cast<Offset>(stop - first);
  DeleteText(ed, static_cast<Offset>(at.offset + k), static_cast<Offset>(got - k));
  // 8.
  ShowMessage(ed, "");
  // 9.
  if (size > count) ReportError(ed, Error::FileTooLarge);
  // 10.
  p.closeFile(f);
  p.takeIoResult();
}

void LoadFile(Editor& ed, const std::string& name) {
  // 1.
  InitWindow(ed, ed.currentWindow);
  // 2.
  if (name.empty()) return;
  // 3. A path too long to hold would name another file when cut.
  EditWindow& w = CurrentWindow(ed);
  w.fileName = ExpandPath(ed, name);
  if (w.fileName.empty()) {
    ReportError(ed, Error::IllegalFileName);
    return;
  }
  // 4.
  ReadFileInto(ed, w.fileName, w.cursor);
  // 5.
  w.blockMark = 0;
  w.changed = false;
}

}  // namespace qz
