// Files are read straight into room opened in the window's own buffer.
#include "files/load.h"

#include <algorithm>
#include <cstring>

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "files/paths.h"
#include "files/text_form.h"

namespace qz {

void ReadFileInto(Editor& ed, const std::string& name, TextPos at) {
  // An empty name opens no file; nothing is inserted and nothing shown.
  if (name.empty()) return;
  Platform& p = ed.platform;
  // Every file is opened for reading and writing, so a read-only one is
  // refused here.
  FileHandle f = p.openFile(name);
  CheckIo(ed);
  if (f == kNoFile) return;
  // As much of the file as the buffer has room for.
  EditWindow& w = CurrentWindow(ed);
  uint32_t size = p.fileSize(f);
  Offset count = static_cast<Offset>(std::min<uint32_t>(size, kTextBufferSize - w.textEnd));
  // Cannot fail: count never exceeds the room.
  OpenRoom(ed, at.offset, count);
  ShowMessage(ed, "Reading file " + NameOnScreen(name));
  // A file that shrank or failed part-way leaves in the text only what
  // was read.
  Offset got = 0;
  if (count > 0) got = static_cast<Offset>(p.readFile(f, &w.at(at.offset), count));
  CheckIo(ed);
  if (got < count) DeleteText(ed, static_cast<Offset>(at.offset + got), count - got);
  // A Unix text takes the window's line ends and characters.
  bool cut = false;
  got = ConvertRead(ed, at.offset, got, size > count, cut);
  // The inserted bytes are the block.
  w.blockMark = static_cast<Offset>(at.offset + got);
  // Nothing from the first ^Z on.
  const Byte* first = &w.at(at.offset);
  const Byte* stop = static_cast<const Byte*>(std::memchr(first, kEndMark, got));
  Offset k = stop == nullptr ? got : static_cast<Offset>(stop - first);
  DeleteText(ed, static_cast<Offset>(at.offset + k), static_cast<Offset>(got - k));
  ShowMessage(ed, "");
  // Only the part that fitted was read.
  if (size > count || cut) ReportError(ed, Error::FileTooLarge);
  if (ed.lastReadForm != TextForm::Dos) ShowMessage(ed, FormMessage(ed.lastReadForm));
  p.closeFile(f);
  p.takeIoResult();
}

void LoadFile(Editor& ed, const std::string& name) {
  InitWindow(ed, ed.currentWindow);
  if (name.empty()) return;
  // A path too long to hold would name another file when cut.
  EditWindow& w = CurrentWindow(ed);
  w.fileName = ExpandPath(ed, name);
  if (w.fileName.empty()) {
    ReportError(ed, Error::IllegalFileName);
    return;
  }
  // A file not read, or without a line end, keeps the form of a new text.
  ed.lastReadForm = w.form;
  ReadFileInto(ed, w.fileName, w.cursor);
  w.form = ed.lastReadForm;
  // A file loaded whole is the text itself, neither a block nor a change.
  w.blockMark = 0;
  w.changed = false;
}

}  // namespace qz
